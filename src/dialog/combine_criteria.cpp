#include "dialog/combine_criteria.h"

#include <string_view>

#include "base/app_error.h"
#include "dialog/fzy_io.h"
#include "errors/error_report.h"
#include "i18n/text_numbers.h"

namespace fz {

namespace {

constexpr const char* kModuleName = "combination";
constexpr const char* kProcedureName = "combineCriteria";

// The data of a personal geodatabase lie in a workspace whose path ends so.
constexpr std::string_view kPersonalGeodatabaseEnding = ".mdb";

std::string valueText(const host::FieldValue& value, const sys::Locale& locale) {
    if (const double* number = std::get_if<double>(&value))
        return locale.formatDouble(*number);
    if (const std::string* text = std::get_if<std::string>(&value))
        return *text;
    return {};
}

// The refusal's text, then what it is about after colons, as the refusal of break points gives its
// values.
std::string refusalText(const CombinationRefusal& refusal, ComponentContext& context) {
    switch (refusal.reason) {
        case CombinationRefusal::Reason::EditUnderWay:
            return context.texts(text::EditUnderWay);
        case CombinationRefusal::Reason::LayersDoNotMatch:
            return context.texts(text::LayersDoNotMatch) + ":" + refusal.firstLayer + ":" +
                   std::to_string(refusal.firstCount) + ":" + refusal.secondLayer + ":" +
                   std::to_string(refusal.secondCount);
        case CombinationRefusal::Reason::NotADegree:
            return context.texts(text::NotADegree) + ":" + refusal.fieldName + ":" +
                   std::to_string(refusal.featureId) + ":" + valueText(refusal.value, context.locale);
    }
    return {};
}

}  // namespace

std::vector<CombinableLayer> combinableLayers(host::Application& application) {
    const std::shared_ptr<host::Map> map = application.document()->focusMap();
    std::vector<CombinableLayer> offered;
    const int32_t count = map->layerCount();
    for (int32_t index = 0; index < count; ++index) {
        const std::shared_ptr<host::Layer> layer = map->layer(index);
        const auto featureLayer = com::query<host::FeatureLayer>(layer);
        if (!featureLayer || !featureLayer->selectable())
            continue;
        const std::shared_ptr<host::FeatureClass> featureClass = featureLayer->featureClass();
        if (featureClass->shapeType() == host::geometrytype::Polygon &&
            !featureClass->workspacePath().ends_with(kPersonalGeodatabaseEnding))
            offered.push_back({index, layer->name()});
    }
    return offered;
}

std::vector<std::string> numericAttributesOf(host::Application& application, int32_t layerIndex) {
    const auto layer = com::query<host::FeatureLayer>(application.document()->focusMap()->layer(layerIndex));
    if (!layer)
        throw runtimeError(errc::TypeMismatch);
    const std::shared_ptr<host::Fields> fields = layer->featureClass()->fields();
    std::vector<std::string> names;
    for (int32_t i = 0; i < fields->fieldCount(); ++i) {
        const std::shared_ptr<host::Field> field = fields->field(i);
        if (field->type() < host::fieldtype::String)
            names.push_back(field->name());
    }
    return names;
}

CombinationOutcome combineCriteria(ComponentContext& context, const CombinationRequest& request) {
    ui::UserInterface& ui = context.ui;
    bool busy = false;
    try {
        if (request.first.fieldName.empty() || request.second.fieldName.empty()) {
            ui.messageBox(context.texts(text::NoAttributeChosen), ui::Icon::Critical);
            return CombinationOutcome::Refused;
        }
        if (!context.HostApplication)
            throw runtimeError(errc::ObjectNotSet);
        host::Application& application = *context.HostApplication;
        ui.setBusyPointer(true);
        busy = true;

        // The layer that gets the attribute is held from before the attributes are read, as
        // "Calculer" holds it, and every refusal comes before its metadata file is opened or its
        // table touched.
        LayerLocation location = layerLocationOf(application, request.first.layerIndex);
        context.metadataFile.lock(location);
        const CombinationInputs inputs = readCombination(application, request);
        if (inputs.refusal) {
            fzy_io_close(context);
            ui.setBusyPointer(false);
            busy = false;
            ui.messageBox(refusalText(*inputs.refusal, context), ui::Icon::Critical);
            return CombinationOutcome::Refused;
        }
        fzy_io_open(context, location);
        fzy_io_valid(context, location);
        const CombinationWritten written = writeCombination(application, context.metadataFile, request,
                                                            inputs, context.texts(text::Combining));
        fzy_io_close(context);

        ui.setBusyPointer(false);
        busy = false;
        ui.messageBox(context.texts(text::Combined), ui::Icon::None);
        // Combined but not recorded: told after the closing message, as the run went on past it.
        if (written.unrecorded) {
            const AppError& error = *written.unrecorded;
            ErrorReport(context.reportChannel(), error, kModuleName, kProcedureName, true, error.line(), "",
                        0, true);
            return CombinationOutcome::Failed;
        }
        return CombinationOutcome::Done;
    } catch (...) {
        const AppError error = caughtError();
        putBackAfterFailure(context, busy);
        ErrorReport(context.reportChannel(), error, kModuleName, kProcedureName, true, error.line(), "", 0,
                    true);
        return CombinationOutcome::Failed;
    }
}

}  // namespace fz
