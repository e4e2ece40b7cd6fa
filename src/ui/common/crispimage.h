#pragma once

#include <QImage>

namespace tintwise {

/// The sizes the desktop's icon theme asks an application icon in, in pixels.
inline const QList<int> kIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

/// `design` drawn `size` pixels square in its own colours only, with no blurred edges: larger, each pixel is
/// repeated (exactly doubled at twice the size); smaller, each pixel of the result takes one of the pixels it
/// covers, the colour of the design's corner (its lines) where that is among them, so no line goes missing.
/// A null design or a size below 1 gives a null image.
QImage crispScaled(const QImage &design, int size);

/// One of the program's own PNG pictures, read by Qt's built-in reader: asked to guess, Qt would load every
/// image plugin to ask which one reads PNG.
QImage ownPicture(const QString &path);

} // namespace tintwise
