// What the criterion preview draws, as plain data: a histogram of an attribute's values with a
// curve from 0 to 1 over it, the curve's marked points, and the texts around it, already in the
// user's language and decimal separator. The painter knows nothing else of criteria.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fz::ui {

struct PreviewPicture {
    struct Tick {
        double at = 0;
        std::string text;
    };
    struct Mark {
        double x = 0;
        std::string label;  // "a = 2,5"
    };
    struct Point {
        double x = 0;
        double degree = 0;
    };

    std::string fontFamily;  // empty: the platform's default
    std::string title;       // above the plot, on the left
    std::string note;        // above the plot, on the right

    double low = 0;  // the horizontal axis, in the attribute's units
    double high = 1;
    std::vector<Tick> xTicks;

    // Bar i spans [binLow + i·binWidth, binLow + (i+1)·binWidth], clipped to the axis.
    double binLow = 0;
    double binWidth = 0;
    std::vector<int64_t> bins;
    double countTop = 1;  // the count at the top of the plot
    std::vector<Tick> countTicks;
    std::string countCaption;

    std::vector<Point> curve;  // drawn from point to point; empty: no curve
    std::vector<Mark> marks;
    std::vector<Tick> degreeTicks;
    std::string degreeCaption;

    std::string message;  // written across the plot when not empty
    std::string footer;   // under the plot
};

}  // namespace fz::ui
