/*
 * Turns the Refer-A-Friend form into a browser address. referAFriend trims the five fields into
 * the record, checks them in a fixed order, builds the address with referralUrl and, when the
 * encoded address is longer than kMaxReferralAddressLength, refuses it by naming its longest
 * field. Each refusal goes through refuse, which shows the message as a critical box and returns
 * the problem. Only a form that passes every check stores its address in the record and opens it.
 * referralProblemText maps each problem to its message by indexing a table in enum order.
 */
#include "links/referral.h"

#include "effects.h"
#include "links/sitelinks.h"

#include <algorithm>

namespace tintwise {

// The field that takes the most room in the address.
static ReferralProblem longestField(const ReferralRecord &record)
{
    // Pairs hold references to the record's strings, so nothing is copied.
    const std::pair<const QString &, ReferralProblem> fields[] = {
        {record.ReferrerName, ReferralProblem::NameTooLong},
        {record.ReferrerEmail, ReferralProblem::EmailTooLong},
        {record.ReferralMessage, ReferralProblem::MessageTooLong},
        {record.FriendName, ReferralProblem::FriendNameTooLong},
        {record.FriendEmail, ReferralProblem::FriendEmailTooLong},
    };
    // Room is the percent-encoded size: "é" takes 6 bytes ("%C3%A9") and "a" takes 1. On a tie
    // max_element keeps the first field, so the earlier field is named.
    const auto room = [](const auto &field) { return QUrl::toPercentEncoding(field.first).size(); };
    return std::ranges::max_element(fields, {}, room)->second;
}

QString referralProblemText(ReferralProblem problem)
{
    // In the order of the problems; a *TooLong one names the field to shorten.
    static const char *const texts[] = {"",
                                        "Please Enter Distinct Email Addresses",
                                        "Please Enter Proper Email Address",
                                        "Please Enter Your Name",
                                        "Please Enter Your Message",
                                        "Please Enter Your Friend's Name",
                                        "your name",
                                        "your e-mail address",
                                        "your message",
                                        "your friend's name",
                                        "your friend's e-mail address"};
    // The table needs one entry per enumerator in declaration order; 11 entries match the 11
    // problems.
    const QString text = QString::fromLatin1(texts[int(problem)]);
    // Relies on enum order: every problem before NameTooLong is shown as written.
    if (problem < ReferralProblem::NameTooLong)
        return text;
    return QStringLiteral("Your recommendation is too long to pass to your browser. Please shorten %1 and try again.")
        .arg(text);
}

QString trimSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Only code 32 is stripped, so "  a b " gives "a b" and a text of spaces alone gives an empty
    // string.
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

static ReferralProblem refuse(Effects &effects, ReferralProblem problem)
{
    effects.critical(referralProblemText(problem));
    return problem;
}

ReferralProblem referAFriend(Effects &effects, ReferralRecord &record, const ReferralForm &form)
{
    // The record is written before any check, so a refused form still leaves its trimmed fields
    // here while ReferralUrl keeps the last address.
    record.ReferrerName = trimSpaces(form.name);
    record.ReferrerEmail = trimSpaces(form.email);
    record.ReferralMessage = trimSpaces(form.message);
    record.FriendName = trimSpaces(form.friendName);
    record.FriendEmail = trimSpaces(form.friendEmail);

    // An exact, case-sensitive comparison after trimming; two empty addresses count as the same,
    // so they hit this before ImproperEmail.
    if (record.ReferrerEmail == record.FriendEmail)
        return refuse(effects, ReferralProblem::SameEmails);
    // Only checks that an '@' and a '.' appear somewhere. The e-mail placeholders contain no '@',
    // so they fail here.
    const auto proper = [](const QString &address) { return address.contains(u'@') && address.contains(u'.'); };
    if (!proper(record.ReferrerEmail) || !proper(record.FriendEmail))
        return refuse(effects, ReferralProblem::ImproperEmail);
    const auto unfilled = [](const QString &value, const QString &placeholder) {
        return value.isEmpty() || value == placeholder;
    };
    if (unfilled(record.ReferrerName, kYourName))
        return refuse(effects, ReferralProblem::NoName);
    if (unfilled(record.ReferralMessage, kYourMessage))
        return refuse(effects, ReferralProblem::NoMessage);
    if (unfilled(record.FriendName, kFriendsName))
        return refuse(effects, ReferralProblem::NoFriendName);
    // An address too long to hand over is refused like a bad field: the record keeps its last address.
    const QUrl address = referralUrl(record);
    // The limit applies to the encoded bytes, not to characters.
    if (address.toEncoded().size() > kMaxReferralAddressLength)
        return refuse(effects, longestField(record));
    record.ReferralUrl = address;
    OpenWebAddress(effects, address);
    return ReferralProblem::None;
}

QUrl referralUrl(const ReferralRecord &record)
{
    // The folder URL also goes out as the sixth field, taf6.
    const QByteArray folder(kSiteFolderUrl);
    QByteArray address = folder + "ssd.php?page=zvms-refer-a-friend";
    const QString fields[] = {record.ReferrerName, record.ReferrerEmail, record.ReferralMessage,
                              record.FriendName,   record.FriendEmail,   QString::fromLatin1(folder)};
    int number = 1;
    for (const QString &value : fields) {
        // Only the unreserved characters stay as they are; '+' becomes %2B, since a site may read it as a space.
        address += "&taf" + QByteArray::number(number++) + '=' + QUrl::toPercentEncoding(value);
    }
    // A strict parse of an address built only from percent-encoded values.
    return QUrl::fromEncoded(address, QUrl::StrictMode);
}

} // namespace tintwise
