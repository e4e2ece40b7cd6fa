/*
 * Checks what a screen reader would find in the app's four windows. Each control the user can act
 * on, and each menu entry, must have a name with no '&'. Links and picture patches must say what a
 * click does, and a press on a link must open a page through the fake effects. Fields must keep
 * their names while their text changes, panels must report as groups whose invisibility matches
 * being covered or hidden, and the waits must announce themselves. Every test builds its own
 * Windows or App on fresh FakeEffects. Only s_sent is shared, filled by the update handler in the
 * rerun that waitsAnnounceThemselves starts under a private X server and accessibility bus.
 */
#include "reading/catalogue.h"
#include "shell/app.h"
#include "support/fakeeffects.h"
#include "ui/about/aboutwindow.h"
#include "ui/common/accessibility.h"
#include "ui/common/fonts.h"
#include "ui/common/frame.h"
#include "ui/common/labels.h"
#include "ui/common/picturebox.h"
#include "ui/exit/exitwindow.h"
#include "ui/main/mainwindow.h"
#include "ui/result/resultwindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace tintwise;

namespace {

// Set only in the environment of the relaunched child. Its presence makes waitsAnnounceThemselves
// record events instead of relaunching itself.
const char kUnderABus[] = "TINTWISE_TEST_ACCESSIBILITY_BUS";

// Counts a widget as a control if it is one of the listed input classes or takes focus from Tab.
// The bit test lets StrongFocus and WheelFocus pass but not ClickFocus or NoFocus, so a LinkLabel
// counts through its cast even with NoFocus.
bool actedOn(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget) ||
           qobject_cast<const LinkLabel *>(widget) || (widget->focusPolicy() & Qt::TabFocus);
}

// One recorded accessibility event. The defaulted equality lets QList::contains match a Sent on
// both object and type.
struct Sent
{
    QObject *object;
    QAccessible::Event type;
    bool operator==(const Sent &) const = default;
};
// Lives at file scope because the update handler is a plain function pointer, so the lambda
// installed there cannot capture anything.
QList<Sent> s_sent;

/// The four windows of one run, each found by its object name.
struct Windows
{
    // Declared first, so it is constructed before app and about, which are built from it, and
    // destroyed after them.
    test::FakeEffects effects;
    App app{effects};
    AboutWindow about{effects};

    // Any name other than the three checked, "frmAbout" included, yields the About box.
    QWidget *byName(const QString &name)
    {
        if (name == QLatin1String("frmMain"))
            return app.mainWindow();
        if (name == QLatin1String("frmDisplay"))
            return app.resultWindow();
        if (name == QLatin1String("frmNagScreen2"))
            return app.exitWindow();
        return &about;
    }
};

/// What the user can act on in a window. The toolkit's own parts (a menu bar's overflow button, a list's popup) are
/// the toolkit's business.
QList<QWidget *> controlsOf(QWidget *top)
{
    QList<QWidget *> controls;
    // findChildren walks all descendants. Requiring window() == top drops widgets that are their
    // own top-level windows, such as popups, and the "qt_" prefix drops the toolkit's internal
    // children.
    for (QWidget *widget : top->findChildren<QWidget *>())
        if (widget->window() == top && !widget->objectName().startsWith(QLatin1String("qt_")) && actedOn(widget))
            controls << widget;
    return controls;
}

// Shared data rows for the tests whose only column is the window's object name.
void addWindowRows()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << "frmMain";
    QTest::newRow("result window") << "frmDisplay";
    QTest::newRow("exit screen") << "frmNagScreen2";
    QTest::newRow("About box") << "frmAbout";
}

} // namespace

/// What a screen reader finds in the four windows: a name for everything the user can act on, and the waits
/// announcing themselves.
class AccessibilityTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before any row, so every window is built with the font substitutes in place.
    void initTestCase() { registerFontSubstitutes(); }
    void everyControlHasAName_data();
    void everyControlHasAName();
    void linksAndPatchesSayWhatAClickDoes_data() { addWindowRows(); }
    void linksAndPatchesSayWhatAClickDoes();
    void pressOnALinkOpensItsPage_data() { addWindowRows(); }
    void pressOnALinkOpensItsPage();
    void fieldNamesDoNotFollowTheirPlaceholders();
    void panelsAreGroupsAndCoveredOnesAreNotShowing_data();
    void panelsAreGroupsAndCoveredOnesAreNotShowing();
    void waitsAnnounceThemselves_data();
    void waitsAnnounceThemselves();

private:
    // Kept out of the private slots so Qt Test does not run it as a test of its own.
    void runAgainWhereAScreenReaderCouldListen();
};

