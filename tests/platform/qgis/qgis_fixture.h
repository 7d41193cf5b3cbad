// Projects for the tests of the host over QGIS: real shapefiles written by GDAL, opened as QGIS
// vector layers in a real project and layer tree.
#pragma once

#include <qgslayertree.h>
#include <qgsproject.h>
#include <qgsvectorlayer.h>

#include <memory>
#include <string>

#include "platform/qgis/qgis_application.h"
#include "tests/platform/gis/gis_fixture.h"
#include "tests/support/temp_dir.h"

namespace fz::test {

class QgisProjectFixture {
  public:
    // A polygon shapefile with an integer ID and a real POP, one square per value (nullopt: missing).
    std::string parcels(const std::string& name, const std::vector<std::optional<double>>& pop = {1, 2, 3});
    // The vector layer of source (a shapefile path or any source the provider reads), added to the
    // project under name, at the end of group (the tree's root when none).
    QgsVectorLayer& addLayer(const std::string& source, const std::string& name,
                             QgsLayerTreeGroup* group = nullptr, const char* provider = "ogr");

    TempDir dir;
    QgsProject project;
    std::shared_ptr<qgis::QgisApplication> app = std::make_shared<qgis::QgisApplication>(project, nullptr);
};

}  // namespace fz::test
