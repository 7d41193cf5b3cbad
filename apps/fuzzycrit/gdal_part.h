// fuzzycrit-gdal.so: GDAL's road and the database clients, loaded by fuzzycrit-layers.so and
// fuzzycrit-windows.so only for a layer that needs them (a database table, a shapefile our own
// reading declines), so that a run on a shapefile loads neither GDAL nor libpq nor SQLite.
#pragma once

#include "platform/gis/gdal_road.h"
#include "runs/database_table.h"

namespace fz::cli {

// What the part gives the one that loads it.
struct GdalPartServices {
    gis::GdalRoad* road;
    DatabaseTableOpener openTable;
};

// The name of the function it exports: const GdalPartServices* ().
inline constexpr const char* kGdalPartEntry = "fuzzycrit_gdal_part";

// Gives GDAL's road and the database clients to this part's libraries, each loaded from
// fuzzycrit-gdal.so when first needed.
void provideGdalPart();

}  // namespace fz::cli
