// fuzzycrit-gdal.so loaded by the layers part when a layer first needs it.
#include <dlfcn.h>

#include <string>

#include "apps/fuzzycrit/gdal_part.h"
#include "apps/fuzzycrit/part_loader.h"
#include "base/app_error.h"
#include "base/component_name.h"
#include "platform/gis/host_error.h"

namespace fz::cli {

namespace {

struct LoadedPart {
    const GdalPartServices* services = nullptr;
    std::string failure;
};

// Loaded once and kept until the process ends, as the other parts are.
const LoadedPart& gdalPart() {
    static const LoadedPart part = [] {
        const std::string path = partPath("fuzzycrit-gdal.so");
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        const auto entry =
            library ? reinterpret_cast<const GdalPartServices* (*)()>(dlsym(library, kGdalPartEntry))
                    : nullptr;
        if (!entry) {
            const char* why = dlerror();
            return LoadedPart{nullptr, "cannot load " + path + ": " + (why ? why : "it has no entry point")};
        }
        return LoadedPart{entry(), {}};
    }();
    return part;
}

gis::GdalRoad& loadedRoad() {
    const LoadedPart& part = gdalPart();
    if (!part.services)
        throw gis::hostError(gis::hosterr::NotSupported, "GDAL is not available: " + part.failure);
    return *part.services->road;
}

std::unique_ptr<DatabaseTable> openLoadedTable(host::DatabaseSource& source) {
    const LoadedPart& part = gdalPart();
    if (!part.services)
        throw AppError(errc::InvalidProcedureCall, kComponentName,
                       runtimeErrorDescription(errc::InvalidProcedureCall) +
                           ": the database clients are not available: " + part.failure);
    return part.services->openTable(source);
}

}  // namespace

void provideGdalPart() {
    gis::provideGdalRoad(loadedRoad);
    provideDatabaseTables(openLoadedTable);
}

}  // namespace fz::cli
