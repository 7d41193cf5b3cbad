// cmd_go_Click: one criterion computed end to end, with the stage counter Debug that the error
// report quotes, the refusals 131 to 133 and the release of the host objects at the end.
#include "engine/criterion_run.h"

#include <algorithm>
#include <memory>

#include "engine/calculator_code.h"
#include "engine/fuzzy_number.h"
#include "errors/app_error.h"
#include "errors/error_report.h"
#include "host/project.h"
#include "metadata/io_fzyext.h"
#include "platform/ui/user_interface.h"

namespace fz {

namespace {

constexpr const char* kDialogName = "frm_back";
constexpr const char* kProcedureName = "cmd_go_Click";
constexpr const char* kEditorExtension = "esriEditor.Editor";

namespace text {
constexpr int16_t NoAttribute = 131;
constexpr int16_t OutOfOrder = 132;
constexpr int16_t EditUnderWay = 133;
constexpr int16_t Calculating = 134;
constexpr int16_t Finished = 162;
}  // namespace text

// Characters, not bytes: names are UTF-8 inside.
size_t characterCount(const std::string& text) {
    size_t count = 0;
    for (unsigned char byte : text)
        count += (byte & 0xC0) != 0x80;
    return count;
}

std::string firstCharacters(const std::string& text, size_t count) {
    size_t end = 0;
    for (size_t seen = 0; end < text.size(); ++end) {
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && seen++ == count)
            break;
    }
    return text.substr(0, end);
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& existing : names) {
        if (existing == name)
            return true;
    }
    return false;
}

// The host objects the run holds, in the order they are released at its end.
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

    // In this order, each under its own Debug value from 11 on, before the closing message, so that
    // nothing of the run holds the table when the user is told. Releasing cannot fail here (our host
    // objects end in destructors), so unlike the original no release error is left to report.
    void release(int32_t& debug) {
        debug = 11, document.reset();
        debug = 12, map.reset();
        debug = 13, featureLayer.reset();
        debug = 14, featureClass.reset();
        debug = 15, extension.reset();
        debug = 16, editor.reset();
        debug = 17, fields.reset();
        debug = 18, field.reset();
        debug = 19, calculator.reset();
        debug = 20, cursor.reset();
        debug = 21, statusBar.reset();
        debug = 22, listedField.reset();
    }
};

std::vector<std::string> fieldNames(host::Fields& fields) {
    std::vector<std::string> names;
    const int32_t count = fields.fieldCount();
    for (int32_t i = 0; i < count; ++i)
        names.push_back(fields.field(i)->name());
    return names;
}

int16_t toInt16(int32_t value) {
    if (value < INT16_MIN || value > INT16_MAX)
        throw runtimeError(errc::Overflow);
    return static_cast<int16_t>(value);
}

}  // namespace

std::string formOutputName(const std::string& wantedName, const std::vector<std::string>& existingNames,
                           const std::function<bool(const std::string&)>& fits) {
    if (characterCount(wantedName) <= kOutputNameLength)
        return wantedName;
    // The first `count` characters of the wanted name, fewer while the table cannot hold them
    // followed by the suffix.
    const auto cut = [&](size_t count, const std::string& suffix) {
        std::string name = firstCharacters(wantedName, count) + suffix;
        while (count > 0 && fits && !fits(name))
            name = firstCharacters(wantedName, --count) + suffix;
        return name;
    };
    std::string candidate = cut(kOutputNameLength, "");
    const size_t kept = characterCount(candidate);
    for (int counter = 1; contains(existingNames, candidate); ++counter) {
        // The counter takes the place of the last characters, so that the name stays within
        // 10 characters also from the tenth clash on.
        const std::string digits = std::to_string(counter);
        candidate = cut(std::min(kept, kOutputNameLength - digits.size()), digits);
    }
    return candidate;
}

