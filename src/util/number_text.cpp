#include "util/number_text.h"

#include "platform/sys/double_text.h"

namespace fz {

// The platform's standard conversion is exactly this form; keeping one algorithm keeps the code,
// the messages and the lists in agreement.
std::string numberText(double value, char decimalSeparator) {
    return sys::doubleToText(value, decimalSeparator);
}

}  // namespace fz
