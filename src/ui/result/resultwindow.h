#pragma once

#include "ui/common/sitebands.h"
#include "ui/common/waitstrip.h"

#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tintwise {

class Announcer;
struct SelectionRecord;

/// The result of one reading: the Day, Problem and Solution colour panels revealed in turn behind a wait,
/// and the Show All panel. Five panels share one rectangle; the frontmost visible one is what the user sees.
class ResultWindow : public ReadingWindow
{
    Q_OBJECT
public:
    explicit ResultWindow(Effects &effects, QWidget *parent = nullptr);

    /// Writes the reading's names and texts into the twelve controls, in the draw's order.
    void fillReading(const SelectionRecord &record);
    /// Day colour panel in front, Show All panel hidden: where every reading opens.
    void openOnDayPanel();
    /// Abandons a reveal still pausing on this window and hides its wait panel, so that its last step
    /// cannot bring an old panel over a new reading.
    void cancelReveal();

    /// The frontmost of the visible panels, or null if none is visible.
    QWidget *frontPanel() const;
    Frame *dayPanel() const { return m_day.frame; }
    Frame *problemPanel() const { return m_problem.frame; }
    Frame *solutionPanel() const { return m_solution.frame; }
    Frame *showAllPanel() const { return m_frmShowAll; }
    Frame *waitPanel() const { return m_fraMsg; }
    const WaitStrip &waitStrip() const { return m_wait; }

signals:
    /// Back, by the button or the File menu: the shell hides this window and shows the main window.
    void backRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct ColourPanel
    {
        Frame *frame = nullptr;
        QLabel *name = nullptr;
        QLabel *text = nullptr;
        QPushButton *button = nullptr;
        QString heading;
        QString subHeading;
        QLabel *showAllName = nullptr;
        QPlainTextEdit *showAllText = nullptr;
    };
    struct ColourPanelDesign;

    void buildColourPanel(ColourPanel &panel, const ColourPanelDesign &design);
    void buildShowAllPanel();

    void bringToFront(QWidget *panel);
    void panelsMoved();
    QString spokenContent(const QWidget *panel) const;
    void reveal(QPushButton *from, const ColourPanel &target);

    Frame *m_fraMsg = nullptr;
    WaitStrip m_wait;
    Frame *m_frmShowAll = nullptr;
    ColourPanel m_day;
    ColourPanel m_problem;
    ColourPanel m_solution;
    QPushButton *m_cmdBack = nullptr;
    std::array<QWidget *, 3> m_descriptionViewports{};
    Announcer *m_announcer = nullptr;
    QWidget *m_announcedPanel = nullptr;

    /// Counts readings and cancels: a reveal carries on only while it still matches.
    int m_readingSerial = 0;
};

} // namespace tintwise