void AccessibilityTest::everyControlHasAName_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("controls"); // menu entries included: a control the walk passes by shows here
    // Widget controls plus menu entries: 22 + 9 gives 31 visits. Changing either count without
    // updating this row fails the QCOMPARE below.
    QTest::newRow("main window") << "frmMain" << 22 + 9;
    QTest::newRow("result window") << "frmDisplay" << 12 + 11;
    QTest::newRow("exit screen") << "frmNagScreen2" << 9;
    QTest::newRow("About box") << "frmAbout" << 3;
}

void AccessibilityTest::everyControlHasAName()
{
    QFETCH(QString, window);
    QFETCH(int, controls);
    Windows windows;
    QWidget *top = windows.byName(window);

    QStringList faults;
    int visited = 0;
    // Every call counts as a visit, faulty or not. A null interface gives an empty name, which is
    // reported like a blank one, and an '&' means a mnemonic marker reached the spoken name.
    const auto named = [&](QAccessibleInterface *node, const QString &what) {
        ++visited;
        const QString name = node ? node->text(QAccessible::Name) : QString();
        if (name.trimmed().isEmpty() || name.contains(QLatin1Char('&')))
            faults << QStringLiteral("%1 is named \"%2\"").arg(what, name);
    };
    for (QWidget *widget : controlsOf(top))
        named(QAccessible::queryAccessibleInterface(widget), widget->objectName());
    if (auto *bar = top->findChild<QMenuBar *>()) {
        // Held in a std::function so the lambda can call itself.
        std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
            for (int i = 0; i < node->childCount(); ++i) {
                QAccessibleInterface *child = node->child(i);
                // Recurses into every child, not only menu items, so entries inside a menu's popup
                // are reached too.
                if (child->role() == QAccessible::MenuItem)
                    named(child, QStringLiteral("menu entry %1").arg(child->text(QAccessible::Name)));
                walk(child); // separators have no entries; a menu's entries lie in its popup
            }
        };
        walk(QAccessible::queryAccessibleInterface(bar));
    }

    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // Catches a control the walk skipped in silence, which the faults list alone would not show.
    QCOMPARE(visited, controls);
}

