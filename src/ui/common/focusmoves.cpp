#include "ui/common/focusmoves.h"

#include <QApplication>

#include <utility>

namespace tintwise {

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
