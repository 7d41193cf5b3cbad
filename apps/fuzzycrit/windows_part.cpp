// fuzzycrit-windows.so: the subcommands that draw through Qt, the dialog on the screen among them;
// GDAL and the database clients are loaded only for the layers that need them.
#include <array>
#include <span>
#include <string_view>

#include "apps/fuzzycrit/cmd_dialog.h"
#include "apps/fuzzycrit/gdal_part.h"
#include "apps/fuzzycrit/part_loader.h"
#include "apps/fuzzycrit/run_command.h"

namespace {

using namespace fz::cli;

constexpr std::array kSteps = {
    CommandSteps{"preview", preparePreview, runPreview},
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int fuzzycrit_part_main(int argc, char** argv) {
    provideGdalPart();
    if (argc > 1 && std::string_view(argv[1]) == "dialog") {
        try {
            const std::span<const char* const> args(argv, static_cast<std::size_t>(argc));
            return runDialogCommand(args.subspan(2), argc, argv);
        } catch (const UsageError& error) {
            return usageError(error.what());
        }
    }
    return runSubcommand(kSteps, argc, argv);
}
