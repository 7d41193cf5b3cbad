// The sweep against our GIS host and a shapefile that GDAL wrote: a record whose attribute is not
// in the table goes, the others stay back to back.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gis/gis_application.h"
#include "tests/metadata/metadata_fixture.h"
#include "tests/platform/gis/gis_fixture.h"

namespace fz::test {
namespace {

class FzyShapefile : public MetadataTest {};

TEST_F(FzyShapefile, SweepKeepsTheRecordsOfTheTablesAttributes) {
    writeShapefile({dir(),
                    "communes",
                    wkbPolygon,
                    {{"FZY_A", OFTReal, 24, 15}, {"FZY_Été", OFTReal, 24, 15}},
                    {{Cell(0.5), Cell(1.0)}},
                    {"ENCODING=CP1252"}});
    auto gis = std::make_shared<gis::GisApplication>();
    auto layer = gis->newFeatureLayer();
    layer->setFeatureClass(
        gis->newShapefileWorkspaceFactory()->openFromFile(dir())->openFeatureClass("communes"));
    com::query<host::Layer>(layer)->setName("communes");
    gis->document()->focusMap()->addLayer(com::query<host::Layer>(layer));
    context.HostApplication = gis;

    const std::string first = criterionRecord({.attributeName = "FZY_A"});
    const std::string gone = criterionRecord({.attributeName = "FZY_B"});
    const std::string accented = criterionRecord({.attributeName = "FZY_\xC9t\xE9"});
    writeBytes(fzyPath("communes"), fzyHeader(0, 3, 0) + first + gone + accented);

    LayerLocation communes = location("communes.shp");
    fzy_io_open(context, communes);
    fzy_io_valid(context, communes);
    fzy_io_close(context);
    EXPECT_EQ(readBytes(fzyPath("communes")), fzyHeader(0, 2, 0) + first + accented);
    for (const std::string& name : entries())
        EXPECT_EQ(name.find(".fz-"), name.find(".fz-lock")) << name;  // no temporary left
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
}

}  // namespace
}  // namespace fz::test
