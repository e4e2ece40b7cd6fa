#pragma once

#include <QRect>

#include <cmath>

namespace tintwise {

/// Layout unit of the design: 15 twips to one logical pixel, rounded to the nearest pixel.
inline QSize twipsSize(int width, int height)
{
    return QSize(int(std::lround(width / 15.0)), int(std::lround(height / 15.0)));
}

inline QRect twips(int left, int top, int width, int height)
{
    const QSize origin = twipsSize(left, top);
    return QRect(QPoint(origin.width(), origin.height()), twipsSize(width, height));
}

} // namespace tintwise
