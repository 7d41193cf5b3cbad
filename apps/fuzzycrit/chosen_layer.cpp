#include "apps/fuzzycrit/chosen_layer.h"

#include <algorithm>
#include <memory>

#include "apps/fuzzycrit/options.h"
#include "host/project.h"
#include "platform/gis/feature_layer.h"
#include "platform/gis/gis_application.h"

namespace fz::cli {

std::vector<std::string> chooseLayer(const std::string& shpPath) {
    auto application = std::make_shared<gis::GisApplication>();
    HostApplication = application;
    std::shared_ptr<gis::GisFeatureLayer> layer = gis::openShapefileLayer(shpPath);
    application->mapDocument()->focusGisMap()->addLayer(layer);

    std::shared_ptr<host::FeatureClass> featureClass = layer->featureClass();
    CurrentDirectory = featureClass->workspacePath();
    CurrentShapefileName = layer->name();
    CurrentLayerIndex = 0;

    std::vector<std::string> listed;
    std::shared_ptr<host::Fields> fields = featureClass->fields();
    for (int32_t i = 0; i < fields->fieldCount(); ++i) {
        std::shared_ptr<host::Field> field = fields->field(i);
        if (field->type() < host::fieldtype::String)
            listed.push_back(field->name());
    }
    return listed;
}

const std::string& selectField(const std::vector<std::string>& listed, const std::string& field) {
    auto found = std::find(listed.begin(), listed.end(), field);
    if (found == listed.end())
        throw UsageError("the layer has no numeric attribute \"" + field + "\"");
    return *found;
}

}  // namespace fz::cli
