#include "ui/common/keyrouter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>

#include <utility>

namespace tintwise {

KeyRouter::KeyRouter(QWidget *window, QAbstractButton *defaultButton, QAbstractButton *cancelButton)
    : QObject(window)
    , m_window(window)
    , m_default(defaultButton)
    , m_cancel(cancelButton)
{
    // Drawn with the default frame.
    if (auto *button = qobject_cast<QPushButton *>(defaultButton))
        button->setDefault(true);
    // Key events go to the focused child, so the window watches them application-wide.
    qApp->installEventFilter(this);
}

bool KeyRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != m_window || !m_window->isVisible())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
        return false;
    // Menus take their keys first, as on any desktop: Esc closes an open menu, the next one leaves the menu bar,
    // Enter opens the menu chosen there. An open menu is a window of its own; the menu bar holds the focus.
    if (QApplication::activePopupWidget() || qobject_cast<QMenuBar *>(widget))
        return false;

    QAbstractButton *target = nullptr;
    if (key->key() == Qt::Key_Escape) {
        target = m_cancel;
    } else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        auto *focused = qobject_cast<QAbstractButton *>(m_window->focusWidget());
        target = focused ? focused : m_default.data();
    }
    if (!target)
        return false;
    if (target->isEnabled() && target->isVisibleTo(m_window))
        target->click();
    return true;
}

FocusMoves::FocusMoves(QWidget *window)
    : QObject(window)
{
    // A click into an inactive window moves the focus silently; the focus-in event comes with the activation
    // and names the activation as its reason. Only what took the focus tells a move from a return.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && now->window() == parent() && now != m_current)
            emit moved(std::exchange(m_current, now), now);
    });
}

} // namespace tintwise
