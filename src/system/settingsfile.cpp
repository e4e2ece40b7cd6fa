#include "system/settingsfile.h"

#include <QStringDecoder>

#include <algorithm>

namespace tintwise {
namespace {

// UTF-8 that keeps a U+FEFF at the start of a run: a value may begin with one.
QString fromUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// Spaces and tabs only, as the format trims them.
QByteArrayView trimmed(QByteArrayView bytes)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!bytes.isEmpty() && blank(bytes.front()))
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && blank(bytes.back()))
        bytes.chop(1);
    return bytes;
}

bool isHexDigit(char16_t u)
{
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F');
}

// Characters written as a backslash and a letter, both ways: kEscapeLetters[i] stands for kEscaped[i].
constexpr QStringView kEscaped = u"\a\b\f\n\r\t\v\"\\";
constexpr QByteArrayView kEscapeLetters = "abfnrtv\"\\";

// A text value as the format writes it (see the header); none for a NUL or half a surrogate pair.
std::optional<QByteArray> escapedValue(const QString &value)
{
    // A single '@' would start a typed value.
    const QString text = value.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + value : value;
    QByteArray out;
    bool quote = false;
    bool escapeNextIfHexDigit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u == 0 || c.isLowSurrogate())
            return std::nullopt;
        if (c.isHighSurrogate()) {
            // A whole pair is one character beyond the first plane; half of one has no UTF-8 form.
            if (i + 1 == text.size() || !text.at(i + 1).isLowSurrogate())
                return std::nullopt;
            out += text.mid(i++, 2).toUtf8();
            escapeNextIfHexDigit = false;
            continue;
        }
        if (u == ';' || u == ',' || u == '=')
            quote = true;
        if (escapeNextIfHexDigit && isHexDigit(u)) {
            out += "\\x" + QByteArray::number(u, 16);
            continue;
        }
        escapeNextIfHexDigit = false;
        if (const qsizetype at = kEscaped.indexOf(c); at >= 0) {
            out += '\\';
            out += kEscapeLetters.at(at);
        } else if (u <= 0x1f) {
            out += "\\x" + QByteArray::number(u, 16);
            escapeNextIfHexDigit = true;
        } else {
            out += QString(c).toUtf8();
        }
    }
    if (quote || out.startsWith(' ') || out.endsWith(' '))
        out = '"' + out + '"';
    return out;
}

// The inverse of escapedValue for what it writes. Other input gives some text or none; the caller keeps it only
// when writing it back gives the very same bytes.
std::optional<QString> unescapedValue(QByteArrayView bytes)
{
    QString text;
    QByteArray plain; // UTF-8 bytes not yet decoded
    const auto flush = [&] {
        text += fromUtf8(plain);
        plain.clear();
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char b = bytes.at(i);
        if (b == '"')
            continue;
        if (b != '\\') {
            plain += b;
            continue;
        }
        if (++i == bytes.size())
            return std::nullopt;
        flush();
        const char e = bytes.at(i);
        if (const qsizetype at = kEscapeLetters.indexOf(e); at >= 0) {
            text += kEscaped.at(at);
        } else if (e == 'x') {
            qsizetype digits = 0;
            while (digits < 4 && i + 1 + digits < bytes.size() && isHexDigit(uchar(bytes.at(i + 1 + digits))))
                ++digits;
            if (digits == 0)
                return std::nullopt;
            text += QChar(bytes.sliced(i + 1, digits).toUShort(nullptr, 16));
            i += digits;
        } else {
            return std::nullopt;
        }
    }
    flush();
    if (text.startsWith(QLatin1String("@@")))
        text.remove(0, 1);
    return text;
}

} // namespace

bool isValidSettingsKey(const QString &key)
{
    return !key.isEmpty() && std::all_of(key.cbegin(), key.cend(), [](QChar c) {
        return c.unicode() < 0x80 && (c.isLetterOrNumber() || QStringView(u"_-.").contains(c));
    });
}

std::optional<std::optional<SettingsEntry>> findSettingsEntry(QByteArrayView bytes, const QString &key)
{
    // Only UTF-8 throughout: what does not survive decoding is not ours to rewrite.
    if (fromUtf8(bytes).toUtf8() != bytes)
        return std::nullopt;
    const QByteArray wanted = key.toLatin1();
    std::optional<SettingsEntry> found;
    bool inSection = false;
    // A byte order mark may open the file; it is no part of the first line.
    qsizetype at = bytes.startsWith("\xef\xbb\xbf") ? 3 : 0;
    while (at < bytes.size()) {
        qsizetype end = at;
        while (end < bytes.size() && bytes.at(end) != '\n' && bytes.at(end) != '\r')
            ++end;
        const QByteArrayView line = bytes.sliced(at, end - at);
        // LF, CR LF or a CR alone ends the line.
        at = end + (bytes.sliced(end).startsWith("\r\n") ? 2 : 1);

        const QByteArrayView text = trimmed(line);
        if (text.isEmpty() || text.front() == ';' || text.front() == '#')
            continue;
        if (text.front() == '[') {
            if (text.back() != ']')
                return std::nullopt;
            inSection = trimmed(text.sliced(1, text.size() - 2)) == "Settings";
            continue;
        }
        const qsizetype equals = text.indexOf('=');
        if (equals <= 0)
            return std::nullopt;
        if (!inSection || trimmed(text.first(equals)) != wanted)
            continue;
        if (found)
            return std::nullopt; // which of the two counts is anybody's guess
        const QByteArrayView raw = trimmed(text.sliced(equals + 1));
        const std::optional<QString> value = unescapedValue(raw);
        if (!value || escapedValue(*value) != raw)
            return std::nullopt;
        const qsizetype begin = raw.data() - bytes.data();
        found = SettingsEntry{*value, begin, begin + raw.size()};
    }
    return found;
}

QByteArray settingsFileWithValue(const QByteArray &bytes, const QString &key, const QString &value)
{
    const std::optional<QByteArray> escaped = escapedValue(value);
    if (!isValidSettingsKey(key) || !escaped)
        return {};
    // An empty file is first given the section and the key with an empty value.
    const QByteArray file = bytes.isEmpty() ? "[Settings]\n" + key.toLatin1() + "=\n" : bytes;
    const auto entry = findSettingsEntry(file, key);
    if (!entry || !*entry)
        return {};
    const QByteArray result = file.first((*entry)->begin) + *escaped + file.sliced((*entry)->end);
    // The reader has the last word: what it would not give back is never written.
    const auto check = findSettingsEntry(result, key);
    return check && *check && (*check)->value == value ? result : QByteArray();
}

} // namespace tintwise
