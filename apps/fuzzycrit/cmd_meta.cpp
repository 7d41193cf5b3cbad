// fuzzycrit meta: what the metadata viewer shows for an attribute of LAYER, one line per line of
// its text box, on standard output.
#include "apps/fuzzycrit/chosen_layer.h"
#include "apps/fuzzycrit/commands.h"
#include "apps/fuzzycrit/counting_console.h"
#include "apps/fuzzycrit/localised_text.h"
#include "metadata/metadata_texts.h"
#include "metadata/metadata_viewer.h"

namespace fz::cli {

int runMeta(const Options& options) {
    if (options.positional.size() != 1)
        throw UsageError("meta takes one LAYER");
    const std::vector<std::string> listed = chooseLayer(options.positional[0]);
    const std::string& field = selectField(listed, *options.field);

    CountingConsole console;
    ui::ScopedUserInterface scoped(console);
    installMetadataTexts(localisedText);
    sum_table_Click(field);
    return console.boxes > 0 ? kExitFailure : kExitDone;
}

}  // namespace fz::cli
