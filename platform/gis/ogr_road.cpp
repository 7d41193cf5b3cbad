// Shapefiles and database tables opened through OGR.
#include "platform/gis/ogr_road.h"

#include <ogrsf_frmts.h>

#include "platform/gis/database_feature_class.h"
#include "platform/gis/gdal_session.h"
#include "platform/gis/host_error.h"
#include "platform/gis/ogr_types.h"

namespace fz::gis {

namespace {

class OgrRoad final : public GdalRoad {
  public:
    ShapefileLayout shapefileLayout(const std::string& shpPath) override {
        QuietGdal quiet;
        const char* const drivers[] = {"ESRI Shapefile", nullptr};
        GDALDatasetUniquePtr dataset(
            GDALDataset::Open(shpPath.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers));
        OGRLayer* layer = dataset && dataset->GetLayerCount() == 1 ? dataset->GetLayer(0) : nullptr;
        if (!layer)
            throw hostError(hosterr::BadData, "Cannot read the shapefile " + shpPath + ": " +
                                                  quiet.lastMessage("it is not a valid shapefile"));
        ShapefileLayout layout;
        const char* encoding = layer->GetMetadataItem("SOURCE_ENCODING", "SHAPEFILE");
        layout.encoding = encoding ? encoding : "";
        layout.shapeType = hostShapeType(layer->GetGeomType());
        OGRFeatureDefn* definition = layer->GetLayerDefn();
        for (int i = 0; i < definition->GetFieldCount(); ++i) {
            const OGRFieldDefn* field = definition->GetFieldDefn(i);
            layout.fields.push_back({field->GetNameRef(), field->GetNameRef(), hostFieldType(*field)});
        }
        return layout;
    }

    std::shared_ptr<host::FeatureClass> openDatabaseTable(const std::string& source,
                                                          const std::string& layer) override {
        return DatabaseFeatureClass::open(source, layer);
    }
};

GdalRoad& linkedRoad() {
    static OgrRoad road;
    return road;
}

// Given as soon as the program starts, in every program that links this file.
const bool kProvided = (provideGdalRoad(linkedRoad), true);

}  // namespace

GdalRoad& ogrRoad() {
    return linkedRoad();
}

}  // namespace fz::gis

// Named by the link option of fz_gis_gdal, so that every program linking it keeps this file.
extern "C" void fz_gis_gdal_linked() {}
