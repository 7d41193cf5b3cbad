// The refusals of the host over QGIS: the GDAL host's codes, with QGIS as their source.
#pragma once

#include <cstdint>
#include <string>

#include "base/app_error.h"
#include "platform/gis/host_error.h"

namespace fz::qgis {

inline constexpr const char* kQgisSource = "QGIS";

AppError qgisError(int32_t code, std::string description);

// Runs f; a refusal of the shapefile tables beneath a QGIS layer comes out as QGIS's.
template <class F>
auto asQgis(F&& f) -> decltype(f()) {
    try {
        return f();
    } catch (const AppError& error) {
        if (error.source() == gis::kHostSource)
            throw qgisError(error.number(), error.description());
        throw;
    }
}

}  // namespace fz::qgis