CriterionResult cmd_go_Click(const CriterionChoice& choice,
                             const std::function<std::string(int16_t)>& texts) {
    ui::UserInterface& ui = ui::userInterface();
    CriterionResult result;
    result.shapefileName = choice.shapefileName;
    int32_t debug = 1;
    bool metadataOpen = false;
    bool statusShown = false;
    HeldObjects held;
    try {
        if (!choice.fieldName) {
            ui.messageBox(texts(text::NoAttribute), ui::Icon::Critical);
            return result;
        }
        FuzzyNumber number = ReadFuzzyNumber(choice.shape, choice.boxes);
        FillFuzzyNumber(number);
        if (!IsInOrder(number)) {
            ui.messageBox(OrderRefusalText(number, texts(text::OutOfOrder)), ui::Icon::Critical);
            return result;
        }

        ui.setBusyPointer(true);
        debug = 101;
        metadataOpen = true;
        fzy_io_open(choice.directory, result.shapefileName);
        fzy_io_valid(result.shapefileName, choice.directory);

        if (!HostApplication)
            throw runtimeError(errc::ObjectNotSet);
        held.document = HostApplication->document();
        held.map = held.document->focusMap();
        held.featureLayer = com::query<host::FeatureLayer>(held.map->layer(choice.layerIndex));
        if (!held.featureLayer)
            throw runtimeError(errc::TypeMismatch);
        debug = 102;
        held.featureClass = held.featureLayer->featureClass();
        debug = 2;

        held.extension = HostApplication->findExtension(kEditorExtension);
        held.editor = com::query<host::Editor>(held.extension);
        if (!held.editor)
            throw runtimeError(errc::ObjectNotSet);
        if (held.editor->editState() == host::Editor::StateEditing) {
            metadataOpen = false;
            fzy_io_close();
            ui.setBusyPointer(false);
            ui.messageBox(texts(text::EditUnderWay), ui::Icon::Critical);
            return result;
        }
        debug = 3;
        debug = 4;

        const int16_t position = toInt16(held.featureClass->findField(*choice.fieldName));
        debug = 41;
        held.fields = held.featureClass->fields();
        held.field = held.fields->field(position);
        const std::string inputName = held.field->name();
        debug = 42;

        const std::string outputName =
            formOutputName(choice.wantedName, fieldNames(*held.fields),
                           [&held](const std::string& name) { return held.featureClass->nameFits(name); });
        held.featureClass->addField(outputName, host::fieldtype::Double, outputName);
        debug = 6;
        debug = 7;

        held.calculator = HostApplication->newFieldCalculator();
        debug = 71;
        held.cursor = held.featureClass->update(true);
        debug = 8;

        held.statusBar = HostApplication->statusBar();
        held.statusBar->setMessage(0, texts(text::Calculating));
        statusShown = true;

        held.calculator->setCursor(held.cursor.get());
        if (auto code = PreExpression(number, inputName))
            held.calculator->setPreExpression(*code);
        held.calculator->setExpression(std::string(kCalculatorExpression));
        held.calculator->setField(outputName);
        held.calculator->calculate();

        held.statusBar->setMessage(0, "");
        statusShown = false;

        fzy_io_writenumber(outputName, outputName, choice.shape, number.a, number.b, number.c, number.d,
                           choice.directory, result.shapefileName);
        metadataOpen = false;
        fzy_io_close();

        // The list as the layer choice fills it: the numeric attributes, the new one among them.
        std::vector<std::string> listed;
        held.fields = held.featureClass->fields();
        const int32_t count = held.fields->fieldCount();
        for (int32_t i = 0; i < count; ++i) {
            debug = 10;
            held.listedField = held.fields->field(i);
            if (held.listedField->type() < host::fieldtype::String)
                listed.push_back(held.listedField->name());
        }
        result.fields = std::move(listed);
    } catch (const AppError& error) {
        ui.setBusyPointer(false);
        // Putting things back must not hide the error being reported.
        try {
            if (statusShown)
                held.statusBar->setMessage(0, "");
        } catch (const AppError&) {
        }
        try {
            if (metadataOpen)
                fzy_io_close();
        } catch (const AppError&) {
        }
        ErrorReport(error, kDialogName, kProcedureName, true, error.line(), "Debug=" + std::to_string(debug),
                    0, true);
        result.outcome = CriterionOutcome::Failed;
        return result;
    }

    held.release(debug);
    ui.setBusyPointer(false);
    ui.messageBox(texts(text::Finished), ui::Icon::None);
    result.outcome = CriterionOutcome::Done;
    return result;
}

}  // namespace fz
