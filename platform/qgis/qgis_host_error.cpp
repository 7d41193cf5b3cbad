// Building the refusals.
#include "platform/qgis/qgis_host_error.h"

#include <utility>

namespace fz::qgis {

AppError qgisError(int32_t code, std::string description) {
    return AppError(code, kQgisSource, std::move(description));
}

}  // namespace fz::qgis
