/*
 * Writes small parcel shapefiles into the test's temporary folder and opens sources as layers of
 * its project; the path that parcels returns is what addLayer takes as its source.
 */
#include "tests/platform/qgis/qgis_fixture.h"

#include <gtest/gtest.h>

namespace fz::test {

std::string QgisProjectFixture::parcels(const std::string& name,
                                        const std::vector<std::optional<double>>& pop) {
    ShapefileLayout layout{
        dir.path().string(), name, wkbPolygon, {{"ID", OFTInteger, 9}, {"POP", OFTReal, 24, 15}}, {}, {}};
    // Incremented before use, so the IDs run from 1 in the order of the values.
    int64_t id = 0;
    for (const auto& value : pop)
        layout.rows.push_back({Cell(++id), value ? Cell(*value) : Cell()});
    return writeShapefile(layout);
}

QgsVectorLayer& QgisProjectFixture::addLayer(const std::string& source, const std::string& name,
                                             QgsLayerTreeGroup* group, const char* provider) {
    auto* layer = new QgsVectorLayer(QString::fromStdString(source), QString::fromStdString(name),
                                     QString::fromLatin1(provider));
    EXPECT_TRUE(layer->isValid()) << source;
    // false keeps the project from placing the layer in the tree itself; the next line does so, in
    // the wanted group. The project owns the layer from here on.
    project.addMapLayer(layer, false);
    (group ? group : project.layerTreeRoot())->addLayer(layer);
    return *layer;
}

}  // namespace fz::test
