// The command line with any arguments: it runs, answers, or refuses with status 2 and the usage, and never says
// anything when it runs.

#include "fuzzcheck.h"
#include "system/commandline.h"

#include <QByteArray>
#include <QStringList>

#include <cstddef>
#include <cstdint>

using namespace tintwise;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The arguments, NUL between them, after the program's path.
    QStringList arguments{QStringLiteral("/usr/games/ZorvelFreeTintwise")};
    if (size > 0)
        for (const QByteArray &argument : QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\0'))
            arguments << QString::fromLocal8Bit(argument);

    const CommandLineRequest request = parseCommandLine(arguments);
    if (request.run) {
        FUZZ_CHECK(request.exitCode == 0 && request.output.isEmpty() && request.error.isEmpty());
    } else if (request.exitCode == 2) {
        FUZZ_CHECK(request.output.isEmpty());
        FUZZ_CHECK(request.error.startsWith(QLatin1String("ZorvelFreeTintwise: ")));
        FUZZ_CHECK(request.error.contains(QLatin1String("Usage: ZorvelFreeTintwise [options]")));
    } else {
        FUZZ_CHECK(request.exitCode == 0 && request.error.isEmpty() && !request.output.isEmpty());
    }
    return 0;
}
