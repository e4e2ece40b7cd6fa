#include "ui/common/cursors.h"

#include <QGuiApplication>
#include <QPixmap>

namespace tintwise {
namespace {

// Hotspots of the two hand images: the tip of the index finger.
constexpr int kHand16HotX = 10;
constexpr int kHand16HotY = 0;
constexpr int kHand2HotX = 10;
constexpr int kHand2HotY = 1;

} // namespace

QImage handImage(Cursor which, int scale)
{
    // The 16-colour hand uses only the sixteen colours of the classic palette, the other only black and white.
    QImage image =
        QImage(which == Cursor::Hand2 ? QStringLiteral(":/assets/hand2.png") : QStringLiteral(":/assets/hand16.png"))
            .convertToFormat(QImage::Format_ARGB32);
    // Larger screens get the same pixels, each drawn as a square of `scale` pixels: no blurred edges.
    if (scale > 1)
        image = image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return image;
}

QCursor handCursor(Cursor which)
{
    const int scale = qGuiApp && qGuiApp->devicePixelRatio() > 1.5 ? 2 : 1;
    QPixmap pixmap = QPixmap::fromImage(handImage(which, scale));
    pixmap.setDevicePixelRatio(scale);
    // Hotspots sit on the tip of the index finger. The X11 platform hands the picture and the hot spot to the
    // server as they are, in device pixels, so there the hot spot is scaled with the picture.
    const int hotScale = QGuiApplication::platformName() == QLatin1String("xcb") ? scale : 1;
    if (which == Cursor::Hand2)
        return QCursor(pixmap, kHand2HotX * hotScale, kHand2HotY * hotScale);
    return QCursor(pixmap, kHand16HotX * hotScale, kHand16HotY * hotScale);
}

} // namespace tintwise
