// The Refer-A-Friend address for any five values: a valid address within which each value, decoded, is
// exactly what was typed, in its place, with the site folder as the sixth.

#include "fuzzcheck.h"
#include "links/referral.h"
#include "links/sitelinks.h"

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <cstddef>
#include <cstdint>

using namespace tintwise;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Five values, NUL between them.
    QList<QByteArray> parts = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).split('\0');
    parts.resize(5);
    QStringList values;
    for (const QByteArray &part : std::as_const(parts))
        values << QString::fromUtf8(part);
    ReferralRecord record{values[0], values[1], values[2], values[3], values[4], {}};
    values << QString::fromLatin1(kSiteFolderUrl);

    const QUrl address = referralUrl(record);
    FUZZ_CHECK(address.isValid());
    const QByteArray encoded = address.toEncoded();
    FUZZ_CHECK(QUrl::fromEncoded(encoded, QUrl::StrictMode) == address);
    const qsizetype query = encoded.indexOf('?');
    FUZZ_CHECK(query > 0 && encoded.indexOf('#') < 0);
    const QList<QByteArray> fields = encoded.sliced(query + 1).split('&');
    FUZZ_CHECK(fields.size() == 7);
    FUZZ_CHECK(fields[0] == "page=zvms-refer-a-friend");
    for (int i = 0; i < 6; ++i) {
        const QByteArray name = "taf" + QByteArray::number(i + 1) + '=';
        FUZZ_CHECK(fields[i + 1].startsWith(name));
        const QByteArray value = QByteArray::fromPercentEncoding(fields[i + 1].sliced(name.size()));
        FUZZ_CHECK(QString::fromUtf8(value) == values[i]);
    }
    return 0;
}
