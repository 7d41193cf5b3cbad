// "Style by degree": a layer drawn by one of its degree attributes, so that a user sees the
// criterion on the map. Five classes from 0 to 1 in a sequential colour ramp, the features without
// a degree in grey, each with its legend entry.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QgsGraduatedSymbolRenderer;
class QgsVectorLayer;

namespace fz::qgis {

inline constexpr int kDegreeClasses = 5;

std::unique_ptr<QgsGraduatedSymbolRenderer> degreeRenderer(const QgsVectorLayer& layer,
                                                           const QString& attribute);
// Gives the layer that renderer and redraws it.
void styleByDegree(QgsVectorLayer& layer, const QString& attribute);

// The numeric attributes of the layer, in table order: the ones a degree can be read from.
QStringList numericAttributes(const QgsVectorLayer& layer);
// The one to propose among them: the last computed by the component ("FZY_..."), else the last;
// -1 when there is none.
int proposedDegreeAttribute(const QStringList& attributes);

}  // namespace fz::qgis
