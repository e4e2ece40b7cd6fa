#include "ui/common/crispimage.h"

#include <QImageReader>

#include <algorithm>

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
    const auto *bits = reinterpret_cast<const QRgb *>(in.constBits());
    const auto row = [bits, stride = in.bytesPerLine() / 4](int y) { return bits + y * stride; };
    // The lines between the cells are drawn in the corner's colour: where a pixel of the result covers some
    // of one, it shows the line, so no line goes missing at a small size.
    const QRgb line = row(0)[0];
    QList<std::pair<int, int>> columns;
    for (int x = 0; x < size; ++x)
        columns << covered(x, size, in.width());
    QImage out(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y) {
        const auto [top, bottom] = covered(y, size, in.height());
        auto *target = reinterpret_cast<QRgb *>(out.bits() + y * out.bytesPerLine());
        if (y > 0 && covered(y - 1, size, in.height()) == std::pair(top, bottom)) {
            std::copy_n(target - out.bytesPerLine() / 4, size, target); // a repeated row
            continue;
        }
        for (int x = 0; x < size; ++x) {
            const auto [left, right] = columns[x];
            QRgb pixel = row((top + bottom) / 2)[(left + right) / 2];
            for (int sy = top; sy <= bottom && pixel != line; ++sy)
                if (std::find(row(sy) + left, row(sy) + right + 1, line) != row(sy) + right + 1)
                    pixel = line;
            target[x] = pixel;
        }
    }
    return out;
}

QImage ownPicture(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace tintwise
