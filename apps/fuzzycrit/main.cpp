// fuzzycrit: the component's operations on a shapefile, without a window.
#include <array>
#include <cstdio>
#include <span>
#include <string_view>

#include "apps/fuzzycrit/commands.h"
#include "apps/fuzzycrit/counting_console.h"
#include "errors/app_error.h"
#include "errors/error_report.h"
#include "i18n/language_selection.h"

namespace {

using namespace fz::cli;

struct Command {
    std::string_view name;
    std::string_view synopsis;
    unsigned accepted;
    unsigned required;
    int (*run)(const Options&);
};

constexpr std::array kCommands = {
    Command{"code", "code --shape S --field F [--a T] [--b T] [--c T] [--d T]",
            kShape | kField | kBreakPoints, kShape | kField, runCode},
    Command{"degree", "degree --shape S [--a T] [--b T] [--c T] [--d T] X...", kShape | kBreakPoints, kShape,
            runDegree},
    Command{"compute",
            "compute LAYER --field F --shape S [--a T] [--b T] [--c T] [--d T] [--out NAME] [--lang CODE]",
            kShape | kField | kBreakPoints | kOut | kLang, kShape, runCompute},
    Command{"stats", "stats LAYER --field F [--lang CODE]", kField | kLang, kField, runStats},
    Command{"meta", "meta LAYER --field F [--lang CODE]", kField | kLang, kField, runMeta},
    Command{"preview",
            "preview LAYER --field F --shape S [--a T] [--b T] [--c T] [--d T] --png FILE [--size WxH] [--lang CODE]",
            kShape | kField | kBreakPoints | kPng | kSize | kLang, kShape | kField | kPng, runPreview},
};

void printUsage(std::FILE* to) {
    std::fputs("usage:\n", to);
    for (const Command& command : kCommands)
        std::fprintf(to, "  fuzzycrit %.*s\n", static_cast<int>(command.synopsis.size()),
                     command.synopsis.data());
    std::fputs(
        "S: 0 to 5, singleton, triangle, increasing, decreasing or trapezoid; T: a break point as typed\n",
        to);
}

// --lang for this run only. Texts that fail to load have shown their box; the run would go on with
// empty messages and end as a success, so it does not start.
bool startLanguage(const std::string& code) {
    CountingConsole console;
    fz::ui::ScopedUserInterface scoped(console);
    fz::InitRunLanguage(code);
    return console.boxes == 0;
}

int usageError(std::string_view message) {
    std::fprintf(stderr, "fuzzycrit: %.*s\n", static_cast<int>(message.size()), message.data());
    printUsage(stderr);
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    const std::span<const char* const> args(argv, static_cast<std::size_t>(argc));
    if (args.size() < 2)
        return usageError("no subcommand");
    const std::string_view name = args[1];
    if (name == "--help" || name == "-h") {
        printUsage(stdout);
        return kExitDone;
    }
    for (const Command& command : kCommands) {
        if (command.name != name)
            continue;
        try {
            const Options options = parseOptions(args.subspan(2), command.accepted, command.required);
            if (!startLanguage(options.lang.value_or("")))
                return kExitFailure;
            return command.run(options);
        } catch (const UsageError& error) {
            return usageError(error.what());
        } catch (const fz::AppError& error) {
            fz::ErrorReport(error, "fuzzycrit", name, true, error.line(), "", 0, true);
            return kExitFailure;
        }
    }
    return usageError("unknown subcommand \"" + std::string(name) + "\"");
}
