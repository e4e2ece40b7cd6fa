// The stored setting's codec and date form on any text: what is encoded decodes back, and a date read from
// text is written as that very text.

#include "fuzzcheck.h"
#include "system/settingscodec.h"

#include <QString>

#include <cstddef>
#include <cstdint>

using namespace tintwise;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(data), qsizetype(size / 2));
    const QString latin1 = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));

    const QString encoded = EncodeSettingText(text);
    FUZZ_CHECK(encoded.size() <= text.size());
    for (const QChar c : encoded)
        FUZZ_CHECK(c.unicode() >= kSettingOffset && c.unicode() <= 255);
    // Every character the store can hold survives the round trip.
    QString storable;
    for (const QChar c : latin1)
        if (c.unicode() <= 255 - kSettingOffset)
            storable += c;
    FUZZ_CHECK(DecodeSettingText(EncodeSettingText(storable)) == storable);

    for (const QString &candidate : {text, latin1, DecodeSettingText(latin1)}) {
        if (const std::optional<QDate> date = settingDate(candidate)) {
            FUZZ_CHECK(date->isValid());
            FUZZ_CHECK(settingDateText(*date) == candidate);
        }
    }
    return 0;
}
