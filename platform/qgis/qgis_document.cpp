// The document and its events.
#include "platform/qgis/qgis_document.h"

#include <qgsproject.h>

namespace fz::qgis {

QgisDocument::QgisDocument(QgsProject& project) : m_map(std::make_shared<QgisMap>(project)) {
    m_signals.setObjectName(QStringLiteral("Sarvik_fuzzy document events"));
    QObject::connect(&project, &QgsProject::readProject, &m_signals,
                     [this] { m_sinks.fire(&host::DocumentEvents::OpenDocument); });
    QObject::connect(&project, &QgsProject::cleared, &m_signals,
                     [this] { m_sinks.fire(&host::DocumentEvents::CloseDocument); });
}

void QgisDocument::newProjectCreated() {
    m_sinks.fire(&host::DocumentEvents::NewDocument);
}

}  // namespace fz::qgis
