// Feature layers over shapefiles and database tables.
#include "platform/gis/feature_layer.h"

#include "platform/gis/gdal_road.h"
#include "platform/gis/host_error.h"
#include "platform/gis/shapefile_feature_class.h"
#include "platform/gis/table_search.h"

namespace fz::gis {

void GisFeatureLayer::setFeatureClass(std::shared_ptr<host::FeatureClass> featureClass) {
    m_featureClass = std::move(featureClass);
}

std::unique_ptr<host::Cursor> GisFeatureLayer::search(bool /*recycling*/) {
    if (auto* table = dynamic_cast<TableSearch*>(m_featureClass.get()))
        return table->search();
    throw hostError(hosterr::NotSupported, "The layer " + m_name + " has no table to search");
}

std::shared_ptr<GisFeatureLayer> openShapefileLayer(const std::string& shpPath) {
    auto featureClass = ShapefileFeatureClass::open(shpPath);
    auto layer = std::make_shared<GisFeatureLayer>();
    layer->setName(featureClass->aliasName());
    layer->setFeatureClass(std::move(featureClass));
    return layer;
}

std::shared_ptr<GisFeatureLayer> openDatabaseLayer(const std::string& source, const std::string& layerName) {
    auto featureClass = gdalRoad().openDatabaseTable(source, layerName);
    auto layer = std::make_shared<GisFeatureLayer>();
    layer->setName(featureClass->aliasName());
    layer->setFeatureClass(std::move(featureClass));
    return layer;
}

}  // namespace fz::gis
