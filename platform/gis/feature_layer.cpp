// Feature layers over shapefiles.
#include "platform/gis/feature_layer.h"

#include "platform/gis/host_error.h"
#include "platform/gis/shapefile_feature_class.h"

namespace fz::gis {

void GisFeatureLayer::setFeatureClass(std::shared_ptr<host::FeatureClass> featureClass) {
    m_featureClass = std::move(featureClass);
}

std::unique_ptr<host::Cursor> GisFeatureLayer::search(bool /*recycling*/) {
    auto* shapefile = dynamic_cast<ShapefileFeatureClass*>(m_featureClass.get());
    if (!shapefile)
        throw hostError(hosterr::NotSupported, "The layer " + m_name + " has no shapefile to search");
    return shapefile->search();
}

std::shared_ptr<GisFeatureLayer> openShapefileLayer(const std::string& shpPath) {
    auto featureClass = ShapefileFeatureClass::open(shpPath);
    auto layer = std::make_shared<GisFeatureLayer>();
    layer->setName(featureClass->aliasName());
    layer->setFeatureClass(std::move(featureClass));
    return layer;
}

}  // namespace fz::gis
