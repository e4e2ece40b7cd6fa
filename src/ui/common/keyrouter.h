#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractButton;

namespace tintwise {

/// Gives a plain window the default and cancel buttons of a dialog: Esc presses the cancel button,
/// Enter presses the focused button, or the default button when the focus is not on a button. Keys that a menu
/// or the menu bar takes are left to it.
class KeyRouter : public QObject
{
    Q_OBJECT
public:
    KeyRouter(QWidget *window, QAbstractButton *defaultButton, QAbstractButton *cancelButton);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    QPointer<QAbstractButton> m_default;
    QPointer<QAbstractButton> m_cancel;
};

/// Reports the keyboard focus moving from one control of a window to another, whatever the order in
/// which the window's activation and the click arrive. The window getting or losing the activation, a
/// message box or a menu taking the focus for a while, is no move: the control focused last in the window
/// is remembered until another control of the window takes the focus.
class FocusMoves : public QObject
{
    Q_OBJECT
public:
    explicit FocusMoves(QWidget *window);

    /// The control of the window that had the focus last, whether or not the window is active.
    QWidget *current() const { return m_current; }

signals:
    /// `from` (null at first) lost the focus to `to`; both lie in the window.
    void moved(QWidget *from, QWidget *to);

private:
    QPointer<QWidget> m_current;
};

} // namespace tintwise
