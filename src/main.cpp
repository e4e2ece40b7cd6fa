#include "shell/app.h"
#include "shell/qteffects.h"
#include "system/commandline.h"
#include "system/singleinstance.h"
#include "system/termination.h"
#include "ui/common/classicstyle.h"
#include "ui/common/fonts.h"
#include "ui/common/windowsetup.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char *optionValue(int argc, char **argv, const char *name)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return nullptr;
}

// What Qt says while it opens the display, held back: shown as it came if the display opens, replaced by one
// line of ours if it does not. Qt would end with a long message and SIGABRT.
QStringList heldMessages;
QString displayWanted;
QString platformWanted;

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        heldMessages << qFormatLogMessage(type, context, message);
        return;
    }
    if (heldMessages.join(QLatin1Char('\n')).contains(QLatin1String("could not connect to display")))
        std::fprintf(stderr, "ZorvelFreeTintwise: cannot open the display %s\n", qPrintable(displayWanted));
    else
        std::fprintf(stderr, "ZorvelFreeTintwise: cannot start the display platform (%s)\n",
                     qPrintable(platformWanted));
    std::_Exit(1);
}

// The display this copy shows its windows on, for the single-instance lock. The X display as worked out before
// Qt started: Qt takes -display out of the arguments it leaves.
QString displayInUse()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb"))
        return displayWanted;
    if (platform.startsWith(QLatin1String("wayland"))) {
        // A relative socket name lies in the runtime folder: the same name in another folder is another display.
        const QString socket = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
        return QStringLiteral("wayland/") +
               (socket.startsWith(QLatin1Char('/')) ? socket : qEnvironmentVariable("XDG_RUNTIME_DIR") + '/' + socket);
    }
    return platform;
}

} // namespace

int main(int argc, char **argv)
{
    // --help, --version and usage errors answer before any display is needed.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const tintwise::CommandLineRequest request = tintwise::parseCommandLine(arguments);
    if (!request.run) {
        std::fputs(request.output.toLocal8Bit().constData(), stdout);
        std::fputs(request.error.toLocal8Bit().constData(), stderr);
        return request.exitCode;
    }

    const char *platform = optionValue(argc, argv, "-platform");
    const bool platformChosen = platform || qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    // The X display asked for: -display, else $DISPLAY.
    const char *display = optionValue(argc, argv, "-display");
    displayWanted = display ? QString::fromLocal8Bit(display) : qEnvironmentVariable("DISPLAY");
    // Without a display Qt aborts with a long message; say it in one line instead.
    if (!platformChosen && displayWanted.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "ZorvelFreeTintwise: no display found; on a machine without one run it as: "
                     "xvfb-run -a %s\n",
                     argv[0]);
        return 1;
    }

    // A Wayland desktop lets no program place its windows or keep one above the others. Through XWayland the
    // windows come up centred and the exit screen stays on top; natively they still work, placed by the desktop.
    if (!platformChosen && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");

    platformWanted = platform ? QString::fromLocal8Bit(platform) : qEnvironmentVariable("QT_QPA_PLATFORM", "xcb");
    const QtMessageHandler qtHandler = qInstallMessageHandler(holdMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(qtHandler);
    for (const QString &message : std::as_const(heldMessages))
        std::fprintf(stderr, "%s\n", qPrintable(message));
    // The same look on every desktop: classic buttons and text boxes in the design's colours.
    QApplication::setStyle(new tintwise::ClassicStyle);
    tintwise::registerFontSubstitutes();
    QApplication::setFont(tintwise::designFont(QStringLiteral("MS Sans Serif"), 8.25, false));
    QApplication::setWindowIcon(tintwise::applicationIcon());
    // Only the quit routine ends the process, never the last window closing.
    QApplication::setQuitOnLastWindowClosed(false);

    tintwise::QtEffects effects;
    tintwise::SingleInstance instance(tintwise::SingleInstance::lockName(displayInUse()));
    tintwise::App app(effects);
    // SIGTERM, SIGINT and SIGHUP end the program the way its Exit does, in a wait or a message box too.
    tintwise::TerminationRequests termination;
    QObject::connect(&termination, &tintwise::TerminationRequests::requested, &app, &tintwise::App::QuitApplication);
    if (!app.StartApplication(instance))
        return 0;
    return application.exec();
}
