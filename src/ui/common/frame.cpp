/*
 * Draws a panel by hand: first the background, then an optional flat or etched border whose top
 * edge runs through the middle of the caption, then the caption over a gap cut in that line.
 * setCovered lets a panel hidden behind another drop out of the tab order. It saves each focusable
 * child's focus policy, switches it to NoFocus, and puts the saved policies back when the panel is
 * uncovered.
 */
#include "ui/common/frame.h"

#include "ui/common/accessibility.h"
#include "ui/common/classicstyle.h"
#include "ui/common/labels.h"
#include "ui/common/palette.h"

#include <QAccessible>
#include <QPainter>

namespace tintwise {

Frame::Frame(QWidget *parent,
             const QString &name,
             const QRect &geometry,
             const QColor &background,
             Border border,
             const QString &caption)
    : QFrame(parent)
    , m_background(background)
    , m_border(border)
    , m_caption(caption)
    , m_captionFont(font())
    , m_captionColour(palette().color(QPalette::ButtonText))
{
    installHandDrawnAccessibility();
    setObjectName(name);
    setGeometry(geometry);
    // Children that do not paint themselves show the panel's colour.
    QPalette pal = palette();
    // The Window colour also serves children that leave their background to the palette.
    pal.setColor(QPalette::Window, background);
    setPalette(pal);
    // It fills all of itself: the panels it covers are not painted under it, each time a mark of the wait comes up.
    setAttribute(Qt::WA_OpaquePaintEvent, background.alpha() == 255);
}

void Frame::setCovered(bool covered)
{
    // Acting only on a real change means the saved policies are recorded once per cover, and the
    // screen-reader event goes out once per change.
    if (covered == m_covered)
        return;
    m_covered = covered;
    if (covered) {
        // findChildren searches nested children too, so controls inside inner panels also leave
        // the tab order.
        for (QWidget *control : findChildren<QWidget *>()) {
            // Controls that already had NoFocus are not recorded, so uncovering leaves them as
            // they were.
            if (control->focusPolicy() == Qt::NoFocus)
                continue;
            m_focusPolicies.append({control, control->focusPolicy()});
            control->setFocusPolicy(Qt::NoFocus);
        }
    } else {
        // The QPointer turns null for a control destroyed while the panel was covered, and such
        // controls are skipped.
        for (const auto &[control, policy] : std::as_const(m_focusPolicies))
            if (control)
                control->setFocusPolicy(policy);
        m_focusPolicies.clear();
    }
    QAccessible::State changed;
    // Only the invisible flag is marked as changed; screen readers then ask the panel for its new
    // state.
    changed.invisible = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void Frame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    if (m_border == Border::None)
        return;

    const QFontMetrics metrics(m_captionFont);
    // Without a caption the border starts at the top edge. With one, it is lowered by half the
    // caption height so the line passes through the text.
    const int lineY = m_caption.isEmpty() ? 0 : metrics.height() / 2;
    const QRect outer = rect().adjusted(0, lineY, 0, 0);
    if (m_border == Border::Flat) {
        const QColor line = palette().color(QPalette::WindowText);
        drawEdges(&painter, outer, line, line);
    } else {
        // The etched line is a grey rectangle one pixel short at the bottom right, with a white
        // one offset one pixel down and right.
        drawEdges(&painter, outer.adjusted(0, 0, -1, -1), kShadowGrey, kShadowGrey);
        drawEdges(&painter, outer.adjusted(1, 1, 0, 0), kWhite, kWhite);
    }
    if (m_caption.isEmpty())
        return;
    const QString text = labelText(m_caption);
    // The caption sits 8 pixels in from the left. The extra 4 pixels of width, with centred text,
    // leave 2 pixels of background on each side.
    const QRect textRect(8, 0, metrics.horizontalAdvance(text) + 4, metrics.height());
    // Filling with the background cuts the gap in the border line that the caption sits in.
    painter.fillRect(textRect, m_background);
    painter.setFont(m_captionFont);
    painter.setPen(m_captionColour);
    painter.drawText(textRect, Qt::AlignCenter, text);
}

} // namespace tintwise
