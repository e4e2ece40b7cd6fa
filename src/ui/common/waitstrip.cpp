#include "ui/common/waitstrip.h"

#include "effects.h"
#include "ui/common/fonts.h"
#include "ui/common/labels.h"
#include "ui/common/palette.h"
#include "ui/common/picturebox.h"
#include "ui/common/units.h"

#include <QPointer>

namespace tintwise {

WaitStrip buildWaitStrip(QWidget *container, const QRect &geometry)
{
    WaitStrip strip;
    strip.picMessage = new PictureBox(container, QStringLiteral("picMessage"), geometry,
                                      container->palette().color(QPalette::Base), true);
    // Positions inside a bordered picture box count from inside its border.
    const QPoint inside(1, 1);
    const QLabel *pi = makeLabel(strip.picMessage, QStringLiteral("pi"), twips(120, 120, 1545, 270).translated(inside),
                                 QStringLiteral("Please Wait"), {verdana(12, true), kWaitRed});
    strip.picMessage->setAccessibleName(pi->text());
    strip.picMessage->setAccessibleRole(QAccessible::Notification);
    // Each mark lies in front of the one before, as the design lists shp4 first.
    for (int i = 0; i < 4; ++i) {
        strip.marks[i] = new Shape(strip.picMessage, QStringLiteral("shp%1").arg(i + 1),
                                   twips(1800 + 320 * i, 240, 135, 135).translated(inside), kWaitRed);
        strip.marks[i]->hide();
    }
    strip.picMessage->hide();
    return strip;
}

bool playWaitAnimation(Effects &effects,
                       QWidget *panel,
                       WaitStrip strip,
                       const std::function<void()> &bringToFront,
                       const std::function<bool()> &carryOn)
{
    // The strip lies inside the panel, so while the panel lives its controls do too.
    const QPointer<QWidget> alive(panel);

    for (Shape *mark : strip.marks)
        mark->hide();
    panel->show();
    if (bringToFront)
        bringToFront();
    strip.picMessage->show();
    // Screen readers say "Please Wait": on some desktops the strip's coming up as a notification is
    // announced, on others only an alert is.
    QAccessibleEvent alert(strip.picMessage, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    for (Shape *mark : strip.marks) {
        mark->show();
        effects.pause(1);
        if (!alive || (carryOn && !carryOn()))
            return false;
    }
    strip.picMessage->hide();
    panel->hide();
    return true;
}

} // namespace tintwise
