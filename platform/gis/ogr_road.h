// GDAL's road over OGR, given to gdalRoad() by every program that links it.
#pragma once

#include "platform/gis/gdal_road.h"

namespace fz::gis {

GdalRoad& ogrRoad();

}  // namespace fz::gis
