#include "platform/gis/source_kind.h"

#include <cctype>
#include <filesystem>

namespace fz::gis {

namespace {

std::string lowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

}  // namespace

SourceKind sourceKindOf(const std::string& source) {
    if (source.rfind(kPgPrefix, 0) == 0)
        return {SourceKind::Road::PostGis, "PostGIS"};
    const std::string ext = lowerExtension(source);
    if (ext == ".shp")
        return {SourceKind::Road::Shapefile, "shapefile"};
    if (ext == ".gpkg")
        return {SourceKind::Road::GeoPackage, "GeoPackage"};
    // A path without an extension is left to the shapefile road, which says what is wrong with it.
    if (ext.empty())
        return {SourceKind::Road::Shapefile, "shapefile"};
    // Another kind is named by its extension, as users know it ("CSV").
    std::string kind = ext.substr(1);
    for (char& c : kind)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return {SourceKind::Road::Other, kind};
}

}  // namespace fz::gis
