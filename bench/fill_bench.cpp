// The whole fill through our host, as the computation run does it: open the shapefile as a layer of a
// fresh map, add a double attribute, and fill it through the field calculator with the generated
// trapezoid code of POP, in the one pass that writes the widened table. With --two-passes the
// attribute is first written blank (a search asks for the table on disk) and then filled in place,
// the road that takes a pass more. Prints the time of each step on standard error.
//   fill_bench [--two-passes] SHAPEFILE [FIELD=FZ]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/app_error.h"
#include "engine/calculator_code.h"
#include "platform/gis/feature_layer.h"
#include "platform/gis/gis_application.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    const bool twoPasses = argc > 1 && std::strcmp(argv[1], "--two-passes") == 0;
    argc -= twoPasses;
    argv += twoPasses;
    if (argc < 2) {
        std::fprintf(stderr, "usage: fill_bench [--two-passes] SHAPEFILE [FIELD]\n");
        return 2;
    }
    const std::string field = argc > 2 ? argv[2] : "FZ";
    try {
        auto start = std::chrono::steady_clock::now();
        auto app = std::make_shared<fz::gis::GisApplication>();
        auto map = app->mapDocument()->focusGisMap();
        map->addLayer(fz::gis::openShapefileLayer(argv[1]));
        auto layer = fz::com::query<fz::host::FeatureLayer>(map->layer(0));
        auto featureClass = layer->featureClass();
        const double opened = secondsSince(start);

        start = std::chrono::steady_clock::now();
        featureClass->addField(field, fz::host::fieldtype::Double, field);
        if (twoPasses)
            layer->search(true);
        const double added = secondsSince(start);

        start = std::chrono::steady_clock::now();
        auto calculator = app->newFieldCalculator();
        auto cursor = featureClass->update(true);
        calculator->setCursor(cursor.get());
        calculator->setPreExpression(*fz::preExpression({fz::shape::Trapezoid, 10, 30, 60, 90}, "POP"));
        calculator->setExpression(std::string(fz::kCalculatorExpression));
        calculator->setField(field);
        calculator->calculate();
        cursor->commit();
        const double filled = secondsSince(start);
        std::fprintf(stderr, "open %.3f s, add field %.3f s, fill %.3f s\n", opened, added, filled);
    } catch (const fz::AppError& e) {
        std::fprintf(stderr, "%d  %s\n", e.number(), e.description().c_str());
        return 1;
    }
    return 0;
}
