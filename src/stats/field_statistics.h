// The work behind "Stats": the statistics and the sorted distinct values of the attribute chosen
// in the dialog, over every feature of the chosen layer, put into the statistics window.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "stats/statistics_window.h"

namespace fz {

// What the dialog's lists hold selected when "Stats" is pressed; nullopt: nothing selected.
struct StatisticsChoice {
    std::optional<std::string> layerName;  // entry of Lst_shapes
    std::optional<std::string> fieldName;  // entry of Lst_fields
};

enum class StatisticsOutcome {
    NothingSelected,  // no attribute selected: no message, no window
    Shown,
    Failed,  // handed to the error report
};

// More distinct values than this are not listed.
inline constexpr int32_t kMaxListedValues = 100;

// cmdStats_Click: the layer of that name in the focus map of HostApplication (the last one when
// several bear it), its attribute's statistics as the nine-line text, its distinct values
// ascending, then the window shown modally. texts gives the localised labels 140 to 146.
StatisticsOutcome cmdStats_Click(const StatisticsChoice& choice, StatisticsWindow& window,
                                 const std::function<std::string(int16_t)>& texts);

}  // namespace fz
