// Measures the way out: how long loading (and so preparing) the exit screen takes, how long the referral address
// takes to build for large hostile fields, and how quick keys stay in a field after a huge paste.
// Run with QT_QPA_PLATFORM=offscreen or under a display.
#include "links/referral.h"
#include "shell/qteffects.h"
#include "ui/common/fonts.h"
#include "ui/exit/exitwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

#include <algorithm>
#include <cstdio>

namespace {

// Ten Left-arrow keys in a field after pasting `length` characters, each key painted before the next: ms; and
// the paste itself in `pasteMs`.
double tenKeys(tintwise::QtEffects &effects, const char *field, qsizetype length, bool unlimited, double &pasteMs)
{
    tintwise::ReferralRecord record;
    tintwise::ExitWindow window(effects, record);
    window.show();
    QApplication::processEvents();
    QWidget *target = window.findChild<QWidget *>(QLatin1String(field));
    auto *line = qobject_cast<QLineEdit *>(target);
    if (line && unlimited)
        line->setValidator(nullptr); // as the fields were before their limit
    target->setFocus();
    auto *data = new QMimeData;
    data->setText(QString(length, QLatin1Char('x')));
    QGuiApplication::clipboard()->setMimeData(data);
    if (line)
        line->selectAll();
    QElapsedTimer clock;
    clock.start();
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(target, &paste);
    QApplication::processEvents();
    pasteMs = clock.nsecsElapsed() / 1e6;
    clock.start();
    for (int i = 0; i < 10; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
        target->repaint();
        QApplication::processEvents();
    }
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    tintwise::registerFontSubstitutes();
    tintwise::QtEffects effects;

    double worstLoad = 0;
    for (int i = 0; i < 10; ++i) {
        tintwise::ReferralRecord record;
        QElapsedTimer clock;
        clock.start();
        tintwise::ExitWindow window(effects, record);
        QApplication::processEvents();
        worstLoad = std::max(worstLoad, clock.nsecsElapsed() / 1e6);
    }
    std::printf("exit screen load and preparation, worst of 10: %.2f ms\n", worstLoad);

    tintwise::ReferralRecord record;
    const QString hostile = QString(5000, QLatin1Char('&')) + QString(5000, QChar(0x00E9));
    record.ReferrerName = record.ReferralMessage = record.FriendName = hostile;
    record.ReferrerEmail = hostile + QStringLiteral("@a.example");
    record.FriendEmail = hostile + QStringLiteral("@b.example");
    QElapsedTimer clock;
    clock.start();
    const int rounds = 100;
    qsizetype length = 0;
    for (int i = 0; i < rounds; ++i)
        length = tintwise::referralUrl(record).toEncoded().size();
    std::printf("referral address of five 10 000-character fields: %.3f ms each, %lld bytes\n",
                clock.nsecsElapsed() / 1e6 / rounds, static_cast<long long>(length));

    for (const char *field : {"txtName", "txtMessage"}) {
        double paste = 0;
        const double empty = tenKeys(effects, field, 0, false, paste);
        const double pasted = tenKeys(effects, field, 1 << 22, false, paste);
        std::printf("%s, 10 Left keys: empty %.1f ms; 4 M pasted %.1f ms (the paste %.1f ms)", field, empty, pasted,
                    paste);
        if (QLatin1String(field) == QLatin1String("txtName")) {
            const double unlimited = tenKeys(effects, field, 1 << 22, true, paste);
            std::printf("; 4 M without the limit %.1f ms (the paste %.1f ms)", unlimited, paste);
        }
        std::printf("\n");
    }
    return 0;
}