void AccessibilityTest::linksAndPatchesSayWhatAClickDoes()
{
    QFETCH(QString, window);
    Windows windows;
    QStringList faults;
    int seen = 0;
    for (QWidget *widget : controlsOf(windows.byName(window))) {
        auto *link = qobject_cast<LinkLabel *>(widget);
        auto *patch = qobject_cast<PictureBox *>(widget);
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
        // Widgets that are neither links nor patches, or have no interface, are skipped. The check
        // on seen below keeps a row from passing while checking nothing.
        if (!(link || patch) || !node)
            continue;
        ++seen;
        const QString what = widget->objectName();
        if (node->text(QAccessible::Description).isEmpty())
            faults << what + QStringLiteral(" says nothing of what a click does");
        if (patch && node->role() != QAccessible::Button)
            faults << what + QStringLiteral(" is no button");
        // Kept out of the tab order.
        if (link && (node->role() != QAccessible::Link || link->focusPolicy() != Qt::NoFocus))
            faults << what + QStringLiteral(" is no link outside the tab order");
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QVERIFY(seen > 0);
}

void AccessibilityTest::pressOnALinkOpensItsPage()
{
    // A screen reader's press opens the page as a click does.
    QFETCH(QString, window);
    Windows windows;
    QStringList faults;
    int links = 0;
    for (QWidget *widget : controlsOf(windows.byName(window))) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
        if (!qobject_cast<LinkLabel *>(widget) || !node)
            continue;
        ++links;
        const QString press = QAccessibleActionInterface::pressAction();
        QAccessibleActionInterface *actions = node->actionInterface();
        // The count is taken just before the press, so each link must add exactly one entry. A
        // link with no press action leaves the count unchanged and is reported.
        const qsizetype opened = windows.effects.opened.size();
        if (actions && actions->actionNames().contains(press))
            actions->doAction(press);
        if (windows.effects.opened.size() != opened + 1)
            faults << widget->objectName() + QStringLiteral(" opens nothing when pressed");
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QVERIFY(links > 0);
}

void AccessibilityTest::fieldNamesDoNotFollowTheirPlaceholders()
{
    // A field's text is its placeholder until the user types: its name must not follow it. Only the exit screen
    // has fields.
    Windows windows;
    QStringList faults;
    int fields = 0;
    for (QWidget *widget : controlsOf(windows.app.exitWindow())) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
        if (!node)
            continue;
        // Read before the text is set, so a name that tracks the text shows up as a difference.
        const QString name = node->text(QAccessible::Name);
        // Only QLineEdit and MessageField count as fields, and the exit screen must have five of
        // them.
        if (auto *line = qobject_cast<QLineEdit *>(widget))
            line->setText(QStringLiteral("someone@example.org"));
        else if (auto *message = qobject_cast<MessageField *>(widget))
            message->setText(QStringLiteral("Hello\r\n"));
        else
            continue;
        ++fields;
        if (node->text(QAccessible::Name) != name)
            faults << widget->objectName() + QStringLiteral(" changes its name with its text");
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QCOMPARE(fields, 5);
}

void AccessibilityTest::panelsAreGroupsAndCoveredOnesAreNotShowing_data()
{
    QTest::addColumn<QString>("window"); // the About box has no panels
    QTest::newRow("main window") << "frmMain";
    QTest::newRow("result window") << "frmDisplay";
    QTest::newRow("exit screen") << "frmNagScreen2";
}

void AccessibilityTest::panelsAreGroupsAndCoveredOnesAreNotShowing()
{
    // A panel seen as a frame, the role of a window, makes screen readers drop the focus inside it. In the
    // result window only the panel in front shows, and nothing behind it takes the focus.
    QFETCH(QString, window);
    Windows windows;
    QWidget *top = windows.byName(window);
    // Fills the result window from an empty SelectionRecord and brings the Day panel to the front,
    // which leaves the other four panels covered.
    if (window == QLatin1String("frmDisplay")) {
        windows.app.resultWindow()->fillReading(SelectionRecord{});
        windows.app.resultWindow()->openOnDayPanel();
    }
    // Shown and exposed first, so the invisible state reflects a real window and not one never
    // shown.
    top->show();
    QVERIFY(QTest::qWaitForWindowExposed(top));
    QStringList faults;
    int panels = 0;
    for (Frame *panel : top->findChildren<Frame *>()) {
        ++panels;
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(panel);
        const QString what = panel->objectName();
        if (!node || node->role() != QAccessible::Grouping)
            faults << what + QStringLiteral(" is no group");
        else if (!panel->caption().isEmpty() && node->text(QAccessible::Name) != labelText(panel->caption()))
            faults << what + QStringLiteral(" is not named by its caption");
        const bool behind = panel->isCovered();
        // A panel must be invisible exactly when it is covered or hidden. For example, a covered
        // but unhidden panel must report invisible.
        if (node && node->state().invisible != (behind || panel->isHidden()))
            faults << what + QStringLiteral(" shows as what it is not");
        if (behind)
            for (QWidget *control : controlsOf(panel))
                faults << control->objectName() + QStringLiteral(" takes the focus behind ") + what;
    }
    if (window == QLatin1String("frmDisplay")) {
        int covered = 0;
        for (Frame *panel : top->findChildren<Frame *>())
            covered += panel->isCovered();
        QCOMPARE(covered, 4); // every panel of the five but the Day panel
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QVERIFY(panels > 0);
}

void AccessibilityTest::waitsAnnounceThemselves_data()
{
    QTest::addColumn<bool>("reveal");
    QTest::newRow("main window's draw") << false;
    QTest::newRow("result window's reveal") << true;
}

void AccessibilityTest::waitsAnnounceThemselves()
{
    QFETCH(bool, reveal);
    // In the first run no event would arrive, so the row relaunches itself and passes or fails on
    // the child's exit code.
    if (!qEnvironmentVariableIsSet(kUnderABus)) {
        runAgainWhereAScreenReaderCouldListen();
        return;
    }
    // Waits up to 15 s for the accessibility layer to switch on in the child, which the relaunch
    // requests through QT_LINUX_ACCESSIBILITY_ALWAYS_ON.
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 15000);
    // The handler takes every event instead of the screen readers' bus.
    QAccessible::installUpdateHandler([](QAccessibleEvent *event) { s_sent.append({event->object(), event->type()}); });
    // Runs even when a QVERIFY returns early, so the next row starts with no handler and an empty
    // list.
    const auto uninstall = qScopeGuard([] {
        QAccessible::installUpdateHandler(nullptr);
        s_sent.clear();
    });

    test::FakeEffects effects;
    App app(effects);
    MainWindow *main = app.mainWindow();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    // What was said by the first pause of the wait, while the strip is up.
    const int firstPause = reveal ? 5 : 1;
    QList<Sent> sentByFirstPause;
    // Copies everything said so far whenever the pause number equals firstPause. A later pause
    // with the same number would overwrite the copy.
    effects.onPause = [&](int pause) {
        if (pause == firstPause)
            sentByFirstPause = s_sent;
    };

    // Picks index 6 and clicks patch 3. In the main-window case the announcer's name is then
    // expected to start with "7".
    main->numberChooser()->setCurrentIndex(6);
    QTest::mouseClick(main->patch(3), Qt::LeftButton);
    QTRY_VERIFY(app.isResultWindowLoaded() && app.resultWindow()->isVisible());
    ResultWindow *result = app.resultWindow();
    if (reveal) {
        // In the reveal case the wait under test follows this click, and the test waits until the
        // problem panel is in front.
        QTest::mouseClick(result->findChild<QPushButton *>(QStringLiteral("cmdChoosenColor")), Qt::LeftButton);
        QTRY_VERIFY(result->frontPanel() == result->problemPanel());
    }

    // Takes the strip of the window whose wait is under test.
    QObject *strip = reveal ? result->waitStrip().picMessage : main->waitStrip().picMessage;
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(strip);
    QVERIFY(node);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("Please Wait"));
    QCOMPARE(node->role(), QAccessible::Notification);
    // Checked against the copy taken at the pause, not the final list, so the events must have
    // been sent while the wait was still running.
    QVERIFY(sentByFirstPause.contains(Sent{strip, QAccessible::ObjectShow}));
    QVERIFY(sentByFirstPause.contains(Sent{strip, QAccessible::Alert}));

    // So do the chosen number and the panel that comes to the front after the wait.
    auto *announcer = (reveal ? static_cast<QWidget *>(result) : main)->findChild<Announcer *>();
    QVERIFY(announcer && s_sent.contains(Sent{announcer, QAccessible::ObjectShow}));
    QAccessibleInterface *said = QAccessible::queryAccessibleInterface(announcer);
    QCOMPARE(said->role(), QAccessible::Notification);
    const QString expected = reveal ? QStringLiteral("Your Problem Color is ") : QStringLiteral("7");
    QVERIFY2(said->text(QAccessible::Name).startsWith(expected), qPrintable(said->text(QAccessible::Name)));
}

