#include "ui/common/crispimage.h"

namespace tintwise {
namespace {

/// The design pixels [first, last] along one axis that result pixel `i` of `size` covers.
std::pair<int, int> covered(int i, int size, int designLength)
{
    const int first = int(qint64(i) * designLength / size);
    return {first, qMax(first, int(qint64(i + 1) * designLength / size) - 1)};
}

} // namespace

QImage crispScaled(const QImage &design, int size)
{
    if (design.isNull() || size <= 0)
        return {};
    const QImage in = design.convertToFormat(QImage::Format_ARGB32);
    // The lines between the cells are drawn in the corner's colour: where a pixel of the result covers some
    // of one, it shows the line, so no line goes missing at a small size.
    const QRgb line = in.pixel(0, 0);
    QImage out(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        const auto [top, bottom] = covered(y, size, in.height());
        for (int x = 0; x < size; ++x) {
            const auto [left, right] = covered(x, size, in.width());
            QRgb pixel = in.pixel((left + right) / 2, (top + bottom) / 2);
            for (int sy = top; sy <= bottom && pixel != line; ++sy)
                for (int sx = left; sx <= right; ++sx)
                    if (in.pixel(sx, sy) == line) {
                        pixel = line;
                        break;
                    }
            out.setPixel(x, y, pixel);
        }
    }
    return out;
}

} // namespace tintwise
