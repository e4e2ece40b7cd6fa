/*
 * Qt Test checks of ResultWindow, a fixed-size window whose stacked panels show a reading's Day,
 * Problem and Solution colours and then a Show All page. Before each test, `init` builds a new
 * window on a fresh `test::FakeEffects`, fills it with reading (15, 7, 15), opens it on the Day
 * panel and shows it. Tests then drive it with clicks and keys and read the outcome from the
 * window (front panel, focus chain, pixels) or from the fake (pauses, clipboard clears, opened
 * pages). Tests that check the window's stored starting state build their own const window, which
 * is never filled or opened.
 */
#include "links/sitelinks.h"
#include "reading/catalogue.h"
#include "support/fakeeffects.h"
#include "support/sitelinks.h"
#include "ui/common/fonts.h"
#include "ui/common/frame.h"
#include "ui/common/labels.h"
#include "ui/common/picturebox.h"
#include "ui/result/resultwindow.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace tintwise;

class ResultWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test's `init`.
    void initTestCase() { registerFontSubstitutes(); }
    void init()
    {
        // A fresh fake per test, so pause lists, clear counts and opened pages recorded by an
        // earlier test cannot leak into this one.
        m_effects = test::FakeEffects();
        m_window = new ResultWindow(m_effects);
        m_window->fillReading(reading(15, 7, 15));
        m_window->openOnDayPanel();
        m_window->show();
        // Waits for the window to be exposed, so the pixel grabs and key clicks below act on a
        // mapped window.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // Filling a reading empties the clipboard once per description box, so the count is reset
        // here and tests that count clears see only their own actions.
        m_effects.clipboardClears = 0;
    }

    // `m_window` is a QPointer, so it reads null if the window is already gone, and deleting a
    // null pointer does nothing.
    void cleanup() { delete m_window.data(); }

    // A panel's frontness is read from the central widget's child order: `children()` lists the
    // widgets back to front, and `prepend` turns that into front to back.
    void windowIsFixedWithFivePanelsInOneRectangle()
    {
        const ResultWindow fresh(m_effects);
        QCOMPARE(fresh.centralWidget()->size(), QSize(628, 376));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(fresh.minimumSize(), fresh.maximumSize());
        QStringList frontToBack;
        for (QObject *o : fresh.centralWidget()->children())
            if (o->isWidgetType())
                frontToBack.prepend(o->objectName());
        QCOMPARE(frontToBack.join(' '),
                 QStringLiteral("Frame2 Frame5 fraMsg fraProblemColor fraSolutionColor fraCoosenColor frmShowAll"));
        // `mid(3)` leaves fraProblemColor, fraSolutionColor, fraCoosenColor and frmShowAll, and
        // each must match fraMsg's geometry, so all five panels share one rectangle.
        for (const QString &panel : frontToBack.mid(3))
            QCOMPARE(fresh.findChild<QWidget *>(panel)->geometry(), fresh.findChild<QWidget *>("fraMsg")->geometry());
    }

    // Checked on an unshown window: `isHidden` is true only for widgets hidden in their own right,
    // so these stay hidden even after the window is shown.
    void waitAndShowAllStartHidden()
    {
        const ResultWindow fresh(m_effects);
        for (const char *name : {"fraMsg", "picMessage", "shp1", "shp2", "shp3", "shp4", "frmShowAll"})
            QVERIFY2(fresh.findChild<QWidget *>(QLatin1String(name))->isHidden(), name);
    }

    void exitStandsLeftOfBack() { QVERIFY(child("cmdExit")->geometry().right() < child("cmdBack")->geometry().left()); }

    void showAllAndMoneyMenusAreStoredSwitchedOff()
    {
        const ResultWindow fresh(m_effects);
        // The pattern is anchored at both ends, so it matches only those two action names, and the
        // size check guards the indexing that follows.
        const auto off = fresh.findChildren<QAction *>(QRegularExpression("^mnu(ShowAll|MakeMoneyOnline)$"));
        QVERIFY(off.size() == 2 && !off[0]->isEnabled() && !off[1]->isEnabled());
    }

    // Show All is shown but sent to the back, so before the click it lies under the Day panel and
    // the test checks that the Day panel's pixels win.
    void showAllBehindTheDayPanelDoesNotShowThrough()
    {
        child("frmShowAll")->show();
        child("frmShowAll")->lower();
        // One point falls inside a description box and the other two lie on the banner (y 48) and
        // footer (y 320) edges; all three are in central-widget coordinates.
        const QPoint insideABox(20, 48 + 200), bannerEdge(300, 48), footerEdge(300, 320);
        QImage shot = m_window->centralWidget()->grab().toImage();
        QCOMPARE(QColor(shot.pixel(insideABox)), QColor(0x40, 0x40, 0x40));
        QTest::mouseClick(child("cmdShowAll"), Qt::LeftButton);
        shot = m_window->centralWidget()->grab().toImage();
        // After the click the same point must take Show All's white box colour, and the edges must
        // take its 0x800080 border.
        QCOMPARE(QColor(shot.pixel(insideABox)), QColor(Qt::white));
        QCOMPARE(QColor(shot.pixel(bannerEdge)), QColor(0x80, 0x00, 0x80));
        QCOMPARE(QColor(shot.pixel(footerEdge)), QColor(0x80, 0x00, 0x80));
    }

    void longestInterpretationsFit()
    {
        m_window->fillReading(reading(9, 9, 9)); // yellow: the longest text
        for (const char *name :
             {"lblChoosenColorInterpretation", "lblProblemColorInterpretation", "lblSolutionColorInterpretation"}) {
            auto *label = child<QLabel>(name);
            // `heightForWidth` at the label's current width is the height the wrapped text needs;
            // it must not exceed the height the label has, or the text would be cut off.
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), name);
        }
    }

    void showAllNameGrowsToTheLongestName()
    {
        m_window->fillReading(reading(9, 9, 9));
        // Filling with the shorter names first means the label must grow again on the second fill,
        // not just keep its first size.
        m_window->fillReading(reading(15, 7, 15)); // the longest name: auto-size follows it
        auto *name = child<QLabel>("lblShowAllProblemColor");
        // The label must be at least as wide as the pixel advance of the longest name in its own
        // font.
        QVERIFY(name->width() >= name->fontMetrics().horizontalAdvance(QStringLiteral("Olive Green")));
    }

    void showAllDescriptionScrollsAndRefusesTyping()
    {
        auto *box = child<QPlainTextEdit>("txtShowAllSolutionColorDesc");
        QTest::mouseClick(child("cmdShowAll"), Qt::LeftButton);
        // A scroll range above zero means the text overflows the box and can be scrolled.
        QVERIFY(box->verticalScrollBar()->maximum() > 0);
        box->setFocus();
        QTest::keyClicks(box, "typed");
        QTest::keyClick(box, Qt::Key_Delete);
        // Typed characters and Delete must leave the text equal to catalogue entry 15, the
        // reading's Solution colour, so the box does not accept edits.
        QCOMPARE(box->toPlainText(), colourCatalogue()[15].text);
    }

    // Each row walks to a panel with Next and then presses one of Esc, Return or Enter there;
    // every row expects Show All in front right away.
    void escAndEnterBringUpShowAllAtOnce_data()
    {
        QTest::addColumn<int>("nexts"); // reveals walked before the key
        QTest::addColumn<int>("key");
        QTest::newRow("Esc on the Day panel") << 0 << int(Qt::Key_Escape);
        QTest::newRow("Return on the Day panel") << 0 << int(Qt::Key_Return);
        QTest::newRow("Esc on the Problem panel") << 1 << int(Qt::Key_Escape);
        QTest::newRow("Enter on the Solution panel") << 2 << int(Qt::Key_Enter);
    }
    void escAndEnterBringUpShowAllAtOnce()
    {
        QFETCH(int, nexts);
        QFETCH(int, key);
        // Clicking a panel's Next reveals the next panel, so one click reaches Problem and two
        // reach Solution.
        if (nexts >= 1)
            click("cmdChoosenColor");
        if (nexts >= 2)
            click("cmdProblemColor");
        if (QWidget *focused = m_window->focusWidget())
            focused->clearFocus(); // Enter goes to the default button only off buttons
        QTest::keyClick(m_window, Qt::Key(key));
        QCOMPARE(m_window->frontPanel(), m_window->showAllPanel());
    }

    void returnOnAFocusedBackButtonGoesBack()
    {
        // The spy counts `backRequested` emissions, and exactly one means Return pressed Back once
        // and did nothing else.
        QSignalSpy back(m_window, &ResultWindow::backRequested);
        child("cmdBack")->setFocus(); // a focused button takes Enter for itself
        QTest::keyClick(m_window, Qt::Key_Return);
        QCOMPARE(back.count(), 1);
    }

    void escDuringARevealBringsUpShowAllOverTheWait()
    {
        QWidget *frontDuringWait = nullptr;
        // `onPause` is called at each pause of a reveal with its number; at the second pause Esc
        // is pressed and the panel in front at that moment is recorded.
        m_effects.onPause = [&](int n) {
            if (n == 2) {
                QTest::keyClick(m_window, Qt::Key_Escape);
                frontDuringWait = m_window->frontPanel();
            }
        };
        click("cmdChoosenColor");
        QCOMPARE(frontDuringWait, m_window->showAllPanel());
        // After Esc, Show All sits over the wait, but the reveal still finishes and brings the
        // Problem panel to the front, leaving Show All shown behind it.
        QCOMPARE(m_window->frontPanel(), m_window->problemPanel()); // the wait ends on its target
        QVERIFY(!m_window->showAllPanel()->isHidden());
    }

    void coveredNextButtonTakesKeysButDoesNothing_data()
    {
        QTest::addColumn<bool>("duringTheWait");
        QTest::newRow("under the wait panel") << true;
        QTest::newRow("under the Problem panel") << false;
    }
    void coveredNextButtonTakesKeysButDoesNothing()
    {
        QFETCH(bool, duringTheWait);
        auto *dayNext = child<QPushButton>("cmdChoosenColor");
        dayNext->setFocus();
        QSignalSpy clicked(dayNext, &QPushButton::clicked);
        // With `duringTheWait`, Space goes to the Day panel's Next at the first pause, while the
        // wait panel covers it; otherwise it goes after the reveal has ended.
        m_effects.onPause = [&](int n) {
            if (n == 1 && duringTheWait)
                QTest::keyClick(dayNext, Qt::Key_Space);
        };
        click("cmdChoosenColor");
        if (!duringTheWait)
            QTest::keyClick(dayNext, Qt::Key_Space);
        QCoreApplication::processEvents();
        // Two clicks are the mouse click plus the key, so the covered button still received the
        // key.
        QCOMPARE(clicked.count(), 2);                      // the key reached the button, as the click before it did
        QCOMPARE(m_effects.pauses.size(), std::size_t(4)); // one reveal's wait only
        // Only the first reveal ran, so the covered button's click started no second reveal and
        // the Problem panel stays in front.
        QCOMPARE(m_window->frontPanel(), m_window->problemPanel());
    }

    void mouseOverADescriptionBoxEmptiesTheClipboard_data()
    {
        // Each mouse event over a description box empties it; keys in a box and the mouse elsewhere do not.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("empties");
        // Turns the Latin-1 arguments into QString values for the row's three columns.
        const auto row = [](const char *tag, const char *target, const char *action, bool empties) {
            QTest::newRow(tag) << QString::fromLatin1(target) << QString::fromLatin1(action) << empties;
        };
        row("move over the Day box", "txtShowAllDayColorDesc", "move", true);
        row("move over the Problem box", "txtShowAllProblemColorDesc", "move", true);
        row("move over the Solution box", "txtShowAllSolutionColorDesc", "move", true);
        row("move over a heading", "Label5", "move", false);
        row("keys in the Day box", "txtShowAllDayColorDesc", "keys", false);
        row("press on a name", "lblShowAllDayColor", "press", false);
        row("press in the Day box", "txtShowAllDayColorDesc", "press", true);
        row("release in the Problem box", "txtShowAllProblemColorDesc", "release", true);
        row("right press in the Solution box", "txtShowAllSolutionColorDesc", "right", true);
    }
    void mouseOverADescriptionBoxEmptiesTheClipboard()
    {
        QFETCH(QString, target);
        QFETCH(QString, action);
        QFETCH(bool, empties);
        QTest::mouseClick(child("cmdShowAll"), Qt::LeftButton);
        // Clicking Show All may itself clear the clipboard, so the count is reset and only the
        // action under test is measured.
        m_effects.clipboardClears = 0;
        auto *box = m_window->findChild<QPlainTextEdit *>(target);
        // A QPlainTextEdit takes mouse input on its viewport, so for the boxes the events go
        // there; other targets such as labels get the events themselves.
        QWidget *surface = box ? box->viewport() : m_window->findChild<QWidget *>(target);
        const QPoint at(10, 10);
        if (action == QLatin1String("press"))
            QTest::mousePress(surface, Qt::LeftButton, {}, at);
        else if (action == QLatin1String("release"))
            QTest::mouseRelease(surface, Qt::LeftButton, {}, at);
        else if (action == QLatin1String("right"))
            QTest::mousePress(surface, Qt::RightButton, {}, at);
        else if (action == QLatin1String("move")) // through the window, which finds the control under the pointer
            QTest::mouseMove(m_window->windowHandle(), surface->mapTo(m_window, at));
        else
            QTest::keyClick(box, Qt::Key_Down, Qt::ShiftModifier);
        // Any clear counts as emptying, so the check compares "at least one clear" with the row's
        // expectation.
        QCOMPARE(m_effects.clipboardClears > 0, empties);
    }

    void writingAReadingEmptiesTheClipboardOncePerBox()
    {
        // Even of the same texts.
        m_window->fillReading(reading(15, 7, 15));
        // Three clears, one per description box, even though the texts are the same as the ones
        // `init` wrote.
        QCOMPARE(m_effects.clipboardClears, 3);
    }

    void menusAndLabelsOpenTheirPages_data()
    {
        // The other headings and the names of Show All open none.
        test::addLinkColumns();
        test::addSharedLinkRows();
        // Each row names a control to activate and the page it should open; an empty page means
        // nothing opens.
        test::addLinkRow("banner heading", "Label1", "fully-branded");
        test::addLinkRow("another heading", "Label15", "");
        test::addLinkRow("a name in Show All", "lblShowAllSolutionColor", "");
    }
    void menusAndLabelsOpenTheirPages()
    {
        QFETCH(QString, control);
        QFETCH(QString, page);
        QTest::mouseClick(child("cmdShowAll"), Qt::LeftButton);
        test::activate(m_window, control);
        // An empty page expects no opened URL, and otherwise exactly one: the site URL of that
        // page.
        QCOMPARE(m_effects.opened, page.isEmpty() ? QList<QUrl>{} : QList<QUrl>{sitePageUrl(page)});
        // Opening a page must leave Show All in front.
        QCOMPARE(m_window->frontPanel(), m_window->showAllPanel());
    }

    void tabOrderAndFocusStayOnThePanelInFront_data()
    {
        // Tab index 3, 4, 10, 20, 31, 35, 39, 40 give the order; a covered panel's controls leave it. The focus on
        // a control that comes to be covered goes on to the first control of the panel in front.
        QTest::addColumn<int>("nexts"); // reveals walked, each by its Next, before Show All
        QTest::addColumn<bool>("showAll");
        QTest::addColumn<QString>("focusedFirst");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("chain");
        // Example from the Problem row: focus starts on cmdChoosenColor, one Space reveals the
        // Problem panel, focus moves to cmdProblemColor, and the chain keeps Back and Exit but
        // drops the Day panel's Next.
        QTest::newRow("Day panel") << 0 << false << "cmdBack"
                                   << "cmdBack"
                                   << "cmdBack cmdExit cmdChoosenColor";
        QTest::newRow("Problem panel") << 1 << false << "cmdChoosenColor"
                                       << "cmdProblemColor"
                                       << "cmdBack cmdExit cmdProblemColor";
        QTest::newRow("Solution panel") << 2 << false << "cmdChoosenColor"
                                        << "cmdShowAll"
                                        << "cmdBack cmdExit cmdShowAll";
        QTest::newRow("Show All from the Solution panel")
            << 2 << true << "cmdChoosenColor"
            << "txtShowAllDayColorDesc"
            << "cmdBack cmdExit txtShowAllDayColorDesc txtShowAllSolutionColorDesc txtShowAllProblemColorDesc";
        QTest::newRow("Show All from Back") << 0 << true << "cmdBack"
                                            << "cmdBack"
                                            << "cmdBack cmdExit txtShowAllDayColorDesc txtShowAllSolutionColorDesc "
                                               "txtShowAllProblemColorDesc";
    }
    void tabOrderAndFocusStayOnThePanelInFront()
    {
        QFETCH(int, nexts);
        QFETCH(bool, showAll);
        QFETCH(QString, focusedFirst);
        QFETCH(QString, focused);
        QFETCH(QString, chain);
        // Focus and Tab order only take effect in the active window, so the test waits until the
        // window is active.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        child(focusedFirst.toLatin1())->setFocus();
        for (int i = 0; i < nexts; ++i) {
            QTest::keyClick(m_window->focusWidget(), Qt::Key_Space);
            QCoreApplication::processEvents(); // a reveal runs from the event loop
        }
        // Esc is sent to the focused widget to bring up Show All, as the Esc tests above do from
        // the window.
        if (showAll)
            QTest::keyClick(m_window->focusWidget(), Qt::Key_Escape);
        QCOMPARE(m_window->focusWidget()->objectName(), focused);
        QStringList tabbed;
        QWidget *w = child("cmdBack");
        // Walks the focus chain from Back and keeps the widgets Tab can reach: they take Tab
        // focus, belong to this window and are visible in it. Qt's internal `qt_`-named helpers
        // are skipped.
        do {
            if (w->focusPolicy() & Qt::TabFocus && w->window() == m_window && w->isVisibleTo(m_window) &&
                !w->objectName().startsWith(QLatin1String("qt_")))
                tabbed << w->objectName();
            w = w->nextInFocusChain();
        } while (w != child("cmdBack") && tabbed.size() < 20);
        QCOMPARE(tabbed.join(' '), chain);
    }

private:
    // Finds a child of the window by object name as type `T`, or returns null when none matches.
    template <typename T = QWidget> T *child(const char *name) const
    {
        return m_window->findChild<T *>(QLatin1String(name));
    }
    // Clicks the named button and then lets pending events run.
    void click(const char *button)
    {
        QTest::mouseClick(child(button), Qt::LeftButton);
        QCoreApplication::processEvents(); // a reveal runs from the event loop
    }
    // Builds a reading from three colour indices, narrowed to `int16_t`, then passes it to
    // `FillSelectionRecord` before returning it.
    static SelectionRecord reading(int day, int problem, int solution)
    {
        SelectionRecord record;
        record.DayColorIndex = std::int16_t(day);
        record.ProblemColorIndex = std::int16_t(problem);
        record.SolutionColorIndex = std::int16_t(solution);
        FillSelectionRecord(record);
        return record;
    }

    test::FakeEffects m_effects;
    QPointer<ResultWindow> m_window;
};

// Generates `main`, which creates the application and runs each private slot as a test, with
// `init` and `cleanup` around every one.
QTEST_MAIN(ResultWindowTest)
#include "resultwindow_test.moc"
