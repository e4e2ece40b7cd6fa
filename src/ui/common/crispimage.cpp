/*
 * Scales a design picture to a square of `size` pixels without blending colours. Each result row
 * and column is mapped to the span of design pixels it covers, and the pixel in the middle of that
 * span is taken. When a span holds more than one design pixel and any of them has the top-left
 * pixel's colour, that colour is used instead. Rows whose span matches the row before are copied
 * rather than worked out again. ownPicture reads a PNG with format detection switched off.
 */
#include "ui/common/crispimage.h"

#include <QImageReader>

#include <algorithm>
#include <vector>

namespace tintwise {
namespace {

/// The design pixels [first, last] along one axis that result pixel `i` of `size` covers.
std::pair<int, int> covered(int i, int size, int designLength)
{
    // The qint64 products keep large sizes from overflowing. For i=1, size=3 and length 8, first
    // is 8/3=2 and last is 16/3-1=4, giving [2,4]. When enlarging, with i=0, size=32 and length
    // 16, the end works out to -1, and qMax lifts it back to first, giving [0,0].
    const int first = int(qint64(i) * designLength / size);
    return {first, qMax(first, int(qint64(i + 1) * designLength / size) - 1)};
}

} // namespace

QImage crispScaled(const QImage &design, int size)
{
    if (design.isNull() || size <= 0)
        return {};
    // In ARGB32 every pixel is one QRgb, so rows can be read and compared as plain arrays.
    const QImage in = design.convertToFormat(QImage::Format_ARGB32);
    const auto *bits = reinterpret_cast<const QRgb *>(in.constBits());
    // The stride is counted in pixels, from bytesPerLine, so any padding at the end of a row is
    // skipped.
    const auto row = [bits, stride = in.bytesPerLine() / 4](int y) { return bits + y * stride; };
    const QRgb line = row(0)[0];
    std::vector<std::pair<int, int>> columns(size);
    for (int x = 0; x < size; ++x)
        columns[x] = covered(x, size, in.width());
    QImage out(size, size, QImage::Format_ARGB32);
    std::pair<int, int> previous{-1, -1};
    for (int y = 0; y < size; ++y) {
        const auto rows = covered(y, size, in.height());
        auto *target = reinterpret_cast<QRgb *>(out.scanLine(y));
        // previous starts at {-1,-1}, so the first row is always worked out.
        if (rows == previous) {
            std::copy_n(target - out.bytesPerLine() / 4, size, target); // a repeated row
            continue;
        }
        previous = rows;
        const auto [top, bottom] = rows;
        const QRgb *middle = row((top + bottom) / 2);
        for (int x = 0; x < size; ++x) {
            const auto [left, right] = columns[x];
            QRgb pixel = middle[(left + right) / 2];
            const bool several = bottom > top || right > left;
            // The scan stops as soon as the pixel already has the line colour.
            for (int sy = top; several && sy <= bottom && pixel != line; ++sy)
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
