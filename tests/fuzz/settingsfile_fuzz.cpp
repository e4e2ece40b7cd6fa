// The settings file's reader and writer on any bytes: whatever the reader gives back the writer spells the same
// way, a write keeps every other byte, and the writer never makes a file its reader refuses.

#include "fuzzcheck.h"
#include "system/settingscodec.h"
#include "system/settingsfile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace tintwise;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The file, then after the first NUL a value to write into it.
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = input.indexOf('\0');
    const QByteArray file = split < 0 ? input : input.first(split);
    const QString value = split < 0 ? QString() : QString::fromUtf8(input.sliced(split + 1));
    const QString key = EncodeSettingText(QStringLiteral("Duration"));

    const auto found = findSettingsEntry(file, key);
    if (found && *found) {
        const SettingsEntry &entry = **found;
        FUZZ_CHECK(0 <= entry.begin && entry.begin <= entry.end && entry.end <= file.size());
        // Writing back what was read changes nothing.
        FUZZ_CHECK(settingsFileWithValue(file, key, entry.value) == file);
    }

    const QByteArray written = settingsFileWithValue(file, key, value);
    if (!written.isEmpty()) {
        const auto back = findSettingsEntry(written, key);
        FUZZ_CHECK(back && *back && (*back)->value == value);
        if (!file.isEmpty()) {
            // Only the value's bytes changed.
            FUZZ_CHECK(found && *found);
            FUZZ_CHECK(written.first((*found)->begin) == file.first((*found)->begin));
            FUZZ_CHECK(written.endsWith(file.sliced((*found)->end)));
            FUZZ_CHECK(written.size() - file.size() ==
                       (*back)->end - (*back)->begin - ((*found)->end - (*found)->begin));
        }
    } else if (file.isEmpty()) {
        // A fresh file is refused only for what the format cannot hold.
        FUZZ_CHECK(value.contains(QChar(0)) || QString::fromUtf8(value.toUtf8()) != value);
    }
    const QByteArray fresh = settingsFileContent(key, value);
    if (!fresh.isEmpty()) {
        const auto back = findSettingsEntry(fresh, key);
        FUZZ_CHECK(back && *back && (*back)->value == value);
    }
    return 0;
}
