// fuzzycrit's subcommands: what each accepts and requires, and which part of the program holds its
// code. The program itself holds what needs neither layers nor Qt's windows; the parts are loaded
// when their commands run, so that `code` and `degree` start without them.
#pragma once

#include <array>
#include <string_view>

#include "apps/fuzzycrit/options.h"

namespace fz::cli {

enum class Part {
    Program,  // in fuzzycrit itself
    Layers,   // fuzzycrit-layers.so: the commands that open layers (GDAL loaded for those that need it)
    Windows,  // fuzzycrit-windows.so: those that draw or show windows through Qt as well
};

struct CommandInfo {
    std::string_view name;
    std::string_view synopsis;
    unsigned accepted;
    unsigned required;
    Part part;
};

inline constexpr std::array kCommandList = {
    CommandInfo{"code", "code --shape S --field F [--a T] [--b T] [--c T] [--d T]",
                kShape | kField | kBreakPoints, kShape | kField, Part::Program},
    CommandInfo{"degree",
                "degree --shape S [--a T] [--b T] [--c T] [--d T] [--mid T --spread T] [--hedge H] X...",
                kShape | kBreakPoints | kHedge, kShape, Part::Program},
    CommandInfo{"compute",
                "compute LAYER [--layer NAME] --field F --shape S [--a T] [--b T] [--c T] [--d T] [--mid T "
                "--spread T] [--hedge H] [--out NAME] [--save-recipe FILE.json] [--lang CODE]",
                kShape | kField | kBreakPoints | kHedge | kOut | kLang | kSaveRecipe | kLayer, kShape,
                Part::Layers},
    CommandInfo{"apply", "apply FILE.json LAYER [--layer NAME] [--field F] [--out NAME] [--lang CODE]",
                kField | kOut | kLang | kLayer, 0, Part::Layers},
    CommandInfo{"recipe", "recipe LAYER [--layer NAME] --field NAME [--lang CODE]", kField | kLang | kLayer,
                kField, Part::Layers},
    CommandInfo{"expression", "expression FILE.json [--field F]", kField, 0, Part::Layers},
    CommandInfo{"stats", "stats LAYER [--layer NAME] --field F [--lang CODE]", kField | kLang | kLayer,
                kField, Part::Layers},
    CommandInfo{"meta", "meta LAYER [--layer NAME] --field F [--lang CODE]", kField | kLang | kLayer, kField,
                Part::Layers},
    CommandInfo{"preview",
                "preview LAYER [--layer NAME] --field F --shape S [--a T] [--b T] [--c T] [--d T] [--mid T "
                "--spread T] "
                "[--hedge H] --png FILE [--size WxH] [--lang CODE]",
                kShape | kField | kBreakPoints | kHedge | kPng | kSize | kLang | kLayer,
                kShape | kField | kPng, Part::Windows},
    CommandInfo{"suggest",
                "suggest LAYER [--layer NAME] --field F --shape S [--method quantiles|meansd] [--lang CODE]",
                kShape | kField | kMethod | kLang | kLayer, kShape | kField, Part::Layers},
    CommandInfo{
        "preview",
        "preview LAYER --field F --shape S [--a T] [--b T] [--c T] [--d T] [--mid T --spread T] [--hedge H] "
        "--png FILE [--size WxH] [--lang CODE]",
        kShape | kField | kBreakPoints | kHedge | kPng | kSize | kLang, kShape | kField | kPng,
        Part::Windows},
    CommandInfo{"suggest", "suggest LAYER --field F --shape S [--method quantiles|meansd] [--lang CODE]",
                kShape | kField | kMethod | kLang, kShape | kField, Part::Layers},
    CommandInfo{"combine",
                "combine LAYER [--layer NAME] --field F1 [--field F2 ...] [[--with LAYER2 [--layer2 NAME2]] "
                "--field2 F]\n"
                "                    --op OP [--weights W1,W2,...] [--gamma G] [--ahp MATRIX.csv "
                "[--accept-inconsistent]]\n"
                "                    [--explain NAME] [--out NAME] [--lang CODE]",
                kField | kManyFields | kField2 | kWith | kOp | kWeights | kGamma | kAhp |
                    kAcceptInconsistent | kExplain | kOut | kLang | kLayer | kLayer2,
                kField | kOp, Part::Layers},
    // Its options are its own (cmd_dialog.h).
    CommandInfo{"dialog", "dialog [LAYER...] [--layer NAME] [--lang CODE]", 0, 0, Part::Windows},
};

}  // namespace fz::cli
