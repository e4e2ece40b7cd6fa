/*
 * Drives the exit window through its widgets with a fake effects object and a fresh referral
 * record. The tests cover its layout, its links, the randomly chosen support message, the form's
 * placeholder and focus handling, the refusal of typed spaces in e-mail fields, and what a submit
 * puts into the record and opens. Each test starts from load, which rebuilds the window with one
 * queued random value and shows it; data-driven tests call load again with their own value. Focus
 * is moved through focusOn, activateOther and moveFocus, because the window shows without
 * activating and focus moves only in an active window. Opened addresses and shown messages are
 * read back from the fake effects.
 */
#include "links/sitelinks.h"
#include "support/fakeeffects.h"
#include "ui/common/fonts.h"
#include "ui/exit/exitwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace tintwise;

class ExitWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Every test starts from a window whose support message was drawn from 0.5; tests that need
    // another value call load again themselves.
    void init() { load(0.5); }
    void windowIsFixedTopmostAndLoadedHidden()
    {
        // A second window, built but never shown, replaces the one init showed, so its being
        // hidden can only come from construction.
        m_window = std::make_unique<ExitWindow>(m_effects, m_record);
        QVERIFY(m_window->isHidden()); // loading never shows it, not even for an instant
        QCOMPARE(m_window->size(), QSize(741, 315));
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
        QVERIFY(m_window->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(m_window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(m_window->testAttribute(Qt::WA_ShowWithoutActivating));
    }

    void forumButtonAndFamilyTextFit()
    {
        auto *check = qobject_cast<QPushButton *>(child("Check1"));
        QVERIFY(check->text().contains(QStringLiteral("www.velmoraforum.com")));
        // Eight pixels of the button's width are kept free, so the web address in its caption is
        // not clipped.
        QVERIFY(check->fontMetrics().horizontalAdvance(check->text()) < check->width() - 8);
        // The home link's bottom edge must lie within Frame6's height, or the link would be cut
        // off.
        QVERIFY(child("lblGoToHome")->geometry().bottom() < child("Frame6")->height());
        // 615 characters in two halves joined by one run of exactly 61 spaces, all of it inside the label.
        auto *label = qobject_cast<QLabel *>(child("Label3"));
        QVERIFY(label->text().size() == 615 && label->text().count(QString(61, QLatin1Char(' '))) == 1);
        // heightForWidth gives the height the word-wrapped text needs at the label's width, and
        // that must not exceed the height the label has.
        QVERIFY(label->heightForWidth(label->width()) <= label->height());
    }

    void forumButtonOpensTheHomePageOnEachClickAndNeverStaysSet()
    {
        auto *check = qobject_cast<QPushButton *>(child("Check1"));
        // Two clicks show that a checkable button which never stays checked opens the page on
        // every click, not only when it toggles to checked.
        for (int click = 0; click < 2; ++click) {
            QTest::mouseClick(check, Qt::LeftButton);
            QVERIFY(check->isCheckable() && !check->isChecked());
        }
        const QUrl home = sitePageUrl("home-page");
        // Exactly two openings, both of the home page, in click order.
        QCOMPARE(m_effects.opened, (QList<QUrl>{home, home}));
        // Opening a page leaves the exit window showing.
        QVERIFY(m_window->isVisible());
    }

    void homeLinkOpensTheMakersPageAndTheFamilyTextNothing()
    {
        // The click lands five pixels in from the label's corner, on its text.
        QTest::mouseClick(child("lblGoToHome"), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseClick(child("Label3"), Qt::LeftButton); // only tells
        // Only the home link's address is recorded; clicking the family text adds nothing.
        QCOMPARE(m_effects.opened, QList<QUrl>{sitePageUrl("arcanelsoftwares")});
        QVERIFY(m_window->isVisible());
    }

    // Reuses the message-number rows, so the title is checked with each of the four messages
    // showing.
    void captionsCarryTheTitleWhateverTheMessage_data() { preparationShowsTheMessageNumberedByFourR_data(); }
    void captionsCarryTheTitleWhateverTheMessage()
    {
        QFETCH(double, r);
        load(r);
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Zorvel Tintwise v1.25"));
        // The caption label inside the window repeats the window title word for word.
        QCOMPARE(qobject_cast<QLabel *>(child("lblNagScreen2Caption"))->text(), m_window->windowTitle());
        QVERIFY(!m_window->windowIcon().isNull());
    }

    void preparationShowsTheMessageNumberedByFourR_data()
    {
        // The expected number is the whole part of four times r: 0.2499999 gives 0.9999996, so 0,
        // and 0.7499999 gives 2.9999996, so 2. The rows sit just either side of each quarter.
        QTest::addColumn<double>("r");
        QTest::addColumn<int>("number");
        QTest::newRow("0") << 0.0 << 0;
        QTest::newRow("just under a quarter") << 0.2499999 << 0;
        QTest::newRow("a quarter") << 0.25 << 1;
        QTest::newRow("just under three quarters") << 0.7499999 << 2;
        QTest::newRow("just under 1") << 1 - 1e-16 << 3;
    }
    void preparationShowsTheMessageNumberedByFourR()
    {
        QFETCH(double, r);
        QFETCH(int, number);
        load(r);
        // Preparation is expected to seed once and to use up the single value load queued, drawing
        // no more.
        QVERIFY(m_effects.seeds == 1 && m_effects.randoms.empty());
        auto *support = qobject_cast<QLabel *>(child("Label2"));
        QCOMPARE(m_window->supportMessageNumber(), number);
        // The label shows the static message for that number, so the number and the shown text
        // cannot disagree.
        QCOMPARE(support->text(), ExitWindow::supportMessage(number));
        QVERIFY(support->text().contains(QStringLiteral("www.velmoraforum.com")));
        QVERIFY(support->heightForWidth(support->width()) <= support->height());
    }

    void theFourSupportMessagesDiffer()
    {
        QSet<QString> messages;
        for (int number = 0; number < 4; ++number)
            messages.insert(ExitWindow::supportMessage(number));
        // Four distinct strings in the set prove that no two numbers share a message.
        QCOMPARE(messages.size(), 4);
    }

    void messageFieldIsUnseenButTabReachesItAfterTheFriendsName()
    {
        // The field is visible and enabled, yet lies outside Frame2's rectangle, so Tab can reach
        // it while it cannot be seen.
        QVERIFY(message()->isVisible() && message()->isEnabled());
        QVERIFY(!child("Frame2")->rect().intersects(message()->geometry()));
        focusOn(child("cmdClose"));
        QStringList seen{QStringLiteral("cmdClose")};
        // Eight tabs from Close go once round all eight stops and come back to Close.
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(seen.join(' '),
                 QStringLiteral(
                     "cmdClose Check1 txtName cmdSubmit txtEmail txtFriendEmail txtFriendName txtMessage cmdClose"));
        // Tabbing through the message field must not insert a tab character into its text.
        QCOMPARE(message()->text(), QStringLiteral("Your Message\r\n")); // passed through without typing a tab
    }

    void placeholdersClearAndReturnOnFocus_data()
    {
        // The field's text, after focus in, typed, after focus out. Case counts; the message's line break is content.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("out");
        const auto row = [](const char *tag, const char *field, const char *before, const char *in, const char *typed,
                            const char *out) {
            QTest::newRow(tag) << QString::fromLatin1(field) << QString::fromLatin1(before) << QString::fromLatin1(in)
                               << QString::fromLatin1(typed) << QString::fromLatin1(out);
        };
        row("name, left empty", "txtName", "Your Name", "", "", "Your Name");
        // A placeholder padded with spaces still counts as the placeholder and is cleared. Spaces
        // alone typed into the field count as empty, so leaving it restores the bare placeholder.
        row("name among spaces, spaces typed", "txtName", "  Your Name ", "", "   ", "Your Name");
        // Placeholder matching is case-sensitive, so the lowercase text stays through focus in and
        // focus out.
        row("name in another case", "txtName", "your name", "your name", "", "your name");
        row("email, typed", "txtEmail", "Your Email Address", "", "a@b.c", "a@b.c");
        row("friend's name", "txtFriendName", "Friend's Name", "", "", "Friend's Name");
        // A field holding another field's placeholder text keeps it, because only a field's own
        // placeholder is cleared.
        row("friend's email, not its own placeholder", "txtFriendEmail", "Your Email Address", "Your Email Address", "",
            "Your Email Address");
        // For the message field, the text with the trailing line break is not taken for the
        // placeholder, while the same text without it is cleared.
        row("message with its line break", "txtMessage", "Your Message\r\n", "Your Message\r\n", "",
            "Your Message\r\n");
        row("message without", "txtMessage", "Your Message", "", "", "Your Message");
    }
    void placeholdersClearAndReturnOnFocus()
    {
        QFETCH(QString, field);
        QFETCH(QString, before);
        QFETCH(QString, in);
        QFETCH(QString, typed);
        QFETCH(QString, out);
        // Line edits are handled as QLineEdit; the only other field here is the message field,
        // which is set through message().
        QWidget *w = m_window->findChild<QWidget *>(field);
        auto *line = qobject_cast<QLineEdit *>(w);
        line ? line->setText(before) : message()->setText(before);
        focusOn(w);
        QCOMPARE(text(w), in);
        QTest::keyClicks(w, typed);
        // Another window taking the focus for a while, and handing it back, is no move to another field.
        activateOther();
        QCOMPARE(text(w), in + typed);
        focusOn(w);
        QCOMPARE(text(w), in + typed);
        // Moving focus to the Submit button is the real move to another control, and it runs the
        // focus-out handling.
        focusOn(child("cmdSubmit"));
        QCOMPARE(text(w), out);
        // No message box appears for any of these rows.
        QVERIFY(m_effects.messages.isEmpty());
    }

    void focusMovesRunTheHandlingWhateverComesFirstActivationOrClick_data()
    {
        // Both orders must give the same result, since the click's focus change and the window's
        // activation can arrive in either order.
        QTest::addColumn<bool>("clickFirst");
        QTest::newRow("click into the inactive window, activation after") << true;
        QTest::newRow("activation, then the click") << false;
    }
    void focusMovesRunTheHandlingWhateverComesFirstActivationOrClick()
    {
        QFETCH(bool, clickFirst);
        QWidget *email = child("txtEmail");
        QWidget *submit = child("cmdSubmit");
        focusOn(submit);
        // Into a field at its placeholder: emptied, and what is typed stands alone.
        moveFocus(email, clickFirst);
        QCOMPARE(text(email), QString());
        QTest::keyClicks(email, QStringLiteral("ann"));
        QCOMPARE(text(email), QStringLiteral("ann"));
        // Out of a field left empty: the placeholder is back.
        QTest::keyClick(email, Qt::Key_A, Qt::ControlModifier);
        // Deleting the whole selection empties the field by editing, so focus-out sees an empty
        // field rather than a cleared placeholder.
        QTest::keyClick(email, Qt::Key_Delete);
        moveFocus(submit, clickFirst);
        QCOMPARE(text(email), QStringLiteral("Your Email Address"));
        // From field to field, both handlings run.
        focusOn(email);
        // Moving straight from one field to another must restore the placeholder in the field left
        // and clear it in the field entered.
        moveFocus(child("txtName"), clickFirst);
        QCOMPARE(text(email), QStringLiteral("Your Email Address"));
        QCOMPARE(text(child("txtName")), QString());
    }

    void returningToTheWindowIsNoMove()
    {
        // A field holding its placeholder because the user typed it, and a field the user emptied.
        QWidget *name = child("txtName");
        // The friend's name field still holds its placeholder and is entered from the name field
        // below.
        QWidget *friendName = child("txtFriendName");
        focusOn(name);
        QTest::keyClicks(name, QStringLiteral("Your Name"));
        activateOther();
        // Regaining focus after another window was active must not clear the typed text, even
        // though it equals the placeholder.
        focusOn(name);
        QCOMPARE(text(name), QStringLiteral("Your Name"));
        focusOn(friendName);
        QCOMPARE(text(name), QStringLiteral("Your Name"));
        // The friend's name field was entered at its placeholder and is now empty.
        QCOMPARE(text(friendName), QString());
        // Over two rounds of deactivation and reactivation, the field stays empty and focused;
        // reactivation must neither refill its placeholder nor count as leaving it.
        for (int i = 0; i < 2; ++i) {
            activateOther();
            QCOMPARE(text(friendName), QString());
            m_window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
            QCOMPARE(QApplication::focusWidget(), friendName);
            QCOMPARE(text(friendName), QString());
        }
    }

    void emailFieldsRefuseTypedSpacesOnly_data()
    {
        // A leading '^' in what is typed pastes first.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("refusals");
        const auto row = [](const char *tag, const char *field, const char *typed, const char *result, int refusals) {
            QTest::newRow(tag) << QString::fromLatin1(field) << QString::fromLatin1(typed)
                               << QString::fromLatin1(result) << refusals;
        };
        row("email", "txtEmail", "ann @x. example", "ann@x.example", 2);
        // The pasted " x y" goes in whole, spaces and all. Only the typed space before "b@y" is
        // refused, which gives " x yb@y" and one message.
        row("friend's email, pasted first", "txtFriendEmail", "^ b@y", " x yb@y", 1);
        // The name, friend's-name and message fields take spaces and show no message.
        row("name", "txtName", "Ann  Lee", "Ann  Lee", 0);
        row("friend's name", "txtFriendName", "Bob Ray", "Bob Ray", 0);
        row("message", "txtMessage", "a b", "a b", 0);
    }
    void emailFieldsRefuseTypedSpacesOnly()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        QFETCH(int, refusals);
        // Clipboard text with spaces, used only by the row whose typed text begins with '^'.
        QGuiApplication::clipboard()->setText(QStringLiteral(" x y"));
        QWidget *w = m_window->findChild<QWidget *>(field);
        // Each field starts empty, so no placeholder handling enters the result.
        qobject_cast<QLineEdit *>(w) ? qobject_cast<QLineEdit *>(w)->clear() : message()->setText({});
        focusOn(w);
        if (typed.startsWith('^'))
            QTest::keySequence(w, QKeySequence::Paste);
        QTest::keyClicks(w, typed.mid(typed.startsWith('^') ? 1 : 0));
        QCOMPARE(text(w), result);
        QCOMPARE(m_effects.messages,
                 QStringList(refusals, QStringLiteral("critical:Email Address Cannot Contain Space")));
        // Focus stays in the field after each refusal message.
        QCOMPARE(QApplication::focusWidget(), w);
    }

    void typedLineBreakGoesOutAsCrLfAndTheFormStaysAsItWas()
    {
        const std::pair<const char *, QString> typing[] = {
            {"txtName", "Ann"}, {"txtEmail", "ann@x.example"}, {"txtFriendName", "Zoe"}, {"txtFriendEmail", "z@y.c"}};
        for (const auto &[name, value] : typing) {
            focusOn(child(name));
            QTest::keyClicks(child(name), value);
        }
        focusOn(message()); // unseen, below the frame
        // Ctrl+A selects the message field's starting text, so the typing that follows replaces
        // it.
        QTest::keyClick(message(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(message(), QStringLiteral("Hi"));
        QTest::keyClick(message(), Qt::Key_Return);
        QTest::keyClicks(message(), QStringLiteral("there "));
        QTest::mouseClick(child("cmdSubmit"), Qt::LeftButton);
        // Return goes out as CR LF, and the trailing space after "there" is dropped.
        QCOMPARE(m_record.ReferralMessage, QStringLiteral("Hi\r\nthere"));
        // Submitting opens exactly the address the record now holds.
        QCOMPARE(m_effects.opened, QList<QUrl>{m_record.ReferralUrl});
        // No message box appears, and the fields keep what was typed after the submit.
        QVERIFY(m_effects.messages.isEmpty() && text(child("txtName")) == QStringLiteral("Ann"));
    }

    void longInputIsKeptWholeAndAnAddressTooLongForTheBrowserIsRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("opens");
        const QString letters(40000, QLatin1Char('a'));
        const QString words = QStringLiteral("a ").repeated(25000); // every space goes out as three bytes
        // Plain letters go into the address one byte each, so names of 40 000 letters still open.
        QTest::newRow("name of 40 000 letters") << "txtName" << letters << true;
        QTest::newRow("friend's name of 40 000 letters") << "txtFriendName" << letters << true;
        QTest::newRow("message of 50 000 letters") << "txtMessage" << QString(50000, QLatin1Char('m')) << true;
        // 25 000 letters and 25 000 spaces make 100 000 bytes, against 50 000 for the plain
        // message row, and this row is refused.
        QTest::newRow("message of 50 000 characters, half spaces") << "txtMessage" << words << false;
        QTest::newRow("name of 40 000 letters outside ASCII") << "txtName" << QString(40000, QChar(0xe9)) << false;
        // Cut where no address could carry more, so every key stays quick.
        QTest::newRow("e-mail address of 4 M letters") << "txtEmail"
                                                       << "a@b." + QString(1 << 22, QLatin1Char('e')) << false;
        // Both 4 M rows far exceed kMaxReferralFieldLength, so the field keeps only that many
        // characters.
        QTest::newRow("message of 4 M letters") << "txtMessage" << QString(1 << 22, QLatin1Char('m')) << false;
    }
    void longInputIsKeptWholeAndAnAddressTooLongForTheBrowserIsRefused()
    {
        QFETCH(QString, field);
        QFETCH(QString, input);
        QFETCH(bool, opens);
        // A valid form, except for the one field under test, which takes the row's input instead.
        const std::pair<const char *, QString> form[] = {{"txtName", "Ann"},
                                                         {"txtEmail", "ann@x.example"},
                                                         {"txtFriendName", "Zoe"},
                                                         {"txtFriendEmail", "z@y.example"},
                                                         {"txtMessage", "Hi"}};
        for (const auto &[name, value] : form) {
            const QString typed = field == QLatin1String(name) ? input : value;
            // A line edit takes the text by insert, which applies its length limit and validator
            // as a paste does. The message field takes it through the clipboard and its own paste.
            if (auto *line = qobject_cast<QLineEdit *>(child(name))) {
                line->clear();
                line->insert(typed); // as a paste does
            } else {
                message()->clear();
                auto *data = new QMimeData;
                data->setText(typed);
                QApplication::clipboard()->setMimeData(data);
                message()->paste();
            }
            // Each field holds the input cut to kMaxReferralFieldLength characters at most.
            QCOMPARE(text(child(name)).size(), qMin(typed.size(), qsizetype(kMaxReferralFieldLength)));
        }
        QTest::mouseClick(child("cmdSubmit"), Qt::LeftButton);
        if (opens) {
            QVERIFY(m_effects.messages.isEmpty());
            QCOMPARE(m_effects.opened, QList<QUrl>{m_record.ReferralUrl});
        } else {
            // Only fields with a refused row are listed; each maps to the critical message the
            // submit must show.
            const QHash<QString, ReferralProblem> tooLong{{"txtName", ReferralProblem::NameTooLong},
                                                          {"txtEmail", ReferralProblem::EmailTooLong},
                                                          {"txtMessage", ReferralProblem::MessageTooLong}};
            QCOMPARE(m_effects.messages, QStringList{"critical:" + referralProblemText(tooLong.value(field))});
            // A refused submit opens nothing and leaves no address in the record.
            QVERIFY(m_effects.opened.isEmpty() && m_record.ReferralUrl.isEmpty());
        }
        for (const auto &[name, value] : form) // the form as it was
            QCOMPARE(text(child(name)), field == QLatin1String(name) ? input.left(kMaxReferralFieldLength) : value);
    }

private:
    // Looks a widget up by object name in the window; findChild returns null if no child has that
    // name.
    QWidget *child(const char *name) const { return m_window->findChild<QWidget *>(QLatin1String(name)); }
    MessageField *message() const { return m_window->findChild<MessageField *>(QStringLiteral("txtMessage")); }
    // Reads a line edit's text directly and takes any other field to be the message field.
    QString text(QWidget *field) const
    {
        auto *line = qobject_cast<QLineEdit *>(field);
        return line ? line->text() : message()->text();
    }
    // Rebuilds the whole fixture. The old window goes first, before the effects and record it was
    // constructed with are replaced; then the new window is shown with r as its only queued random
    // value.
    void load(double r)
    {
        registerFontSubstitutes();
        m_window.reset();
        m_effects = test::FakeEffects();
        // The one value the window's preparation is expected to consume.
        m_effects.randoms = {r};
        m_record = ReferralRecord();
        m_window = std::make_unique<ExitWindow>(m_effects, m_record);
        m_window->show(); // as the hand-over shows it
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // Activates the window, gives the field focus as Tab would and lets focus events run, failing
    // the test if focus did not arrive.
    void focusOn(QWidget *field)
    {
        // The window is shown without activating it; focus moves only in an active window.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        field->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), field);
        QCoreApplication::processEvents(); // the placeholder leaves once the focus has come
    }

    // Creates a plain 100 by 100 window once and activates it, which takes activation from the
    // exit window without moving focus inside it.
    void activateOther()
    {
        if (!m_other) {
            m_other = std::make_unique<QWidget>();
            m_other->resize(100, 100);
        }
        m_other->show();
        m_other->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_other.get()));
    }
    // Moves focus with the mouse reason while the exit window is inactive, either before or after
    // it is reactivated.
    void moveFocus(QWidget *to, bool clickFirst)
    {
        // A click into an inactive window: the focus moves at once, the focus-in event comes with the activation.
        activateOther();
        if (clickFirst)
            to->setFocus(Qt::MouseFocusReason);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        if (!clickFirst)
            to->setFocus(Qt::MouseFocusReason);
        QCOMPARE(QApplication::focusWidget(), to);
        QCoreApplication::processEvents(); // the placeholder leaves once the focus has come
    }

    std::unique_ptr<QWidget> m_other;
    test::FakeEffects m_effects;
    ReferralRecord m_record;
    // Declared last, so destroyed first, before the effects and record it was constructed with.
    std::unique_ptr<ExitWindow> m_window;
};

QTEST_MAIN(ExitWindowTest)
#include "exitwindow_test.moc"
