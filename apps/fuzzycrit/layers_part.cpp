// fuzzycrit-layers.so: the subcommands that open layers; GDAL and the database clients are loaded
// only for the layers that need them.
#include <array>

#include "apps/fuzzycrit/gdal_part.h"
#include "apps/fuzzycrit/part_loader.h"
#include "apps/fuzzycrit/run_command.h"

namespace {

using namespace fz::cli;

constexpr std::array kSteps = {
    CommandSteps{"compute", prepareCompute, runCompute},
    CommandSteps{"apply", prepareApply, runApply},
    CommandSteps{"recipe", prepareRecipe, runRecipe},
    CommandSteps{"expression", prepareExpression, runExpression},
    CommandSteps{"suggest", prepareSuggest, runSuggest},
    CommandSteps{"stats", prepareStats, runStats},
    CommandSteps{"meta", prepareMeta, runMeta},
    CommandSteps{"combine", prepareCombine, runCombine},
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int fuzzycrit_part_main(int argc, char** argv) {
    provideGdalPart();
    return runSubcommand(kSteps, argc, argv);
}
