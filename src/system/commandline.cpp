#include "system/commandline.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace tintwise {
namespace {

const QString kProgram = QStringLiteral("ZorvelFreeTintwise");

// Taken by QGuiApplication and QApplication themselves; accepted here so they reach them untouched.
const char kQtValueOptions[] =
    "platform platformpluginpath platformtheme plugin qwindowgeometry qwindowicon qwindowtitle "
    "session display geometry title icon name style stylesheet qmljsdebugger dialogs fontengine";
const char kQtFlagOptions[] = "reverse widgetcount nograb dograb sync testability";

} // namespace

CommandLineRequest parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Divination by colour: think of a number, click the colour that draws your attention\n"
                       "and read your colour of the day, your problem colour and your solution colour.\n\n"
                       "Qt's standard options, such as -platform and -style, are accepted as well;\n"
                       "see ZorvelFreeTintwise(6)."));
    // Qt's options are single-dash words: -platform is one option, not -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Not addHelpOption(): its --help-all promises Qt's options, which only an application object can list.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays the program's name and version and exits."));
    parser.addOptions({help, version});
    for (const bool takesValue : {true, false}) {
        for (const QString &name : QString::fromLatin1(takesValue ? kQtValueOptions : kQtFlagOptions).split(u' ')) {
            QCommandLineOption option(name, QString(), takesValue ? QStringLiteral("value") : QString());
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
    }

    const QString program = arguments.isEmpty() ? kProgram : QFileInfo(arguments.first()).fileName();
    // Without an application object the parser cannot know the program's name for its usage line.
    const auto helpText = [&] { return parser.helpText().replace(QStringLiteral("<executable_name>"), program); };

    QString problem;
    if (!parser.parse(arguments))
        problem = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        problem = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());

    if (!problem.isEmpty())
        return {false, 2, {}, QStringLiteral("%1: %2\n").arg(program, problem) + helpText()};
    if (parser.isSet(help))
        return {false, 0, helpText(), {}};
    if (parser.isSet(version))
        return {false, 0, QStringLiteral("%1 %2\n").arg(kProgram, QStringLiteral(TINTWISE_VERSION)), {}};
    return {};
}

} // namespace tintwise
