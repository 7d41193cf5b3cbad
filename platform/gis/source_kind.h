// Where a layer's data are, told from how it is named.
#pragma once

#include <string>
#include <string_view>

namespace fz::gis {

// What names a PostGIS source: "PG:" and a connection string.
inline constexpr std::string_view kPgPrefix = "PG:";

// A shapefile, a GeoPackage, a PostGIS database, or another kind of source, named as a user would
// know it ("CSV").
struct SourceKind {
    enum class Road { Shapefile, GeoPackage, PostGis, Other };
    Road road = Road::Other;
    std::string name;
};

// The kind of a source as fuzzycrit and the hosts are given it: a "PG:" connection string, a path
// by its extension (.shp, .gpkg, else the kind its extension names).
SourceKind sourceKindOf(const std::string& source);

}  // namespace fz::gis
