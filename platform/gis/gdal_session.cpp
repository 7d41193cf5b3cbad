// GDAL's registration and error handler.
#include "platform/gis/gdal_session.h"

#include <cpl_error.h>
#include <gdal.h>

#include <mutex>

namespace fz::gis {

void ensureGdalRegistered() {
    static std::once_flag once;
    std::call_once(once, [] { GDALAllRegister(); });
}

QuietGdal::QuietGdal() {
    ensureGdalRegistered();
    CPLPushErrorHandler(CPLQuietErrorHandler);
    CPLErrorReset();
}

QuietGdal::~QuietGdal() {
    CPLPopErrorHandler();
}

std::string QuietGdal::lastMessage(const std::string& fallback) const {
    const char* message = CPLGetLastErrorMsg();
    return message && *message ? message : fallback;
}

}  // namespace fz::gis
