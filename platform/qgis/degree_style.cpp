// The degree style.
#include "platform/qgis/degree_style.h"

#include <qgscolorramp.h>
#include <qgsexpression.h>
#include <qgsgraduatedsymbolrenderer.h>
#include <qgssymbol.h>
#include <qgsvectorlayer.h>

#include <QLocale>

namespace fz::qgis {

namespace {

// Degrees are drawn clamped to 0..1 (a slope's end may round just past them); a missing one
// becomes this value, which only the grey class holds.
constexpr double kNoDegree = -1;

QgsSymbol* symbolFor(const QgsVectorLayer& layer, const QColor& colour) {
    QgsSymbol* symbol = QgsSymbol::defaultSymbol(layer.geometryType());
    symbol->setColor(colour);
    return symbol;
}

}  // namespace

std::unique_ptr<QgsGraduatedSymbolRenderer> degreeRenderer(const QgsVectorLayer& layer,
                                                           const QString& attribute) {
    const QString expression = QStringLiteral("coalesce(clamp(0, %1, 1), %2)")
                                   .arg(QgsExpression::quotedColumnRef(attribute))
                                   .arg(kNoDegree);
    auto renderer = std::make_unique<QgsGraduatedSymbolRenderer>(expression);
    auto* ramp = new QgsColorBrewerColorRamp(QStringLiteral("YlGn"), kDegreeClasses);
    const QLocale locale;
    for (int i = 0; i < kDegreeClasses; ++i) {
        const double lower = static_cast<double>(i) / kDegreeClasses,
                     upper = static_cast<double>(i + 1) / kDegreeClasses;
        const QString label = locale.toString(lower) + QStringLiteral(" – ") + locale.toString(upper);
        renderer->addClass(
            QgsRendererRange(lower, upper, symbolFor(layer, ramp->color(ramp->value(i))), label));
    }
    renderer->addClass(QgsRendererRange(kNoDegree, kNoDegree, symbolFor(layer, QColor(160, 160, 160)),
                                        QStringLiteral("NULL")));
    renderer->setSourceColorRamp(ramp);
    return renderer;
}

void styleByDegree(QgsVectorLayer& layer, const QString& attribute) {
    layer.setRenderer(degreeRenderer(layer, attribute).release());
    layer.emitStyleChanged();
    layer.triggerRepaint();
}

QStringList numericAttributes(const QgsVectorLayer& layer) {
    QStringList names;
    const QgsFields fields = layer.fields();
    for (const QgsField& field : fields)
        if (field.isNumeric())
            names << field.name();
    return names;
}

int proposedDegreeAttribute(const QStringList& attributes) {
    for (int i = static_cast<int>(attributes.size()) - 1; i >= 0; --i)
        if (attributes[i].startsWith(QLatin1String("FZY_")))
            return i;
    return static_cast<int>(attributes.size()) - 1;
}

}  // namespace fz::qgis
