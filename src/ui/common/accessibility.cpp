#include "ui/common/accessibility.h"

#include "ui/common/frame.h"
#include "ui/common/labels.h"
#include "ui/common/picturebox.h"

#include <QAccessibleWidget>

namespace tintwise {
namespace {

/// A label's text as a screen reader should say it: one run of spaces, and "&" in words.
QString spokenText(const QString &text)
{
    return QString(text).replace(QLatin1Char('&'), QStringLiteral(" and ")).simplified();
}

/// Screen readers' view of the controls that are drawn by hand: the toolkit knows a label and a plain widget, not
/// a link or a colour patch that can be chosen. A panel inside a window is a group, not a window of its own: the
/// toolkit would call a frame a frame, the role of a top-level window, and screen readers then drop the focus events
/// inside it and stop their review at its edge. A covered panel is not showing, so a review skips all it holds.
class HandDrawnAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::Role role() const override
    {
        if (qobject_cast<const LinkLabel *>(widget()))
            return QAccessible::Link;
        if (auto *box = qobject_cast<const PictureBox *>(widget()))
            return box->accessibleRole();
        if (qobject_cast<const Announcer *>(widget()))
            return QAccessible::Notification;
        return QAccessible::Grouping; // a panel
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (auto *label = qobject_cast<const LinkLabel *>(widget()))
                return spokenText(label->text());
            if (auto *panel = qobject_cast<const Frame *>(widget()))
                return spokenText(labelText(panel->caption()));
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.linked = role() == QAccessible::Link;
        if (auto *panel = qobject_cast<const Frame *>(widget()); panel && panel->isCovered())
            state.invisible = true;
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (clickable())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &action) override
    {
        if (action != pressAction() || !clickable())
            return QAccessibleWidget::doAction(action);
        if (!widget()->isEnabled())
            return;
        if (auto *label = qobject_cast<LinkLabel *>(widget()))
            emit label->clicked();
        else if (auto *box = qobject_cast<PictureBox *>(widget()))
            emit box->clicked();
    }

private:
    bool clickable() const { return role() == QAccessible::Link || role() == QAccessible::Button; }
};

} // namespace

void installHandDrawnAccessibility()
{
    // Once: the toolkit skips a factory it has, and this one is always the same function.
    QAccessible::installFactory([](const QString &, QObject *object) -> QAccessibleInterface * {
        if (qobject_cast<LinkLabel *>(object) || qobject_cast<PictureBox *>(object) ||
            qobject_cast<Announcer *>(object) || qobject_cast<Frame *>(object))
            return new HandDrawnAccessible(static_cast<QWidget *>(object));
        return nullptr;
    });
}

Announcer::Announcer(QWidget *window)
    : QWidget(window)
{
    installHandDrawnAccessibility();
    setObjectName(QStringLiteral("announcer"));
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    // Down with its window: a window that comes up again shows its children again, which would say the last
    // text once more.
    window->installEventFilter(this);
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Hide)
        hide();
    return QWidget::eventFilter(watched, event);
}

void Announcer::announce(const QString &text)
{
    // Screen readers speak a notification as it comes up, so each text comes up anew.
    hide();
    setAccessibleName(text);
    show();
}

} // namespace tintwise
