#include "platform/gis/gdal_road.h"

#include "platform/gis/host_error.h"

namespace fz::gis {

namespace {

GdalRoadLoader& loaderSlot() {
    static GdalRoadLoader loader = nullptr;
    return loader;
}

}  // namespace

GdalRoad& gdalRoad() {
    const GdalRoadLoader loader = loaderSlot();
    if (!loader)
        throw hostError(hosterr::NotSupported, "GDAL is not part of this program");
    return loader();
}

void provideGdalRoad(GdalRoadLoader loader) {
    loaderSlot() = loader;
}

}  // namespace fz::gis
