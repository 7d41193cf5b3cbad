#include "dialog/cmd_go.h"

#include "base/app_error.h"
#include "dialog/fzy_io.h"
#include "engine/criterion_run.h"
#include "engine/fuzzy_number.h"
#include "errors/error_report.h"
#include "i18n/text_numbers.h"

namespace fz {

namespace {

constexpr const char* kDialogName = "frm_back";
constexpr const char* kProcedureName = "cmd_go_Click";

std::array<std::string, 4> boxTexts(frm_back& form) {
    std::array<std::string, 4> texts;
    const auto boxes = breakPointBoxes(form);
    for (size_t i = 0; i < boxes.size(); ++i)
        texts[i] = boxes[i].get().text();
    return texts;
}

}  // namespace

CriterionOutcome cmd_go_Click(ComponentContext& context, frm_back& form) {
    ui::UserInterface& ui = context.ui;
    int32_t stage = 1;
    bool busy = false;
    try {
        const std::optional<std::string> fieldName = selectedItem(form.Lst_fields());
        if (!fieldName) {
            ui.messageBox(context.texts(text::NoAttributeChosen), ui::Icon::Critical);
            return CriterionOutcome::Refused;
        }
        FuzzyNumber number = readFuzzyNumber(context.CurrentShape, boxTexts(form), context.locale);
        fillFuzzyNumber(number);
        if (!isInOrder(number)) {
            ui.messageBox(orderRefusalText(number, context.texts(text::OutOfOrder), context.locale),
                          ui::Icon::Critical);
            return CriterionOutcome::Refused;
        }

        ui.setBusyPointer(true);
        busy = true;
        stage = 101;
        LayerLocation location{context.CurrentDirectory, context.CurrentShapefileName};
        fzy_io_open(context, location);
        context.CurrentShapefileName = location.shapefileName;
        fzy_io_valid(context, location);

        if (!context.HostApplication)
            throw runtimeError(errc::ObjectNotSet);
        const CriterionRequest request{
            context.CurrentLayerIndex,  *fieldName, number,
            form.Txt_new_name().text(), location,   context.texts(text::Calculating)};
        const CriterionComputed computed =
            computeCriterion(*context.HostApplication, context.metadataFile, request, stage);
        if (computed.editUnderWay) {
            fzy_io_close(context);
            ui.setBusyPointer(false);
            busy = false;
            ui.messageBox(context.texts(text::EditUnderWay), ui::Icon::Critical);
            return CriterionOutcome::Refused;
        }
        ListControl& fields = form.Lst_fields();
        fields.clear();
        for (const std::string& name : computed.listedFields)
            fields.addItem(name);
        ui.setBusyPointer(false);
        busy = false;
        ui.messageBox(context.texts(text::Finished), ui::Icon::None);
        // Computed but not recorded: told after the closing message, as the run went on past it.
        if (computed.unrecorded) {
            const AppError& error = *computed.unrecorded;
            ErrorReport(context.reportChannel(), error, kDialogName, kProcedureName, true, error.line(),
                        "Debug=8", 0, true);
            return CriterionOutcome::Failed;
        }
        return CriterionOutcome::Done;
    } catch (...) {
        const AppError error = caughtError();
        putBackAfterFailure(context, busy);
        ErrorReport(context.reportChannel(), error, kDialogName, kProcedureName, true, error.line(),
                    "Debug=" + std::to_string(stage), 0, true);
        return CriterionOutcome::Failed;
    }
}

}  // namespace fz
