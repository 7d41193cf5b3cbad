// The application object.
#include "platform/gis/gis_application.h"

#include <strings.h>

#include "platform/gis/feature_layer.h"
#include "platform/gis/field_calculator.h"
#include "platform/gis/gis_data_statistics.h"
#include "platform/gis/host_error.h"
#include "platform/gis/shapefile_workspace.h"

namespace fz::gis {

GisApplication::GisApplication()
    : m_document(std::make_shared<MapDocument>()),
      m_statusBar(std::make_shared<GisStatusBar>()),
      m_editor(std::make_shared<GisEditor>()) {}

std::shared_ptr<com::Unknown> GisApplication::findExtension(const std::string& id) {
    if (strcasecmp(id.c_str(), host::Editor::extensionId) == 0)
        return m_editor;
    return nullptr;
}

std::shared_ptr<host::FieldCalculator> GisApplication::newFieldCalculator() {
    return std::make_shared<FieldCalculator>();
}

std::shared_ptr<host::DataStatistics> GisApplication::newDataStatistics() {
    return std::make_shared<GisDataStatistics>();
}

std::shared_ptr<host::ShapefileWorkspaceFactory> GisApplication::newShapefileWorkspaceFactory() {
    return std::make_shared<GisShapefileWorkspaceFactory>();
}

std::shared_ptr<host::FeatureLayer> GisApplication::newFeatureLayer() {
    return std::make_shared<GisFeatureLayer>();
}

}  // namespace fz::gis
