#include "apps/fuzzycrit/chosen_layer.h"

#include <algorithm>
#include <memory>

#include "apps/fuzzycrit/options.h"
#include "platform/gis/feature_layer.h"
#include "platform/gis/gis_application.h"

namespace fz::cli {

void chooseLayer(BatchSession& session, const std::string& shpPath) {
    ComponentContext& context = session.context;
    auto application = std::make_shared<gis::GisApplication>();
    context.HostApplication = application;
    std::shared_ptr<gis::GisFeatureLayer> layer = gis::openShapefileLayer(shpPath);
    application->mapDocument()->focusGisMap()->addLayer(layer);

    std::shared_ptr<host::FeatureClass> featureClass = layer->featureClass();
    session.form.Lst_shapes().addSelected(layer->name());
    context.CurrentDirectory = featureClass->workspacePath();
    context.CurrentShapefileName = layer->name();
    context.CurrentLayerIndex = 0;

    memory::ListBox& listed = session.form.Lst_fields();
    listed.clear();
    std::shared_ptr<host::Fields> fields = featureClass->fields();
    for (int32_t i = 0; i < fields->fieldCount(); ++i) {
        std::shared_ptr<host::Field> field = fields->field(i);
        if (field->type() < host::fieldtype::String)
            listed.addItem(field->name());
    }
}

void selectField(BatchSession& session, const std::string& field) {
    memory::ListBox& listed = session.form.Lst_fields();
    const auto found = std::find(listed.items.begin(), listed.items.end(), field);
    if (found == listed.items.end())
        throw UsageError("the layer has no numeric attribute \"" + field + "\"");
    listed.selected = static_cast<int>(found - listed.items.begin());
}

}  // namespace fz::cli
