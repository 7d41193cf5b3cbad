// The criterion preview on a large layer, as the preview window would run it: opening (the layer,
// one cursor pass over the attribute, sorting and binning), then following the boxes as a user
// types break points (read, fill, count, compose and paint the picture), each step timed. Beside
// them in the same run: the cursor pass alone (the floor of opening) and the counts taken by
// computing every value's degree one by one (what following would cost without the bisection).
//   preview_bench SHAPEFILE FIELD
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/app_error.h"
#include "engine/degree.h"
#include "platform/gis/feature_layer.h"
#include "platform/gis/gis_application.h"
#include "platform/sys/fixed_locale.h"
#include "platform/ui/preview_painter.h"
#include "preview/criterion_picture.h"
#include "preview/criterion_preview.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Step {
    int16_t shape;
    std::array<std::string, 4> boxes;
};

// A user typing a trapezoid into the boxes a to d, then correcting b and switching to a ramp:
// every keystroke one step, out-of-order numbers on the way included.
std::vector<Step> typing() {
    std::vector<Step> steps;
    std::array<std::string, 4> boxes{"", "", "", ""};
    const std::array<std::string, 4> typed{"10", "32.5", "60", "90"};
    for (size_t box = 0; box < 4; ++box) {
        for (size_t n = 1; n <= typed[box].size(); ++n) {
            boxes[box] = typed[box].substr(0, n);
            steps.push_back({fz::shape::Trapezoid, boxes});
        }
    }
    for (const char* b : {"32.", "32", "3", "", "4", "45"}) {
        boxes[1] = b;
        steps.push_back({fz::shape::Trapezoid, boxes});
    }
    steps.push_back({fz::shape::Increasing, boxes});
    steps.push_back({fz::shape::Decreasing, boxes});
    return steps;
}

double cursorPassAlone(fz::host::FeatureLayer& layer, const std::string& field) {
    const Clock::time_point start = Clock::now();
    std::unique_ptr<fz::host::Cursor> cursor = layer.search(false);
    const int32_t at = cursor->findField(field);
    double sum = 0;
    while (cursor->next()) {
        const fz::host::FieldValue value = cursor->value(at);
        if (const double* number = std::get_if<double>(&value))
            sum += *number;
    }
    const double ms = millisecondsSince(start);
    volatile double kept = sum;  // the values are used, so the pass is not optimised away
    (void)kept;
    return ms;
}

// The counts of one fuzzy number, by bisection and by every value's degree one by one.
void countBothWays(const fz::AttributeValues& values, const fz::FuzzyNumber& number) {
    constexpr int kRounds = 1000;
    Clock::time_point start = Clock::now();
    fz::MembershipCounts bisected;
    for (int i = 0; i < kRounds; ++i)
        bisected = fz::countMemberships(values, number);
    const double bisectionMs = millisecondsSince(start) / kRounds;

    start = Clock::now();
    fz::MembershipCounts each;
    for (double x : values.sorted) {
        switch (fz::membershipOf(fz::degreeOf(number, x))) {
            case fz::Membership::Zero:
                ++each.zero;
                break;
            case fz::Membership::Partial:
                ++each.partial;
                break;
            case fz::Membership::One:
                ++each.one;
                break;
            case fz::Membership::None:
                ++each.none;
                break;
        }
    }
    const double eachMs = millisecondsSince(start);
    std::printf(
        "counts of one trapezoid: %.4f ms by bisection; every value's degree one by one %.0f ms (%.0fx);"
        " %s\n",
        bisectionMs, eachMs, eachMs / bisectionMs, bisected == each ? "the same counts" : "COUNTS DIFFER");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: preview_bench SHAPEFILE FIELD\n");
        return 2;
    }
    const std::string field = argv[2];
    int qtArgc = 3;
    char name[] = "preview_bench", option[] = "-platform", platform[] = "offscreen";
    char* qtArgv[] = {name, option, platform, nullptr};
    QGuiApplication application(qtArgc, qtArgv);
    try {
        Clock::time_point start = Clock::now();
        auto app = std::make_shared<fz::gis::GisApplication>();
        auto map = app->mapDocument()->focusGisMap();
        map->addLayer(fz::gis::openShapefileLayer(argv[1]));
        auto layer = fz::com::query<fz::host::FeatureLayer>(map->layer(0));
        const double layerMs = millisecondsSince(start);
        start = Clock::now();
        const fz::CriterionPreview preview = fz::CriterionPreview::open(*layer, field);
        const double openMs = millisecondsSince(start);
        const double passMs = cursorPassAlone(*layer, field);

        const auto texts = [](int16_t number) { return "text " + std::to_string(number); };
        // The typed break points are written with a period.
        const fz::sys::FixedLocale locale('.', "dd/MM/yyyy", "HH:mm:ss");
        QImage image(800, 500, QImage::Format_RGB32);
        std::vector<double> steps;
        for (const Step& step : typing()) {
            const Clock::time_point begin = Clock::now();
            const fz::PreviewOutcome outcome = preview.follow(step.shape, step.boxes, locale);
            QPainter painter(&image);
            fz::ui::paintPreview(painter, QRectF(0, 0, 800, 500),
                                 fz::criterionPicture(preview, outcome, texts, locale));
            painter.end();
            steps.push_back(millisecondsSince(begin));
        }

        std::printf(
            "opening %lld features: %.0f ms (layer %.0f ms, values read, sorted and binned %.0f ms;"
            " a cursor pass alone %.0f ms, the floor)\n",
            static_cast<long long>(preview.values().featureCount()), layerMs + openMs, layerMs, openMs,
            passMs);
        std::printf(
            "following %zu typed steps (boxes read, counted, picture composed and painted at 800x500):"
            " median %.2f ms, slowest %.2f ms\n",
            steps.size(), median(steps), *std::max_element(steps.begin(), steps.end()));
        countBothWays(preview.values(),
                      preview.follow(fz::shape::Trapezoid, {"10", "32.5", "60", "90"}, locale).number);
    } catch (const fz::AppError& e) {
        std::fprintf(stderr, "%d  %s\n", e.number(), e.description().c_str());
        return 1;
    }
    return 0;
}
