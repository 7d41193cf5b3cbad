// What only GDAL does for our host: opening the tables of databases, and the shapefiles that our
// own reading of their headers declines. It is reached through this interface, so that a program
// that opens shapefiles alone never loads GDAL: a program that links GDAL's side (fz_gis_gdal) has
// it at once, one that does not is given a loader for it.
#pragma once

#include <memory>
#include <string>

#include "platform/gis/shapefile_layout.h"
#include "platform/host/host_interfaces.h"

namespace fz::gis {

class GdalRoad {
  public:
    virtual ~GdalRoad() = default;
    // The layout OGR reads; a missing, foreign or damaged shapefile is a host error with GDAL's
    // own words.
    virtual ShapefileLayout shapefileLayout(const std::string& shpPath) = 0;
    // DatabaseFeatureClass::open.
    virtual std::shared_ptr<host::FeatureClass> openDatabaseTable(const std::string& source,
                                                                  const std::string& layer) = 0;
};

// GDAL's road, loaded when first asked for; a host error when it cannot be.
GdalRoad& gdalRoad();

// How gdalRoad() finds it; the last one given counts.
using GdalRoadLoader = GdalRoad& (*)();
void provideGdalRoad(GdalRoadLoader loader);

}  // namespace fz::gis
