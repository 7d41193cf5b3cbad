// fuzzycrit-gdal.so itself.
#include "apps/fuzzycrit/gdal_part.h"

#include "platform/gis/ogr_road.h"
#include "runs/database_tables.h"

extern "C" __attribute__((visibility("default"))) const fz::cli::GdalPartServices* fuzzycrit_gdal_part() {
    static const fz::cli::GdalPartServices services{&fz::gis::ogrRoad(), fz::openLinkedTable};
    return &services;
}
