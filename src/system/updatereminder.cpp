#include "system/updatereminder.h"

#include "effects.h"
#include "links/sitelinks.h"
#include "system/settingscodec.h"
#include "system/settingsstore.h"

namespace tintwise {

// A carriage return alone between the two sentences, as the message has always been written.
constexpr char kUpdateQuestion[] = "There maybe an update to this software available\r"
                                   "Do you want to check for an update?";

// Days either side of the stored date within which no reminder comes.
constexpr int kReminderQuietDays = 14;

ReminderStep decideReminder(const QString &storedText, QDate today)
{
    if (!today.isValid())
        return ReminderStep::Nothing;
    if (storedText.isEmpty())
        return ReminderStep::RecordToday;
    const std::optional<QDate> stored = settingDate(storedText);
    if (!stored)
        return ReminderStep::Nothing;
    // Calendar days, so time of day and clock changes play no part; a date ahead counts like one behind.
    return qAbs(today.daysTo(*stored)) <= kReminderQuietDays ? ReminderStep::Nothing : ReminderStep::Ask;
}

void RemindOfUpdate(Effects &effects, SettingsStore &store)
{
    const QString key = EncodeSettingText(QLatin1String(kReminderSettingName));
    const std::optional<QString> stored = store.read(key);
    if (!stored)
        return;
    const QDate today = effects.today();
    const ReminderStep step = decideReminder(DecodeSettingText(*stored), today);
    if (step == ReminderStep::Nothing)
        return;
    // Today is remembered whatever the answer, and only once it is given.
    const bool check = step == ReminderStep::Ask && effects.askYesNo(QLatin1String(kUpdateQuestion));
    store.write(key, EncodeSettingText(settingDateText(today)));
    if (check)
        OpenSitePage(effects, QLatin1String(PageKey::DownloadWebPage));
}

} // namespace tintwise
