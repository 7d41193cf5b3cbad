// Readable failure messages for the Qt values the resources' tests compare.
#pragma once

#include <QRect>
#include <QSize>

#include <ostream>

inline void PrintTo(const QRect& rect, std::ostream* os) {
    *os << "(" << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height() << ")";
}

inline void PrintTo(const QSize& size, std::ostream* os) {
    *os << size.width() << " x " << size.height();
}
