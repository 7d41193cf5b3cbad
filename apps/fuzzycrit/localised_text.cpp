#include "apps/fuzzycrit/localised_text.h"

namespace fz::cli {

std::string localisedText(int16_t /*number*/) {
    return {};
}

}  // namespace fz::cli
