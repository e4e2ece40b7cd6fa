#include "shell/qteffects.h"

#include "product.h"

#include <QClipboard>
#include <QDateTime>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace tintwise {

void QtEffects::pause(int seconds)
{
    if (seconds <= 0)
        return;
    // A nested loop sleeps until the timer fires, so the window stays live without burning a core.
    // QTimer runs on the monotonic clock: midnight and clock changes do not matter. A coarse timer
    // may fire up to 5 % early or late, hence the precise one.
    QEventLoop loop;
    QTimer::singleShot(std::chrono::seconds(seconds), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

static int showMessage(QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, kApplicationTitle, text, buttons);
    box.setTextFormat(Qt::PlainText);
    return box.exec();
}

void QtEffects::inform(const QString &text)
{
    showMessage(QMessageBox::Information, text, QMessageBox::Ok);
}

bool QtEffects::askYesNo(const QString &text)
{
    return showMessage(QMessageBox::Information, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void QtEffects::critical(const QString &text)
{
    showMessage(QMessageBox::Critical, text, QMessageBox::Ok);
}

void emptyClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Taking ownership never waits on the program that held the clipboard. It is taken with an empty
    // text, not with no data at all: some toolkit versions crash pasting a record that has no format or
    // none at all. The selection, pasted by a middle click, is emptied the same way.
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        if (mode == QClipboard::Selection && !clipboard->supportsSelection())
            continue;
        auto *empty = new QMimeData;
        empty->setText(QString());
        clipboard->setMimeData(empty, mode);
    }
}

void QtEffects::seedRandom()
{
    m_random.seed(quint32(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                  quint32(QDateTime::currentMSecsSinceEpoch()));
}

void QtEffects::endProcess()
{
    // Settings are written through as they change, so nothing is left to flush but the standard streams.
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace tintwise
