// Shapefile workspaces.
#include "platform/gis/shapefile_workspace.h"

#include <cctype>
#include <filesystem>

#include "platform/gis/host_error.h"
#include "platform/gis/shapefile_feature_class.h"

namespace fz::gis {

namespace fs = std::filesystem;

std::shared_ptr<host::FeatureClass> ShapefileWorkspace::openFeatureClass(const std::string& name) {
    // A class of this workspace is a file in its directory, never one elsewhere.
    if (name.empty() || name.find('/') != std::string::npos)
        throw hostError(hosterr::NotFound,
                        "There is no feature class named \"" + name + "\" in " + m_directory);
    std::string ext = fs::path(name).extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ShapefileFeatureClass::open(
        (fs::path(m_directory) / (ext == ".shp" ? name : name + ".shp")).string());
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
