#include "shell/app.h"

#include "effects.h"
#include "links/promotion.h"
#include "reading/draw.h"
#include "system/settingsstore.h"
#include "system/singleinstance.h"
#include "system/updatereminder.h"
#include "ui/about/aboutwindow.h"
#include "ui/exit/exitwindow.h"
#include "ui/main/mainwindow.h"
#include "ui/result/resultwindow.h"

#include <QApplication>
#include <QScopeGuard>
#include <QWidget>

#include <utility>

namespace tintwise {

App::App(Effects &effects, QObject *parent)
    : QObject(parent)
    , m_effects(effects)
{
}

App::~App()
{
    qDeleteAll(m_created);
}

void App::adopt(QWidget *window)
{
    // A closed window is unloaded: the next touch loads a fresh one.
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_created.removeIf([](const QPointer<QWidget> &w) { return w.isNull(); });
    m_created << QPointer<QWidget>(window);
}

bool App::StartApplication(SingleInstance &instance)
{
    if (instance.otherInstanceRunning()) {
        m_effects.inform(QStringLiteral("Application is already running"));
        QuitApplication();
        return false;
    }
    m_effects.seedRandom();
    SettingsStore store;
    RemindOfUpdate(m_effects, store);
    mainWindow()->show();
    // The promotional draw touches only the main window.
    mainWindow()->bringOfferToFront(coBrandOfferFor(coBrandNumber(m_effects.random())));
    return true;
}

template <typename Window> bool App::loadReadingWindow(QPointer<Window> &window)
{
    if (window)
        return false;
    window = new Window(m_effects);
    adopt(window);
    // Forgotten as it closes, so that the next touch loads a fresh one though this one is deleted later.
    connect(window, &ReadingWindow::unloading, this, [this, &window] {
        if (std::exchange(window, nullptr))
            handOverToExitScreen();
    });
    connect(window, &ReadingWindow::aboutRequested, this, [this, &window] {
        // A fresh box each time, modal over the window, deleted once it is closed.
        auto *about = new AboutWindow(m_effects, window);
        about->setAttribute(Qt::WA_DeleteOnClose);
        m_about = about;
        about->exec();
    });
    return true;
}

MainWindow *App::mainWindow()
{
    if (loadReadingWindow(m_main)) {
        // The draw runs from the event loop rather than inside the click, so that no handler of a window
        // closed and deleted during its wait is left on the stack.
        connect(m_main, &MainWindow::patchClicked, this, &App::runReading, Qt::QueuedConnection);
    }
    return m_main;
}

ExitWindow *App::exitWindow()
{
    if (!m_exit) {
        m_exit = new ExitWindow(m_effects, m_referral);
        adopt(m_exit);
        connect(m_exit, &ExitWindow::exitRequested, this, &App::QuitApplication);
        connect(m_exit, &ExitWindow::unloading, this, [this] {
            m_exit = nullptr;
            // Leaving the exit screen leaves the program; inside the quit routine this is the tolerated re-entry.
            QuitApplication();
        });
    }
    return m_exit;
}

void App::handOverToExitScreen()
{
    if (m_quitting)
        return;
    ExitWindow *exit = exitWindow();
    exit->show();
    // The focus goes along only when the program had it: a close from a task bar or a pager leaves
    // another program's focus alone.
    if (QApplication::activeWindow())
        exit->activateWindow();
}

ResultWindow *App::resultWindow()
{
    if (loadReadingWindow(m_result)) {
        connect(m_result, &ResultWindow::backRequested, this, [this] {
            if (m_result)
                m_result->hide();
            mainWindow()->show();
            mainWindow()->activateWindow();
            exitWindow()->hide();
        });
    }
    return m_result;
}

void App::runReading(int index)
{
    // One click, one result: Space on a focused patch can arrive during the wait, under the wait panel.
    // A click still queued when a modal box came up is dropped: the window takes no input under the box, and
    // a draw run inside the box's loop could close and delete the window under the menu that opened the box.
    if (m_drawing || !m_main || m_ended || QApplication::activeModalWidget())
        return;
    m_drawing = true;
    const auto drawEnds = qScopeGuard([this] { m_drawing = false; });

    // A main window closed during the wait (the user is leaving) ends the draw and is never touched again.
    // Asking m_main, not mainWindow(): touching the window would load a fresh one.
    const QPointer<MainWindow> main = m_main;
    const auto mainOpen = [this, main] { return main && main == m_main && !m_ended; };
    SelectionRecord &record = m_selection;

    main->playWaitAnimation(mainOpen);
    if (!mainOpen())
        return;
    record.ChosenNumber = main->chosenNumber().value_or(0);
    record.DayColorIndex = std::int16_t(index);
    const DrawnColours drawn = DrawColors(record.DayColorIndex, record.ChosenNumber);
    record.ProblemColorIndex = drawn.problem;
    record.SolutionColorIndex = drawn.solution;
    FillSelectionRecord(record); // an index out of range leaves the strings as they stand

    const QPointer<ResultWindow> result = resultWindow(); // the first reading loads it
    // A reveal still pausing on the window (Back, then this reading) must not bring its panel over this one.
    result->cancelReveal();
    result->fillReading(record);
    result->openOnDayPanel();
    main->hide();
    exitWindow()->hide(); // the first reading loads the exit screen, which picks its support message then
    result->show();
    result->activateWindow(); // keys go on to the window that replaced the one in use
}

void App::QuitApplication()
{
    m_quitting = true;
    // Closing the exit screen, last of all, calls in again: that inner call finds every window marked, and ends.
    const QList<QPointer<QWidget>> loaded{m_about.data(), m_main.data(), m_result.data(), m_exit.data()};
    for (const QPointer<QWidget> &window : loaded) {
        if (!window || m_unloading.contains(window))
            continue;
        m_unloading.insert(window);
        window->close();
    }
    if (m_ended)
        return;
    m_ended = true;
    m_effects.endProcess();
}

} // namespace tintwise
