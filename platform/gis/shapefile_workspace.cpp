// Shapefile workspaces.
#include "platform/gis/shapefile_workspace.h"

#include <filesystem>

#include "platform/gis/host_error.h"
#include "platform/gis/shapefile_feature_class.h"

namespace fz::gis {

namespace fs = std::filesystem;

std::shared_ptr<host::FeatureClass> ShapefileWorkspace::openFeatureClass(const std::string& name) {
    if (name.empty())
        throw hostError(hosterr::NotFound, "No feature class name was given");
    std::string file = name;
    const bool hasShp = file.size() > 4 && fs::path(file).extension() == ".shp";
    if (!hasShp)
        file += ".shp";
    return ShapefileFeatureClass::open((fs::path(m_directory) / file).string());
}

std::shared_ptr<host::FeatureWorkspace> GisShapefileWorkspaceFactory::openFromFile(
    const std::string& directory) {
    std::error_code error;
    if (directory.empty() || !fs::is_directory(directory, error))
        throw hostError(hosterr::NotFound, "The directory " + directory + " does not exist");
    std::string path = fs::absolute(directory).lexically_normal().string();
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return std::make_shared<ShapefileWorkspace>(path);
}

}  // namespace fz::gis
