#include "system/settingscodec.h"

namespace tintwise {
namespace {

QString shifted(const QString &text, int offset)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // The store works in a single-byte code page: characters outside it have no code to shift.
        const int moved = c.unicode() + offset;
        if (c.unicode() <= 255 && moved >= 0 && moved <= 255)
            result.append(QChar(moved));
    }
    return result;
}

} // namespace

QString EncodeSettingText(const QString &text)
{
    return shifted(text, kSettingOffset);
}

QString DecodeSettingText(const QString &text)
{
    return shifted(text, -kSettingOffset);
}

QString settingDateText(QDate date)
{
    // Qt's ISO form is empty for an invalid date and a year outside 0..9999.
    return date.toString(Qt::ISODate);
}

std::optional<QDate> settingDate(const QString &text)
{
    // Only our own form: ISO parsing alone also takes other separators and text after the date.
    if (text.size() != 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
        return std::nullopt;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return std::nullopt;
    const QDate date = QDate::fromString(text, Qt::ISODate);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

} // namespace tintwise
