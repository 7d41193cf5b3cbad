// The application object over QGIS.
#include "platform/qgis/qgis_application.h"

#include <strings.h>

#include "platform/gis/field_calculator.h"
#include "platform/gis/gis_data_statistics.h"
#include "platform/gis/gis_editor.h"
#include "platform/gis/shapefile_workspace.h"
#include "platform/qgis/qgis_layers.h"

namespace fz::qgis {

QgisApplication::QgisApplication(QgsProject& project, QgsStatusBar* statusBar)
    : m_document(std::make_shared<QgisDocument>(project)),
      m_statusBar(std::make_shared<QgisStatusBar>(statusBar)),
      m_editor(std::make_shared<QgisEditor>(project)) {}

std::shared_ptr<com::Unknown> QgisApplication::findExtension(const std::string& id) {
    if (strcasecmp(id.c_str(), host::Editor::extensionId) == 0)
        return m_editor;
    return nullptr;
}

std::shared_ptr<host::FieldCalculator> QgisApplication::newFieldCalculator() {
    return std::make_shared<gis::FieldCalculator>();
}

std::shared_ptr<host::DataStatistics> QgisApplication::newDataStatistics() {
    return std::make_shared<gis::GisDataStatistics>();
}

std::shared_ptr<host::ShapefileWorkspaceFactory> QgisApplication::newShapefileWorkspaceFactory() {
    return std::make_shared<gis::GisShapefileWorkspaceFactory>();
}

std::shared_ptr<host::FeatureLayer> QgisApplication::newFeatureLayer() {
    return std::make_shared<QgisFeatureLayer>();
}

}  // namespace fz::qgis
