// One criterion computed end to end through the host, with the stage counter its caller's report
// quotes, and the release of the host objects at the end.
#include "engine/criterion_run.h"

#include <memory>
#include <optional>

#include "base/app_error.h"
#include "engine/calculator_code.h"
#include "engine/output_name.h"
#include "platform/sys/locale.h"

namespace fz {

namespace {

// The host objects the computation holds, in the order they are released at its end.
struct HeldObjects {
    std::shared_ptr<host::Document> document;
    std::shared_ptr<host::Map> map;
    std::shared_ptr<host::FeatureLayer> featureLayer;
    std::shared_ptr<host::FeatureClass> featureClass;
    std::shared_ptr<com::Unknown> extension;
    std::shared_ptr<host::Editor> editor;
    std::shared_ptr<host::Fields> fields;
    std::shared_ptr<host::Field> field;
    std::shared_ptr<host::FieldCalculator> calculator;
    std::unique_ptr<host::Cursor> cursor;
    std::shared_ptr<host::StatusBar> statusBar;
    std::shared_ptr<host::Field> listedField;

    // In this order, each under its own stage from 11 on, so that nothing of the computation holds
    // the table when the user is told. Our host objects end in destructors: a release cannot fail.
    void release(int32_t& stage) {
        stage = 11, document.reset();
        stage = 12, map.reset();
        stage = 13, featureLayer.reset();
        stage = 14, featureClass.reset();
        stage = 15, extension.reset();
        stage = 16, editor.reset();
        stage = 17, fields.reset();
        stage = 18, field.reset();
        stage = 19, calculator.reset();
        stage = 20, cursor.reset();
        stage = 21, statusBar.reset();
        stage = 22, listedField.reset();
    }
};

int16_t toInt16(int32_t value) {
    if (value < INT16_MIN || value > INT16_MAX)
        throw runtimeError(errc::Overflow);
    return static_cast<int16_t>(value);
}

}  // namespace

CriterionComputed computeCriterion(host::Application& application, MetadataStore& store,
                                   const CriterionRequest& request, int32_t& stage) {
    CriterionComputed computed;
    HeldObjects held;
    bool statusShown = false;
    try {
        held.document = application.document();
        held.map = held.document->focusMap();
        held.featureLayer = com::query<host::FeatureLayer>(held.map->layer(request.layerIndex));
        if (!held.featureLayer)
            throw runtimeError(errc::TypeMismatch);
        stage = 102;
        held.featureClass = held.featureLayer->featureClass();
        stage = 2;

        held.extension = application.findExtension(host::Editor::extensionId);
        held.editor = com::query<host::Editor>(held.extension);
        if (!held.editor)
            throw runtimeError(errc::ObjectNotSet);
        if (held.editor->editState() == host::Editor::StateEditing) {
            computed.editUnderWay = true;
            return computed;
        }
        stage = 3;
        stage = 4;

        const int16_t position = toInt16(held.featureClass->findField(request.fieldName));
        stage = 41;
        held.fields = held.featureClass->fields();
        held.field = held.fields->field(position);
        const std::string inputName = held.field->name();
        stage = 42;

        const std::string outputName = formOutputName(request.wantedName, *held.featureClass);
        // Whatever can refuse the run does so before the table is touched: the code for the input
        // attribute, and a metadata file too full for the record.
        const std::optional<std::string> code = preExpression(request.number, inputName);
        const FuzzyNumber& n = request.number;
        fzy::CriterionRecord record{.attributeName = outputName,
                                    .shapeCode = n.shapeCode,
                                    .aliasName = outputName,
                                    .a = n.a,
                                    .b = n.b,
                                    .c = n.c,
                                    .d = n.d,
                                    .directory = request.location.directory,
                                    .shapefileName = request.location.shapefileName};
        store.checkRoomFor(record);
        held.featureClass->addField(outputName, host::fieldtype::Double, outputName);
        stage = 6;
        stage = 7;

        held.calculator = application.newFieldCalculator();
        stage = 71;
        held.cursor = held.featureClass->update(true);
        stage = 8;

        held.statusBar = application.statusBar();
        held.statusBar->setMessage(0, request.statusText);
        statusShown = true;

        held.calculator->setCursor(held.cursor.get());
        if (code)
            held.calculator->setPreExpression(*code);
        held.calculator->setExpression(std::string(kCalculatorExpression));
        held.calculator->setField(outputName);
        held.calculator->calculate();

        held.statusBar->setMessage(0, "");
        statusShown = false;

        // The record is appended once the calculation went through, and before the table shows the
        // attribute: a run killed in between leaves the old table and a record of an attribute it
        // lacks, which the next sweep drops, so that the same run can be made again.
        computed.unrecorded = store.recordingRefusal();
        if (!computed.unrecorded) {
            record.writtenAt = sys::now();
            store.appendCriterion(record);
        }
        held.cursor->commit();
        store.close();

        held.fields = held.featureClass->fields();
        const int32_t count = held.fields->fieldCount();
        for (int32_t i = 0; i < count; ++i) {
            stage = 10;
            held.listedField = held.fields->field(i);
            if (held.listedField->type() < host::fieldtype::String)
                computed.listedFields.push_back(held.listedField->name());
        }
    } catch (const AppError&) {
        // Putting things back must not hide the error being raised.
        try {
            if (statusShown)
                held.statusBar->setMessage(0, "");
        } catch (const AppError&) {
        }
        // Once added, the attribute stays, with the rows written so far.
        try {
            if (held.cursor)
                held.cursor->commit();
        } catch (const AppError&) {
        }
        throw;
    }
    held.release(stage);
    return computed;
}

}  // namespace fz
