// Building the host's refusals.
#include "platform/gis/host_error.h"

#include <utility>

namespace fz::gis {

AppError hostError(int32_t code, std::string description) {
    return AppError(code, kHostSource, std::move(description));
}

}  // namespace fz::gis
