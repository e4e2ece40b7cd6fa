// The end-to-end scripts' map of the four windows, each built offscreen as the program builds it: a line
//   WINDOW CONTROL X Y WIDTH HEIGHT
// for every named control, its rectangle in logical pixels in the window's client area (below the menu bar).
// The window itself comes first, its menu bar above the client area.
#include "support/fakeeffects.h"
#include "support/windows.h"
#include "ui/common/classicstyle.h"
#include "ui/common/fonts.h"

#include <QApplication>
#include <QMainWindow>

#include <cstdio>

using namespace tintwise;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The program's style and font: they decide the menu bar's height.
    QApplication::setStyle(new ClassicStyle);
    registerFontSubstitutes();
    QApplication::setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, false));
    test::FakeEffects effects;
    ReferralRecord record;
    for (const char *name : {"frmMain", "frmDisplay", "frmAbout", "frmNagScreen2"}) {
        const std::unique_ptr<QWidget> window = test::makeWindow(QLatin1String(name), effects, record);
        window->show(); // lays the menu bar and the client area out
        auto *main = qobject_cast<QMainWindow *>(window.get());
        QWidget *client = main ? main->centralWidget() : window.get();
        const QPoint origin = client->mapTo(window.get(), QPoint());
        QList<QWidget *> controls{window.get()};
        if (client != window.get())
            controls << client;
        controls << client->findChildren<QWidget *>();
        for (const QWidget *control : std::as_const(controls)) {
            if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_")))
                continue;
            const QPoint at = control->mapTo(window.get(), QPoint()) - origin;
            std::printf("%s %s %d %d %d %d\n", name, qPrintable(control->objectName()), at.x(), at.y(),
                        control->width(), control->height());
        }
    }
    return 0;
}
