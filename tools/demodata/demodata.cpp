// Writes the bundled demo data: a polygon layer of parcels with numeric attributes of several types
// and ranges (some values missing) and a text attribute, and a line layer of rivers. Same bytes on
// every run: a fixed seed, our own number mapping and a fixed date in the .dbf headers.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

// 24 by 20 cells make 480 parcels over an area of 12 km by 10 km.
constexpr int kColumns = 24;
constexpr int kRows = 20;
constexpr double kCell = 500.0;  // metres
constexpr double kOriginX = 652000.0;
constexpr double kOriginY = 6861000.0;
constexpr uint32_t kSeed = 20240117;

// std's distributions differ between libraries; these depend only on the engine's standard output.
class Random {
  public:
    explicit Random(uint32_t seed) : m_engine(seed) {}
    double uniform(double low, double high) {
        // The engine gives 0 to 4294967295, so the fraction runs from 0 up to but not including 1.
        // One number is drawn even when low equals high.
        return low + (high - low) * (static_cast<double>(m_engine()) / 4294967296.0);
    }
    int integer(int low, int high) {
        // Both ends are included: integer(0, 15) takes the remainder by 16. high must not be below
        // low, since high = low - 1 would divide by zero.
        return low + static_cast<int>(m_engine() % static_cast<uint32_t>(high - low + 1));
    }
    bool chance(double p) { return uniform(0.0, 1.0) < p; }

  private:
    std::mt19937 m_engine;
};

struct Point {
    double x, y;
};

// Does not return, so callers go on to use the pointer they have just tested without an else.
void fail(const std::string& what) {
    std::fprintf(stderr, "demodata: %s\n", what.c_str());
    std::exit(1);
}

// Three rivers crossing the area, as the line layer and as the source of each parcel's distance.
std::vector<std::vector<Point>> riverCourses(Random& random) {
    std::vector<std::vector<Point>> rivers;
    const double width = kColumns * kCell, height = kRows * kCell;
    const std::array<double, 3> starts{0.2, 0.55, 0.85};
    for (size_t r = 0; r < starts.size(); ++r) {
        std::vector<Point> course;
        double y = kOriginY + starts[r] * height;
        // 41 points, 310 m apart in x, from 200 m west of the grid to 200 m east of it, so that a
        // river crosses the whole width.
        for (int i = 0; i <= 40; ++i) {
            double x = kOriginX - 200.0 + i * (width + 400.0) / 40.0;
            // y is a running sum, which makes the course wander instead of scattering around a
            // line. The middle river drifts 35 m south at each point, the other two 15 m north.
            y += random.uniform(-120.0, 120.0) + (r == 1 ? -35.0 : 15.0);
            course.push_back({x, y});
        }
        rivers.push_back(course);
    }
    return rivers;
}

std::string placeName(Random& random) {
    static const std::array<const char*, 16> first{"Bel",  "Mont",       "Val",   "Roche", "Prés", "Font",
                                                   "Bois", "Saint-Éloi", "Ker",   "Haut",  "Clos", "Mas",
                                                   "Pont", "Grand",      "Bourg", "Côte"};
    static const std::array<const char*, 12> second{"air",    "fleuri",     "lac",   "noire",
                                                    "verts",  "aine",       "joli",  "-sur-Loue",
                                                    "moulin", "de-l'Étang", "ombre", "rive"};
    // The two draws stand in separate statements, which fixes their order. 16 by 12 parts give 192
    // names at most, so names repeat among the 480 parcels and ID is what tells them apart.
    std::string name = first[static_cast<size_t>(random.integer(0, int(first.size()) - 1))];
    name += second[static_cast<size_t>(random.integer(0, int(second.size()) - 1))];
    return name;
}

