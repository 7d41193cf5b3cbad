// The edit state.
#include "platform/qgis/qgis_editor.h"

#include <qgsproject.h>
#include <qgsvectorlayer.h>

namespace fz::qgis {

QgisEditor::QgisEditor(QgsProject& project) : m_project(&project) {}

int32_t QgisEditor::editState() {
    if (m_project) {
        const auto layers = m_project->layers<QgsVectorLayer*>();
        for (const QgsVectorLayer* layer : layers)
            if (layer->isEditable())
                return StateEditing;
    }
    return StateNotEditing;
}

}  // namespace fz::qgis
