// The end-to-end scripts' way into the setting file, through the program's own code for its format:
//   settingsdate key                     the setting's name as stored
//   settingsdate write PROGRAM DATE      a file holding only DATE, as PROGRAM writes it
//   settingsdate read PROGRAM            the date PROGRAM has stored; nothing when none can be read
// The folder is the user's configuration folder, as for the program (XDG_CONFIG_HOME).
#include "system/settingscodec.h"
#include "system/settingsfile.h"
#include "system/settingsstore.h"
#include "system/updatereminder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace tintwise;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString key = EncodeSettingText(QString::fromLatin1(kReminderSettingName));
    const QString verb = args.value(1);
    if (verb == QLatin1String("key") && args.size() == 2) {
        std::printf("%s\n", qPrintable(key));
        return 0;
    }
    if (args.size() < 3)
        return 2;
    SettingsStore store(args[2]);
    if (verb == QLatin1String("write") && args.size() == 4) {
        QDir().mkpath(QFileInfo(store.filePath()).path());
        QFile file(store.filePath());
        const QByteArray content = settingsFileContent(key, EncodeSettingText(args[3]));
        return !content.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                       file.write(content) == content.size()
                   ? 0
                   : 1;
    }
    if (verb == QLatin1String("read") && args.size() == 3) {
        if (const std::optional<QString> value = store.read(key))
            std::printf("%s\n", qPrintable(DecodeSettingText(*value)));
        return 0;
    }
    return 2;
}
