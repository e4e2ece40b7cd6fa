/*
 * Tests drive referAFriend with a FakeEffects that records critical messages and opened addresses,
 * and with a ReferralRecord that keeps the submitted values and the last address from one call to
 * the next. Each test builds ReferralForm values, calls referAFriend, and checks four things: the
 * returned ReferralProblem, the single critical message, whether exactly one address was opened,
 * and what the record kept. The tables fix the order of the checks, the length limit on the
 * encoded address, and that any typed text reaches the query decoded exactly as typed.
 */
#include "links/referral.h"
#include "links/sitelinks.h"
#include "support/fakeeffects.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace tintwise {
namespace {

using P = ReferralProblem;
// The message field as left unedited, ending in CR LF; the rows show it is accepted as a message
// rather than refused as missing, and the next test shows it sent encoded.
const QString kUntouched = QStringLiteral("Your Message\r\n");

TEST(Referral, ChecksRunInOrderWithTheirOwnMessages)
{
    const QString ann = QStringLiteral("ann@x.example"), bob = QStringLiteral("bob@y.example");
    // Row order fixes which check wins. Distinct addresses come first: row three fails on
    // distinctness with "x" and "  x ", so spaces are trimmed before comparing. Proper addresses
    // come next, then your name, then the message, then the friend's name. A placeholder padded
    // with spaces still counts as missing.
    const std::pair<ReferralForm, const char *> rows[] = {
        {{kYourName, kYourEmail, kUntouched, kFriendsName, kFriendsEmail}, "Proper Email Address"},
        {{"Ann", ann, kUntouched, "Bob", ann}, "Distinct Email Addresses"},
        {{kYourName, "x", kUntouched, kFriendsName, "  x "}, "Distinct Email Addresses"},
        {{"Ann", "ann.x.example", kUntouched, "Bob", bob}, "Proper Email Address"},
        {{"Ann", "ann@x", kUntouched, "Bob", bob}, "Proper Email Address"},
        {{kYourName, ann, kUntouched, "Bob", "bob@y"}, "Proper Email Address"},
        {{" Your Name ", ann, QString(), QString(), bob}, "Your Name"},
        {{"   ", ann, kUntouched, "Bob", bob}, "Your Name"},
        {{"\tAnn", ann, " Your Message\r\n ", "Bob", "\t" + bob}, nullptr}, // only spaces are trimmed
        {{"Ann", ann, QString(), kFriendsName, bob}, "Your Message"},
        {{"Ann", ann, " Your Message ", "Bob", bob}, "Your Message"},
        {{"Ann", ann, kUntouched, kFriendsName, bob}, "Your Friend's Name"},
        {{"Ann", ann, kUntouched, QString(), bob}, "Your Friend's Name"},
        // Comparisons count letter case; the untouched message is a message.
        {{"Ann", "Ann@X.example", kUntouched, "Bob", ann}, nullptr},
        {{"your name", ann, "your message", "FRIEND'S NAME", bob}, nullptr},
    };
    for (const auto &[form, message] : rows) {
        const std::string what = form.name.toStdString() + " / " + form.email.toStdString();
        test::FakeEffects effects;
        ReferralRecord record;
        // For every row, a result of None and the absence of a message go together, so every
        // refusal reports itself.
        EXPECT_EQ(referAFriend(effects, record, form) == P::None, !message) << what;
        EXPECT_EQ(effects.messages.join(""), message ? "critical:Please Enter " + QLatin1String(message) : "") << what;
        // A refused form opens nothing; an accepted one opens exactly one address.
        EXPECT_EQ(effects.opened.size(), message ? 0 : 1) << what;
        // The space-trimmed name is stored on every call, whichever check refuses.
        EXPECT_EQ(record.ReferrerName, trimSpaces(form.name)) << what; // recorded, refused or not
    }
}

TEST(Referral, UntouchedMessageGoesOutAsEncodedCrLfAndARefusalKeepsTheLastAddress)
{
    test::FakeEffects effects;
    ReferralRecord record;
    ReferralForm form{"Ann", "ann@x.example", kUntouched, "Bob", "bob@y.example"};
    ASSERT_EQ(referAFriend(effects, record, form), P::None);
    // Fully encoded, '@' goes out as %40, each space as %20 and the CR LF as %0D%0A. The site
    // folder address follows as taf6, with its ':' and '/' encoded too.
    EXPECT_EQ(record.ReferralUrl.toString(QUrl::FullyEncoded),
              QLatin1String(kSiteFolderUrl) +
                  QStringLiteral("ssd.php?page=zvms-refer-a-friend&taf1=Ann&taf2=ann%40x.example"
                                 "&taf3=Your%20Message%0D%0A&taf4=Bob&taf5=bob%40y.example"
                                 "&taf6=https%3A%2F%2Fwww.arcanelsoftwares.com%2Fzorvel-free-tintwise%2F"));
    // The address opened is exactly the one recorded.
    EXPECT_EQ(effects.opened, QList<QUrl>{record.ReferralUrl});

    const QUrl first = record.ReferralUrl;
    form.friendName = kFriendsName;
    // A placeholder friend name is refused. The record still takes the new friend name, but its
    // address stays the one last opened.
    ASSERT_EQ(referAFriend(effects, record, form), P::NoFriendName);
    EXPECT_EQ(record.FriendName, kFriendsName);
    EXPECT_EQ(record.ReferralUrl, first);
}

TEST(Referral, AddressUpToTheLimitOpensAndALongerOneIsRefusedNamingTheFieldKeepingTheLastAddress)
{
    ReferralRecord empty{"Ann", "ann@x.example", "", "Bob", "bob@y.example", {}};
    // room is how many encoded bytes the message may add before the address reaches
    // kMaxReferralAddressLength. Each 'm' encodes as one byte, so room letters land exactly on the
    // limit; with room 100, longest is 110 letters, ten over in whichever field it fills.
    const qsizetype room = kMaxReferralAddressLength - referralUrl(empty).toEncoded().size();
    const QString longest(room + 10, QLatin1Char('m'));
    const auto with = [](const QString &message) {
        return ReferralForm{"Ann", "ann@x.example", message, "Bob", "bob@y.example"};
    };
    // With room 100, the spaced row has 34 spaces at three bytes each: 102 bytes, plus two
    // letters, makes 104, which is over. With room 400, the name's 100 é take 600 bytes against
    // the message's 200 bytes, so the name is blamed though the message has more characters.
    const std::pair<ReferralForm, P> rows[] = {
        {with(QString(room, QLatin1Char('m'))), P::None},
        {with(longest), P::MessageTooLong},
        {with("x" + QString(room / 3 + 1, QLatin1Char(' ')) + "x"), P::MessageTooLong}, // each space goes out as %20
        {with(QString(1 << 20, QLatin1Char('m'))), P::MessageTooLong},
        {{longest, "ann@x.example", "Hi", "Bob", "bob@y.example"}, P::NameTooLong},
        {{"Ann", "ann@x.example" + longest, "Hi", "Bob", "bob@y.example"}, P::EmailTooLong},
        {{"Ann", "ann@x.example", "Hi", longest, "bob@y.example"}, P::FriendNameTooLong},
        {{"Ann", "ann@x.example", "Hi", "Bob", "bob@y.example" + longest}, P::FriendEmailTooLong},
        // Blamed by the room taken, not by the characters typed: each é goes out as six bytes.
        {{QString(room / 4, QChar(0xe9)), "ann@x.example", QString(room / 2, QLatin1Char('m')), "Bob", "bob@y.example"},
         P::NameTooLong},
    };
    for (const auto &[form, problem] : rows) {
        test::FakeEffects effects;
        ReferralRecord record;
        // Seeded with a prior address so that each refusal can be seen to leave it in place.
        record.ReferralUrl = QUrl(QStringLiteral("https://example.com/last"));
        EXPECT_EQ(referAFriend(effects, record, form), problem) << form.message.size();
        if (problem == P::None) {
            // The accepted row uses all the room, so an address exactly at the limit is allowed.
            EXPECT_EQ(record.ReferralUrl.toEncoded().size(), kMaxReferralAddressLength);
            EXPECT_EQ(effects.opened, QList<QUrl>{record.ReferralUrl});
        } else {
            // A refusal shows referralProblemText of the returned problem as its only critical
            // message.
            EXPECT_EQ(effects.messages, QStringList{"critical:" + referralProblemText(problem)});
            EXPECT_TRUE(effects.opened.isEmpty());
            EXPECT_EQ(record.ReferralUrl, QUrl(QStringLiteral("https://example.com/last")));
        }
    }
}

TEST(Referral, HostileValuesReachTheSiteExactlyAsTyped)
{
    // The values carry query delimiters, a fragment mark, stray and well-formed percent escapes,
    // '+', CR and LF alone and together, non-ASCII text including a character outside the basic
    // plane, and 5000 '&'.
    const QString rows[] = {
        QStringLiteral("Ann&taf5=x@else.example#top?page=home-page"),
        QStringLiteral("100% sure %41%zz 1+1 = 2;/:@[]!$'()*,\t"),
        QStringLiteral("line one\r\nline two\rthree\nfour"),
        QStringLiteral("Zoë Ångström, 日本語, 🌈") + QString(5000, QLatin1Char('&')),
    };
    for (const QString &value : rows) {
        // One value fills all five fields; the different domain suffixes keep the two email
        // addresses distinct, so the form passes every check.
        const ReferralForm form{value, value + "@a.example", value, "Friend " + value, value + "@b.example"};
        test::FakeEffects effects;
        ReferralRecord record;
        ASSERT_EQ(referAFriend(effects, record, form), P::None) << value.left(40).toStdString();
        const QUrl url = record.ReferralUrl;
        // A '#' typed by the user must not start a fragment.
        ASSERT_TRUE(url.isValid() && !url.hasFragment());
        QStringList received;
        // The decoded query items, in order, must be exactly these seven, so no '&', '=' or '?'
        // inside a value split a field or added one.
        for (const auto &[key, sent] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
            received << key + '=' + sent;
        EXPECT_EQ(received, (QStringList{"page=zvms-refer-a-friend", "taf1=" + form.name, "taf2=" + form.email,
                                         "taf3=" + form.message, "taf4=" + form.friendName, "taf5=" + form.friendEmail,
                                         "taf6=" + QLatin1String(kSiteFolderUrl)}));
        // Nothing left for the browser to interpret: '+' could otherwise arrive as a space.
        for (char c : url.toEncoded())
            ASSERT_TRUE(c > 0x20 && c < 0x7F && c != '+' && c != '#') << int(c);
    }
}

} // namespace
} // namespace tintwise
