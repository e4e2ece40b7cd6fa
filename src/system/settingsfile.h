#pragma once

#include <QString>

#include <optional>

namespace tintwise {

// The text of a settings file as the platform's own settings format writes and reads it, so existing files stay
// valid. Written: the section line "[Settings]", then one "key=value" line, the value with C-style escapes, other
// characters in UTF-8, and in double quotes when it holds ';', ',' or '=' or starts or ends with a space. Read by
// section and key, as that format reads it: LF or CR LF line ends, the last line with or without one, blank lines,
// comments (';' or '#'), other sections and other keys.

/// Keys hold only ASCII letters, digits, '_', '-' and '.'.
bool isValidSettingsKey(const QString &key);

/// Where the value of a key sits in a file: its text, and the bytes [begin, end) that spell it.
struct SettingsEntry
{
    QString value;
    qsizetype begin = 0;
    qsizetype end = 0;
};

/// The entry under `key` in the section "Settings": an empty inner value when the key is absent. No value when
/// the bytes cannot be read as a settings file (not UTF-8, a line that is none of the above), when the key
/// appears twice, or when its value is not spelt exactly as settingsFileContent would spell it (a typed value,
/// a stray escape).
std::optional<std::optional<SettingsEntry>> findSettingsEntry(QByteArrayView bytes, const QString &key);

/// `bytes` with the value of `key` replaced and every other byte kept; for empty bytes, settingsFileContent.
/// Empty when refused: a file findSettingsEntry cannot read, one without the key, or a value that would not
/// read back exactly (so the file can never hold what its reader rejects).
QByteArray settingsFileWithValue(const QByteArray &bytes, const QString &key, const QString &value);

/// The bytes of a file holding only `key` with `value`; empty for a key or value it refuses (a NUL character,
/// half a surrogate pair).
inline QByteArray settingsFileContent(const QString &key, const QString &value)
{
    return settingsFileWithValue({}, key, value);
}

} // namespace tintwise