// Offscreen no screen reader can listen, and the toolkit drops every accessibility event before any handler
// sees it. So the check runs again in a private X server, beside a private bus for screen readers.
void AccessibilityTest::runAgainWhereAScreenReaderCouldListen()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString session = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    // With a path list given, findExecutable searches only those three directories and not PATH.
    const QString launcher =
        QStandardPaths::findExecutable(QStringLiteral("at-spi-bus-launcher"),
                                       {QStringLiteral("/usr/libexec"), QStringLiteral("/usr/libexec/at-spi2-core"),
                                        QStringLiteral("/usr/lib/at-spi2-core")});
    if (xvfb.isEmpty() || session.isEmpty() || launcher.isEmpty())
        QSKIP("needs Xvfb, dbus-run-session and at-spi-bus-launcher (apt-get install xvfb dbus-daemon at-spi2-core)");

    // The server picks a free display and writes its number on our pipe once it accepts connections.
    QProcess server;
    // -nolisten tcp keeps the server off the network, and -noreset keeps it from resetting when
    // its last client leaves.
    server.start(xvfb, QStringLiteral("-displayfd 1 -screen 0 1280x1024x24 -nolisten tcp -noreset").split(' '));
    // Kills the server however the function returns, including a QSKIP or a failed QVERIFY below.
    const auto stop = qScopeGuard([&] {
        server.kill();
        server.waitForFinished();
    });
    QVERIFY(server.waitForStarted() && server.waitForReadyRead(15000));
    // A line such as "99\n" becomes the display ":99".
    const QString display = QLatin1Char(':') + QString::fromLatin1(server.readLine().trimmed());

    // Home, config and runtime directories point at a temporary directory removed at scope end, so
    // the child writes nothing under the user's own.
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Drops the inherited bus addresses and Wayland display, so the child uses the new session bus
    // and the private X server.
    for (const char *name : {"DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "WAYLAND_DISPLAY"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    environment.insert(QLatin1String(kUnderABus), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // dbus-run-session starts a private session bus and runs sh in it. The arguments after the
    // script become $0, $1 and $2: the launcher starts in the background, then the test binary
    // replaces the shell and runs only this function at this row's data tag.
    child.start(session,
                {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("\"$0\" & exec \"$1\" \"$2\""), launcher, QCoreApplication::applicationFilePath(),
                 QStringLiteral("waitsAnnounceThemselves:") + QLatin1String(QTest::currentDataTag())});
    // Gives the child up to 90 s. Merged output is printed when it fails or crashes.
    QVERIFY(child.waitForFinished(90000));
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll().constData());
}

// QTEST_MAIN supplies main(). The moc include is needed because the class using Q_OBJECT is
// declared in this .cpp file.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