GDALDataset* createShapefile(GDALDriver* driver, const std::filesystem::path& path) {
    std::error_code ignored;
    // A shapefile is a set of files with one base name; all of them go, so that nothing from an
    // earlier run is mixed with the new layer.
    for (const char* ext : {".shp", ".shx", ".dbf", ".prj", ".cpg"}) {
        std::filesystem::remove(std::filesystem::path(path).replace_extension(ext), ignored);
    }
    // No raster size, no bands and no pixel type: this is how GDAL is asked for a vector dataset.
    GDALDataset* ds = driver->Create(path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
    if (!ds)
        fail("cannot create " + path.string());
    return ds;
}

OGRLayer* createLayer(GDALDataset* ds, const char* name, OGRwkbGeometryType type) {
    OGRSpatialReference srs;
    // EPSG 2154 is Lambert-93, whose unit is the metre; the areas, lengths and distances computed
    // below rely on that.
    srs.importFromEPSG(2154);
    // The list must end with a null pointer. The names have accented letters, hence the encoding,
    // and without the date option the .dbf header would hold the day of the run.
    const char* options[] = {"ENCODING=UTF-8", "DBF_DATE_LAST_UPDATE=2024-01-17", nullptr};
    OGRLayer* layer = ds->CreateLayer(name, &srs, type, const_cast<char**>(options));
    if (!layer)
        fail(std::string("cannot create layer ") + name);
    return layer;
}

// A .dbf column has a fixed width in characters, decimals included, and a name of at most ten
// characters, which DIST_RIVER just reaches.
void addField(OGRLayer* layer, const char* name, OGRFieldType type, int width, int precision = 0) {
    OGRFieldDefn field(name, type);
    field.SetWidth(width);
    field.SetPrecision(precision);
    if (layer->CreateField(&field) != OGRERR_NONE)
        fail(std::string("cannot add field ") + name);
}

void writeRivers(GDALDriver* driver, const std::filesystem::path& dir,
                 const std::vector<std::vector<Point>>& rivers) {
    GDALDataset* ds = createShapefile(driver, dir / "rivers.shp");
    OGRLayer* layer = createLayer(ds, "rivers", wkbLineString);
    addField(layer, "NAME", OFTString, 24);
    addField(layer, "ORDER", OFTInteger, 2);
    addField(layer, "LENGTH_KM", OFTReal, 10, 3);
    // Indexed by river, so it must have as many names as riverCourses has starts.
    const std::array<const char*, 3> names{"La Sorgue", "Le Doubs clair", "Ruisseau des Prés"};
    for (size_t r = 0; r < rivers.size(); ++r) {
        OGRLineString line;
        for (const Point& p : rivers[r])
            line.addPoint(p.x, p.y);
        OGRFeature feature(layer->GetLayerDefn());
        feature.SetField("NAME", names[r]);
        // Gives 1, 3 and 1 for the three rivers.
        feature.SetField("ORDER", static_cast<int>(r == 1 ? 3 : 1 + r % 2));
        // Rounds to whole metres before dividing, which gives kilometres with three decimals:
        // 12345.6 m becomes 12.346.
        feature.SetField("LENGTH_KM", std::round(line.get_Length()) / 1000.0);
        feature.SetGeometry(&line);
        if (layer->CreateFeature(&feature) != OGRERR_NONE)
            fail("cannot write a river");
    }
    // Closing writes out what GDAL still holds; without it the files could be incomplete.
    GDALClose(ds);
}

void writeParcels(GDALDriver* driver, const std::filesystem::path& dir, Random& random,
                  const std::vector<std::vector<Point>>& rivers) {
    // Grid corners jittered once, so that neighbouring parcels share their edges.
    std::vector<Point> corners;
    for (int j = 0; j <= kRows; ++j) {
        for (int i = 0; i <= kColumns; ++i) {
            // Corners on the outer edge stay in place, so the area keeps straight sides. The
            // others move up to 150 m each way, which leaves neighbours on a 500 m grid at least
            // 200 m apart and keeps the cells from folding over.
            bool border = i == 0 || j == 0 || i == kColumns || j == kRows;
            double jitter = border ? 0.0 : kCell * 0.3;
            // Values in braces are evaluated from left to right, so x is drawn before y. Function
            // arguments would not promise that order, and the output could change with the
            // compiler.
            corners.push_back({kOriginX + i * kCell + random.uniform(-jitter, jitter),
                               kOriginY + j * kCell + random.uniform(-jitter, jitter)});
        }
    }
    // Corners lie row by row, kColumns + 1 to a row: corner(2, 1) is index 27.
    auto corner = [&](int i, int j) { return corners[static_cast<size_t>(j * (kColumns + 1) + i)]; };

    OGRMultiLineString riverLines;
    for (const auto& course : rivers) {
        OGRLineString line;
        for (const Point& p : course)
            line.addPoint(p.x, p.y);
        // One geometry for the three rivers, so that a single Distance call gives the nearest.
        riverLines.addGeometry(&line);
    }

    GDALDataset* ds = createShapefile(driver, dir / "parcels.shp");
    OGRLayer* layer = createLayer(ds, "parcels", wkbPolygon);
    addField(layer, "ID", OFTInteger, 6);
    addField(layer, "NAME", OFTString, 32);
    addField(layer, "ZONE", OFTInteger, 2);         // small integer, 1 to 9
    addField(layer, "POP", OFTInteger, 7);          // integer, some missing
    addField(layer, "AREA_HA", OFTReal, 12, 3);     // double
    addField(layer, "DENSITY", OFTReal, 14, 4);     // double, missing where POP is
    addField(layer, "ALTITUDE", OFTReal, 9, 2);     // double, a few below sea level
    addField(layer, "DIST_RIVER", OFTReal, 10, 1);  // metres to the nearest river

    int id = 0;
    for (int j = 0; j < kRows; ++j) {
        for (int i = 0; i < kColumns; ++i) {
            OGRLinearRing ring;
            // Goes north, east, south and back to the first corner: clockwise, as a shapefile
            // wants outer rings, and closed by repeating that corner.
            for (Point p :
                 {corner(i, j), corner(i, j + 1), corner(i + 1, j + 1), corner(i + 1, j), corner(i, j)}) {
                ring.addPoint(p.x, p.y);
            }
            OGRPolygon polygon;
            polygon.addRing(&ring);

            OGRFeature feature(layer->GetLayerDefn());
            feature.SetField("ID", ++id);
            // From here on the order and number of draws are part of the output: a draw added or
            // removed changes the parcels that follow.
            feature.SetField("NAME", placeName(random).c_str());
            // Zones follow the distance from the town at the south-west corner.
            double townDistance = std::hypot(i - 3.0, j - 4.0);
            // The distance is in cells, and a zone is three cells deep: at i = 9, j = 12 it is 10,
            // which gives zone 4. The farthest parcel is 25 cells away and gets zone 9.
            feature.SetField("ZONE", std::clamp(1 + static_cast<int>(townDistance / 3.0), 1, 9));
            double areaHa = polygon.get_Area() / 10000.0;
            feature.SetField("AREA_HA", std::round(areaHa * 1000.0) / 1000.0);
            // About 4 parcels in 100 skip this block, and both fields stay unset, which is how
            // they come out as missing values.
            if (!random.chance(0.04)) {
                double perHa = 180.0 * std::exp(-townDistance / 5.0) * random.uniform(0.3, 1.7);
                int pop = static_cast<int>(std::round(perHa * areaHa));
                feature.SetField("POP", pop);
                // Computed from the rounded POP and the unrounded area, so it can differ slightly
                // from POP / AREA_HA as stored.
                feature.SetField("DENSITY", std::round(pop / areaHa * 10000.0) / 10000.0);
            }
            double altitude = 40.0 + 35.0 * i + 12.0 * j * std::sin(i / 4.0) + random.uniform(-25.0, 25.0);
            // Replaces the altitude of six parcels. Their first draw above is already spent, and
            // this is one more.
            if (i < 2 && j < 3)
                altitude = random.uniform(-3.0, 2.0);  // a polder in the corner
            feature.SetField("ALTITUDE", std::round(altitude * 100.0) / 100.0);
            OGRPoint centroid;
            polygon.Centroid(&centroid);
            feature.SetField("DIST_RIVER", std::round(centroid.Distance(&riverLines) * 10.0) / 10.0);
            feature.SetGeometry(&polygon);
            if (layer->CreateFeature(&feature) != OGRERR_NONE)
                fail("cannot write a parcel");
        }
    }
    // As for the rivers, the files are complete only after this.
    GDALClose(ds);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: demodata OUTDIR\n");
        return 2;
    }
    std::filesystem::path dir(argv[1]);
    std::error_code error;
    // A directory that is already there is not an error.
    std::filesystem::create_directories(dir, error);
    if (error)
        fail("cannot create " + dir.string() + ": " + error.message());

    // Must come before the lookup, which finds only registered drivers.
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
    if (!driver)
        fail("GDAL has no shapefile driver");

    Random random(kSeed);
    // The courses use the first draws of the seed and the parcels the rest; writeRivers draws
    // nothing. Both layers get the same courses, so DIST_RIVER agrees with the rivers as written.
    auto rivers = riverCourses(random);
    writeRivers(driver, dir, rivers);
    writeParcels(driver, dir, random, rivers);
    return 0;
}
