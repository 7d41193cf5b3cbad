// fuzzycrit compute: the criterion computation of "Calculer" on LAYER, its messages on standard error.
#include "apps/fuzzycrit/chosen_layer.h"
#include "apps/fuzzycrit/commands.h"
#include "apps/fuzzycrit/counting_console.h"
#include "apps/fuzzycrit/localised_text.h"
#include "engine/criterion_run.h"
#include "host/project.h"

namespace fz::cli {

int runCompute(const Options& options) {
    if (options.positional.size() != 1)
        throw UsageError("compute takes one LAYER");
    const std::vector<std::string> listed = chooseLayer(options.positional[0]);
    CurrentShape = *options.shape;

    CriterionChoice choice;
    choice.layerIndex = CurrentLayerIndex;
    choice.shapefileName = CurrentShapefileName;
    choice.directory = CurrentDirectory;
    choice.shape = CurrentShape;
    // Without --field nothing is selected, which the run refuses as the dialog does.
    if (options.field)
        choice.fieldName = selectField(listed, *options.field);
    choice.boxes = options.boxes;
    // The name the dialog proposes when the attribute is chosen.
    choice.wantedName = options.out.value_or(options.field ? "FZY_" + *options.field : "");

    CountingConsole console;
    ui::ScopedUserInterface scoped(console);
    const CriterionResult result = cmd_go_Click(choice, localisedText);
    CurrentShapefileName = result.shapefileName;
    switch (result.outcome) {
        case CriterionOutcome::Done:
            // The closing message is a clean run's only box; any other reported a failure that the
            // run went past (a damaged metadata file found by the sweep).
            return console.boxes == 1 ? kExitDone : kExitFailure;
        case CriterionOutcome::Refused:
            return kExitRefused;
        case CriterionOutcome::Failed:
            break;
    }
    return kExitFailure;
}

}  // namespace fz::cli
