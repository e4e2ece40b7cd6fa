/*
 * Creates a push button on `parent` at a fixed geometry, with the given object name, caption and
 * font, and recolours its face only when a valid colour is passed.
 */
#include "ui/common/buttons.h"

#include <QPushButton>

namespace tintwise {

QPushButton *makeButton(QWidget *parent,
                        const QString &name,
                        const QRect &geometry,
                        const QString &caption,
                        const QFont &font,
                        const QColor &face)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setFont(font);
    // Without auto-default, focusing this button does not make it the one Enter presses.
    button->setAutoDefault(false);
    // An invalid colour leaves the inherited button face unchanged.
    if (face.isValid()) {
        QPalette pal = button->palette();
        pal.setColor(QPalette::Button, face);
        button->setPalette(pal);
    }
    return button;
}

} // namespace tintwise
