// Writes the benchmark's polygon shapefile with GDAL: N unit squares on a grid, an integer ID and a
// Real(24,15) POP spread evenly over -5 to 105, from a fixed seed so that every run gets the same file.
//   make_squares OUT.shp [COUNT=1000000] [SEED=20240601]
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_squares OUT.shp [COUNT] [SEED]\n");
        return 2;
    }
    const long count = argc > 2 ? std::atol(argv[2]) : 1000000;
    const unsigned long long seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 20240601ULL;
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
    GDALDatasetUniquePtr dataset(driver->Create(argv[1], 0, 0, 0, GDT_Unknown, nullptr));
    if (!dataset)
        return 1;
    OGRLayer* layer = dataset->CreateLayer("squares", nullptr, wkbPolygon, nullptr);
    OGRFieldDefn id("ID", OFTInteger);
    id.SetWidth(9);
    OGRFieldDefn pop("POP", OFTReal);
    pop.SetWidth(24);
    pop.SetPrecision(15);
    if (layer->CreateField(&id) != OGRERR_NONE || layer->CreateField(&pop) != OGRERR_NONE)
        return 1;

    // The engine's own bits, not a distribution object, whose output differs between libraries.
    std::mt19937_64 random(seed);
    const long side = static_cast<long>(std::ceil(std::sqrt(static_cast<double>(count))));
    OGRFeature feature(layer->GetLayerDefn());
    for (long i = 0; i < count; ++i) {
        const double x = static_cast<double>(i % side), y = static_cast<double>(i / side);
        OGRLinearRing ring;
        ring.addPoint(x, y);
        ring.addPoint(x, y + 1);
        ring.addPoint(x + 1, y + 1);
        ring.addPoint(x + 1, y);
        ring.addPoint(x, y);
        OGRPolygon square;
        square.addRing(&ring);
        feature.SetFID(OGRNullFID);
        feature.SetField(0, static_cast<int>(i + 1));
        feature.SetField(1, -5.0 + 110.0 * static_cast<double>(random() >> 11) * 0x1.0p-53);
        feature.SetGeometry(&square);
        if (layer->CreateFeature(&feature) != OGRERR_NONE)
            return 1;
    }
    return 0;
}
