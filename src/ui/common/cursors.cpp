#include "ui/common/cursors.h"

#include "ui/common/crispimage.h"
#include "ui/common/windowsetup.h"

namespace tintwise {

QImage handImage(Cursor which, int scale)
{
    // The 16-colour hand uses only the sixteen colours of the classic palette, the other only black and white.
    const QImage image = ownPicture(which == Cursor::Hand2 ? QStringLiteral(":/assets/hand2.png")
                                                           : QStringLiteral(":/assets/hand16.png"))
                             .convertToFormat(QImage::Format_ARGB32);
    // Larger screens get the same pixels, each drawn as a square of `scale` pixels: no blurred edges.
    return image.scaled(image.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QCursor handCursor(Cursor which)
{
    const int scale = qGuiApp && qGuiApp->devicePixelRatio() > 1.5 ? 2 : 1;
    const QByteArray name = "tintwiseCursor" + QByteArray::number(int(which) * 10 + scale);
    return heldByApplication<QCursor>(name.constData(), [which, scale] {
        QPixmap pixmap = QPixmap::fromImage(handImage(which, scale));
        pixmap.setDevicePixelRatio(scale);
        // The hot spot sits on the tip of the index finger. The X11 platform hands the picture and the hot spot
        // to the server as they are, in device pixels, so there the hot spot is scaled with the picture.
        const int hotScale = QGuiApplication::platformName() == QLatin1String("xcb") ? scale : 1;
        const QPoint hot = which == Cursor::Hand2 ? QPoint(10, 1) : QPoint(10, 0);
        return QCursor(pixmap, hot.x() * hotScale, hot.y() * hotScale);
    });
}

} // namespace tintwise
