// Texts between the component (UTF-8 inside) and Qt.
#pragma once

#include <QString>
#include <string>

namespace fz::qgis {

inline QString toQString(const std::string& text) {
    return QString::fromStdString(text);
}

inline std::string toUtf8(const QString& text) {
    return text.toStdString();
}

}  // namespace fz::qgis
