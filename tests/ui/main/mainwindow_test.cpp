/*
 * Builds the main window afresh for every test, with fake effects, and checks its fixed size and
 * title, the front-to-back order of overlapping controls and the hidden wait panel. It also checks
 * the ring of sixteen colour patches against the colour catalogue, the number chooser, tab order,
 * and what each key, click, menu and label does. Opened pages are read back from the fake effects,
 * and the window's signals through QSignalSpy. The window is a raw pointer that init creates and
 * cleanup deletes, so each test starts from a window just shown, with its default focus.
 */
#include "links/sitelinks.h"
#include "reading/catalogue.h"
#include "support/fakeeffects.h"
#include "support/sitelinks.h"
#include "ui/common/fonts.h"
#include "ui/common/labels.h"
#include "ui/common/picturebox.h"
#include "ui/main/mainwindow.h"

#include <QAction>
#include <QComboBox>
#include <QMenuBar>
#include <QtTest>

using namespace tintwise;

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerFontSubstitutes(); }
    void init()
    {
        // Fresh effects are made before the window that is built with them.
        m_effects = test::FakeEffects();
        m_window = new MainWindow(m_effects);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }

    void cleanup() { delete m_window; }

    void windowIsFixedAndCaptioned()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Zorvel Tintwise v1.25"));
        // The size is checked on the central widget, which leaves out the menu bar.
        QCOMPARE(m_window->centralWidget()->size(), QSize(629, 506));
        QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
        QVERIFY(!(m_window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    }

    void controlsStackFrontOverBack_data()
    {
        // Front and back of a pair in one container.
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("back");
        const auto row = [](const char *tag, const char *front, const char *back) {
            QTest::newRow(tag) << QString::fromLatin1(front) << QString::fromLatin1(back);
        };
        row("top frame over the patch frame", "Frame2", "fraOne");
        row("footer over the patch frame", "Frame5", "fraOne");
        row("Exit over the co-branding offer", "cmdExit", "lblCobrand");
        row("co-branding over full-branding offer", "lblCobrand", "lblFullBrand");
        row("wait panel over the chooser", "fraWait", "cmbNumber");
        row("chooser over the first patch", "cmbNumber", "picColor0");
        row("last patch over the heading", "picColor15", "Label2");
    }
    void controlsStackFrontOverBack()
    {
        QFETCH(QString, front);
        QFETCH(QString, back);
        const QObjectList siblings = child(front)->parentWidget()->children();
        // Among siblings, a later child is drawn over an earlier one, so the front control must
        // come after the back one in the parent's child list.
        QVERIFY(siblings.indexOf(child(front)) > siblings.indexOf(child(back)));
    }

    void offerBehindTheOtherCannotBeSeen_data()
    {
        QTest::addColumn<bool>("fullBrandInFront");
        QTest::newRow("full-branding behind") << false;
        QTest::newRow("co-branding behind") << true;
    }
    void offerBehindTheOtherCannotBeSeen()
    {
        QFETCH(bool, fullBrandInFront);
        // By default the full-branding label is behind. Raising it puts the co-branding label
        // behind instead.
        LinkLabel *back = m_window->fullBrandLabel();
        if (fullBrandInFront) {
            m_window->fullBrandLabel()->raise();
            back = m_window->coBrandLabel();
        }
        // If hiding the back label leaves Frame5's picture the same pixel for pixel, no part of it
        // was visible.
        const QImage both = child("Frame5")->grab().toImage();
        back->hide();
        QCOMPARE(child("Frame5")->grab().toImage(), both);
    }

    void waitPanelStartsHiddenOverThePatchesAndChooser()
    {
        // The panel, its message and the four shapes are all hidden at start.
        for (const char *name : {"fraWait", "picMessage", "shp1", "shp2", "shp3", "shp4"})
            QVERIFY2(child(name)->isHidden(), name);
        const QRect wait = child("fraWait")->geometry();
        // Every patch, the chooser and its caption lie inside the panel, so showing it covers them
        // all.
        for (int i = 0; i < 16; ++i)
            QVERIFY(wait.contains(m_window->patch(i)->geometry()));
        QVERIFY(wait.contains(child("cmbNumber")->geometry()) && wait.contains(child("Label1")->geometry()));
        // "Please Wait" sits in the middle of the panel.
        const QPoint offCentre = child("picMessage")->geometry().center() - QPoint(wait.width(), wait.height()) / 2;
        // Taking picMessage's geometry as relative to the panel, this is its centre's offset from
        // the panel's centre; under 30 pixels counts as centred.
        QVERIFY(offCentre.manhattanLength() < 30);
    }

    void captionsReadAsStoredAndFit()
    {
        auto text = [this](const char *name) { return qobject_cast<QLabel *>(child(name))->text(); };
        QCOMPARE(text("Label1"), QStringLiteral("Think a Number and Choose the Number "));
        // The co-branding text keeps its doubled spaces exactly as stored.
        QVERIFY(text("lblCobrand").contains(QStringLiteral("site.  Increase")));
        QVERIFY(text("lblCobrand").contains(QStringLiteral("name &  link here. See \"Help\" for details.    Click")));
        for (const char *name : {"lblMsgOne", "lblMsgThree", "lblMsgFive", "lblMsgSix", "Label2"}) {
            auto *label = qobject_cast<QLabel *>(child(name));
            // Each label's word-wrapped text fits within its height.
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(), name);
        }
    }

    void patchesStandClockwiseInCatalogueColours()
    {
        // From the bottom-left corner: up the left side, along the top, down the right side, back along the bottom.
        const QImage shot = child("fraOne")->grab().toImage();
        // direction[i / 4] is the way from patch i to the next. Patches 0 to 3 step up, 4 to 7
        // right, 8 to 11 down and 12 to 15 left, and patch 15 wraps round to 0.
        const QPoint direction[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        for (int i = 0; i < 16; ++i) {
            const QRect here = m_window->patch(i)->geometry();
            const QPoint step = m_window->patch((i + 1) % 16)->geometry().center() - here.center();
            // Clamping each component to -1..1 keeps only its sign.
            QCOMPARE(QPoint(qBound(-1, step.x(), 1), qBound(-1, step.y(), 1)), direction[i / 4]);
            QVERIFY(qAbs(step.x()) + qAbs(step.y()) <= here.width() + 1); // the next cell, not one further
            // The centre pixel of patch i shows catalogue colour i.
            QCOMPARE(shot.pixel(here.center()), QRgb(colourCatalogue()[i].colour));
            QCOMPARE(QColor(shot.pixel(here.topLeft())), QColor(Qt::black)); // one-pixel border
        }
    }

    void chooserOffersOneToTwentyFourFromOne()
    {
        QComboBox *chooser = m_window->numberChooser();
        QStringList items;
        for (int i = 0; i < chooser->count(); ++i)
            items << chooser->itemText(i);
        QCOMPARE(items.join(' '), QStringLiteral("1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24"));
        // The chooser starts on 1 and takes no typed entry.
        QVERIFY(chooser->currentText() == QStringLiteral("1") && !chooser->isEditable());
    }

    void tabRunsFromExitRoundThePatchesToTheChooser()
    {
        QCOMPARE(QApplication::focusWidget(), child("cmdExit")); // where the window starts
        QStringList seen{QStringLiteral("cmdExit")};
        // Eighteen tabs visit all sixteen patches and the chooser, then return to Exit. With patch
        // names cut to their number, the list shows that the ring is entered at patch 5 and wraps
        // from 15 to 0.
        for (int i = 0; i < 18; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << QApplication::focusWidget()->objectName().remove(QStringLiteral("picColor"));
        }
        QCOMPARE(seen.join(' '), QStringLiteral("cmdExit 5 6 7 8 9 10 11 12 13 14 15 0 1 2 3 4 cmbNumber cmdExit"));
    }

    void spaceAndClickPickAPatch()
    {
        QSignalSpy picked(m_window, &MainWindow::patchClicked);
        // Space on a focused patch and a mouse click both emit patchClicked with that patch's
        // index.
        QTest::keyClick(m_window->patch(4), Qt::Key_Space);
        QTest::mouseClick(m_window->patch(15), Qt::LeftButton);
        // The spy holds one argument list per emission, here one index each.
        QCOMPARE(static_cast<QList<QVariantList>>(picked), (QList<QVariantList>{{4}, {15}}));
    }

    void exitIsPressedByEscEnterTheMenuAndTheCloseControl_data()
    {
        // Exit is the default and the cancel button. An empty control is the window's close control.
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::newRow("Esc on the chooser") << "cmbNumber" << int(Qt::Key_Escape);
        QTest::newRow("Return on the chooser") << "cmbNumber" << int(Qt::Key_Return);
        QTest::newRow("Enter on a patch") << "picColor3" << int(Qt::Key_Enter);
        QTest::newRow("File menu Exit") << "mnuExit" << 0;
        QTest::newRow("close control") << "" << 0;
    }
    void exitIsPressedByEscEnterTheMenuAndTheCloseControl()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QSignalSpy unloading(m_window, &MainWindow::unloading);
        // An empty name closes the window through close(). A name that matches an action triggers
        // that menu entry. Any other name gets the row's key while focused.
        if (control.isEmpty()) {
            m_window->close();
        } else if (auto *menu = m_window->findChild<QAction *>(control)) {
            menu->trigger();
        } else {
            child(control)->setFocus();
            QTest::keyClick(child(control), Qt::Key(key));
        }
        // Every route unloads exactly once and hides the window.
        QCOMPARE(unloading.count(), 1);
        QVERIFY(!m_window->isVisible());
    }

    void escAndEnterGoToAnOpenMenuAndTheMenuBarFirst_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Return") << int(Qt::Key_Return);
    }
    void escAndEnterGoToAnOpenMenuAndTheMenuBarFirst()
    {
        // Alt+H opens the Help menu; Esc closes it and leaves the menu bar active, a second Esc leaves the bar.
        // Enter there opens the chosen menu again. Only then do the window's keys reach Exit.
        QFETCH(int, key);
        QSignalSpy unloading(m_window, &MainWindow::unloading);
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QTest::keyClick(m_window, Qt::Key_H, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        auto *bar = m_window->menuBar();
        QCOMPARE(QApplication::focusWidget(), bar);
        QTest::keyClick(bar, Qt::Key(key));
        if (key == Qt::Key_Return) {
            QTRY_VERIFY(QApplication::activePopupWidget()); // the Help menu, open again
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activePopupWidget());
            QTest::keyClick(bar, Qt::Key_Escape);
        }
        // With either key, focus must leave the menu bar without pressing Exit.
        QTRY_VERIFY(QApplication::focusWidget() != bar);
        QCOMPARE(unloading.count(), 0);
        QVERIFY(m_window->isVisible());
        // Only now does Esc reach Exit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(unloading.count(), 1);
    }

    void menusAndLabelsOpenTheirPages_data()
    {
        // The columns and the rows shared with other windows come from the test support helpers;
        // this window adds its heading label.
        test::addLinkColumns();
        test::addSharedLinkRows();
        test::addLinkRow("heading", "Label2", "fully-branded");
    }
    void menusAndLabelsOpenTheirPages()
    {
        QFETCH(QString, control);
        QFETCH(QString, page);
        test::activate(m_window, control);
        // Exactly one page opens, the row's page, and the window stays up.
        QCOMPARE(m_effects.opened, QList<QUrl>{sitePageUrl(page)});
        QVERIFY(m_window->isVisible());
    }

    void menuBarHoldsFileHelpDonateAndAnOffMoneyMenu()
    {
        QStringList bar;
        // Disabled entries are marked " (off)", so enabled state is checked along with the
        // captions and their mnemonics.
        for (QAction *a : m_window->menuBar()->actions())
            bar << a->text() + (a->isEnabled() ? "" : " (off)");
        QCOMPARE(bar.join('|'), QStringLiteral("&File|&Help|&Donate|Make Money &Online (off)"));
    }

private:
    QWidget *child(const QString &name) const { return m_window->findChild<QWidget *>(name); }

    test::FakeEffects m_effects;
    // init creates the window for each test, and cleanup deletes it.
    MainWindow *m_window = nullptr;
};

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
