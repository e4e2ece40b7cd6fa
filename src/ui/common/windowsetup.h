#pragma once

#include <QGuiApplication>
#include <QIcon>

class QWidget;

namespace tintwise {

/// Fixed size, a close button, no minimize or maximize button.
inline Qt::WindowFlags fixedWindowFlags()
{
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

QIcon applicationIcon();

/// Tab goes through `chain` in its order.
void setTabChain(const QList<QWidget *> &chain);

/// A picture or cursor drawn once and shared by every window, as each new one is drawn and sent to the display
/// again. Held by the application object, so that it goes before the display does.
template <typename T, typename Make> T heldByApplication(const char *name, Make make)
{
    if (qGuiApp && qGuiApp->property(name).isValid())
        return qGuiApp->property(name).template value<T>();
    const T made = make();
    if (qGuiApp)
        qGuiApp->setProperty(name, QVariant::fromValue(made));
    return made;
}

/// Where a window of `size` goes in a screen's `available` area: in the middle, but never above or left of it,
/// so its title bar and menu bar stay on screen. A window larger than the area starts at its top-left corner.
QPoint placementOnScreen(QSize size, const QRect &available);

/// Places a fixed-size window on its screen's available area by placementOnScreen.
void centreOnScreen(QWidget *window);

} // namespace tintwise
