// fuzzycrit code: the pre-expression handed to the calculator, byte for byte.
#include <cstdio>

#include "apps/fuzzycrit/commands.h"
#include "apps/fuzzycrit/localised_text.h"
#include "engine/calculator_code.h"
#include "engine/fuzzy_number.h"
#include "base/app_error.h"
#include "platform/ui/user_interface.h"

namespace fz::cli {

int runCode(const Options& options) {
    if (!options.positional.empty())
        throw UsageError("code takes no LAYER and no values");
    FuzzyNumber number = ReadFuzzyNumber(*options.shape, options.boxes);
    FillFuzzyNumber(number);
    if (!IsInOrder(number)) {
        ui::userInterface().messageBox(OrderRefusalText(number, localisedText(132)), ui::Icon::Critical);
        return kExitRefused;
    }
    if (const auto code = PreExpression(number, *options.field)) {
        std::fwrite(code->data(), 1, code->size(), stdout);
        if (std::fflush(stdout) != 0)
            throw runtimeError(errc::DeviceIoError);
    }
    return kExitDone;
}

}  // namespace fz::cli
