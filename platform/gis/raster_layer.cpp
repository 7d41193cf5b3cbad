// Raster layers.
#include "platform/gis/raster_layer.h"

#include <gdal_priv.h>

#include <filesystem>

#include "platform/gis/gdal_session.h"
#include "platform/gis/host_error.h"

namespace fz::gis {

std::shared_ptr<RasterLayer> openRasterLayer(const std::string& path) {
    QuietGdal quiet;
    GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    if (!dataset)
        throw hostError(hosterr::NotFound, "Cannot open the raster " + path + ": " +
                                               quiet.lastMessage("it is not a raster GDAL can read"));
    std::shared_ptr<RasterLayer> layer(new RasterLayer);
    layer->m_path = std::filesystem::absolute(path).lexically_normal().string();
    layer->m_name = std::filesystem::path(path).stem().string();
    layer->m_width = dataset->GetRasterXSize();
    layer->m_height = dataset->GetRasterYSize();
    return layer;
}

}  // namespace fz::gis
