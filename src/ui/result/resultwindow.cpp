#include "ui/result/resultwindow.h"

#include "effects.h"
#include "links/sitelinks.h"
#include "reading/catalogue.h"
#include "ui/common/accessibility.h"
#include "ui/common/fonts.h"
#include "ui/common/frame.h"
#include "ui/common/keyrouter.h"
#include "ui/common/labels.h"
#include "ui/common/palette.h"
#include "ui/common/picturebox.h"
#include "ui/common/units.h"
#include "ui/common/windowsetup.h"

#include <QAction>
#include <QApplication>
#include <QLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace tintwise {
namespace {

constexpr QColor kHeadingYellow(0xFF, 0xFF, 0x80);

QFont headingFont()
{
    return verdana(8.25, true, true);
}

QLabel *makeHeading(QWidget *parent, const char *name, const QRect &geometry, const char *caption)
{
    return makeLabel(parent, QLatin1String(name), geometry, QLatin1String(caption), {headingFont(), kHeadingYellow});
}

QLabel *makeNameLabel(QWidget *parent, const char *name, const QRect &geometry)
{
    // The stored caption is a placeholder: the label's own name.
    return makeLabel(parent, QLatin1String(name), geometry, QLatin1String(name), {verdana(9.75, true), kWhite});
}

/// The five panels share one rectangle below the banner.
Frame *makePanel(QWidget *client, const QString &name)
{
    return new Frame(client, name, twips(0, 720, 9420, 4095), kWindowGrey);
}

/// Auto-size labels fit their new caption, as they did the stored one.
void setCaption(QLabel *label, const QString &caption)
{
    label->setText(caption);
    if (!label->wordWrap())
        label->adjustSize();
}

/// `heading` names the box for screen readers: the caption of the heading above it.
QPlainTextEdit *makeDescriptionBox(QWidget *parent, const char *name, const QRect &geometry, const char *heading)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(QLatin1String(heading));
    box->setGeometry(geometry);
    // Locked: the user scrolls, selects and copies, but cannot edit.
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setFrameStyle(QFrame::Box | QFrame::Plain);
    box->setLineWidth(1);
    // Window-text letters on window background, whatever the panel's colours.
    box->setPalette(QApplication::palette());
    return box;
}

} // namespace

struct ResultWindow::ColourPanelDesign
{
    struct Control
    {
        const char *name;
        QRect geometry;
        const char *caption; // null for the placeholders the draw replaces
    };
    const char *frame;
    Control heading;
    Control name;
    Control subHeading;
    Control text;
    Control button;
};

ResultWindow::ResultWindow(Effects &effects, QWidget *parent)
    : ReadingWindow(effects, QStringLiteral("frmDisplay"), twipsSize(9420, 5640), parent)
{
    // Created back to front: later siblings lie in front. The panels share one rectangle.
    buildShowAllPanel();
    // Heading, name label, sub-heading, text label and button of each colour panel.
    const ColourPanelDesign day{
        "fraCoosenColor",
        {"Label2", twips(480, 360, 2310, 195), "Your Color of the Day is"},
        {"lblChoosenColor", twips(3240, 360, 1770, 240), nullptr},
        {"Label3", twips(480, 720, 1650, 195), "About Your Color"},
        {"lblChoosenColorInterpretation", twips(480, 960, 8730, 2355), nullptr},
        {"cmdChoosenColor", twips(8000, 3480, 1260, 465), "Next"},
    };
    const ColourPanelDesign solution{
        "fraSolutionColor",
        {"Label13", twips(480, 360, 2100, 195), "Your Solution Color is"},
        {"lblSolutionColor", twips(3240, 360, 1710, 240), nullptr},
        {"Label12", twips(480, 840, 2505, 195), "About Your Solution Color"},
        {"lblSolutionColorInterpretation", twips(480, 1080, 8700, 2235), nullptr},
        {"cmdShowAll", twips(7920, 3480, 1260, 465), "&Show All"},
    };
    const ColourPanelDesign problem{
        "fraProblemColor",
        {"Label9", twips(480, 360, 2115, 195), "Your Problem Color is"},
        {"lblProblemColor", twips(3240, 360, 1725, 240), nullptr},
        {"Label8", twips(480, 840, 2520, 195), "About Your Problem Color"},
        {"lblProblemColorInterpretation", twips(480, 1080, 8715, 2235), nullptr},
        {"cmdProblemColor", twips(8000, 3480, 1260, 465), "Next"},
    };
    buildColourPanel(m_day, day);
    buildColourPanel(m_solution, solution);
    buildColourPanel(m_problem, problem);
    // The two "Next" buttons share a caption; what they bring up tells them apart.
    m_day.button->setAccessibleDescription(QStringLiteral("Shows your problem colour"));
    m_problem.button->setAccessibleDescription(QStringLiteral("Shows your solution colour"));
    m_solution.button->setAccessibleDescription(QStringLiteral("Shows all three colours together"));
    m_fraMsg = makePanel(m_client, QStringLiteral("fraMsg"));
    m_wait = buildWaitStrip(m_fraMsg, twips(3120, 1800, 3375, 495));
    m_fraMsg->hide();
    buildBands({.banner = twips(0, 0, 9420, 735),
                .advert = twips(150, 160, 9120, 585),
                .footer = twips(0, 4800, 9420, 855),
                .fullBrand = twips(120, 160, 5985, 615),
                .coBrand = twips(120, 160, 5985, 615),
                .exit = twips(7200, 240, 1020, 465)});
    m_cmdBack = makeButton(m_footer, QStringLiteral("cmdBack"), twips(8280, 240, 1020, 465), QStringLiteral("&Back"),
                           verdana(8.25, true), kButtonFace);
    m_cmdBack->setAccessibleDescription(QStringLiteral("Back to the colour wheel for another reading"));
    connect(m_cmdBack, &QPushButton::clicked, this, &ResultWindow::backRequested);
    m_announcer = new Announcer(this);
    buildMenus(
        {QStringLiteral("&Check for Software Update"), QStringLiteral("mnuFileSep1"), QStringLiteral("mnuFileSep2")},
        [this](QMenu *file) {
            // Stored switched off, with no command of its own.
            QAction *showAll = file->addAction(QStringLiteral("&Show All"));
            showAll->setObjectName(QStringLiteral("mnuShowAll"));
            showAll->setEnabled(false);
            QAction *back = file->addAction(QStringLiteral("&Back"));
            back->setObjectName(QStringLiteral("mnuFileBack"));
            connect(back, &QAction::triggered, this, &ResultWindow::backRequested);
        });
    setTabChain({m_cmdBack, m_cmdExit, m_day.button, m_problem.button, m_day.showAllText, m_solution.showAllText,
                 m_problem.showAllText, m_solution.button});
    // The focus starts on the first control of the tab order, not on the first one created.
    m_cmdBack->setFocus();

    // The reveals run from the event loop rather than inside the click, so that no handler of a window
    // closed and deleted during their waits is left on the stack.
    connect(
        m_day.button, &QPushButton::clicked, this, [this] { reveal(m_day.button, m_problem); }, Qt::QueuedConnection);
    connect(
        m_problem.button, &QPushButton::clicked, this, [this] { reveal(m_problem.button, m_solution); },
        Qt::QueuedConnection);
    connect(m_solution.button, &QPushButton::clicked, this, [this] {
        bringToFront(m_frmShowAll);
        m_frmShowAll->show();
        panelsMoved();
    });

    new KeyRouter(this, m_solution.button, m_solution.button);
    // As stored, the Problem panel lies in front.
    panelsMoved();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    centreOnScreen(this);
}

void ResultWindow::buildColourPanel(ColourPanel &panel, const ColourPanelDesign &design)
{
    panel.frame = makePanel(m_client, QLatin1String(design.frame));
    panel.heading = QLatin1String(design.heading.caption);
    panel.subHeading = QLatin1String(design.subHeading.caption);
    panel.text =
        makeLabel(panel.frame, QLatin1String(design.text.name), design.text.geometry, QLatin1String(design.text.name),
                  {verdana(8.25, true), kWhite, Qt::AlignLeft, LabelSize::Wrap});
    makeHeading(panel.frame, design.subHeading.name, design.subHeading.geometry, design.subHeading.caption);
    panel.name = makeNameLabel(panel.frame, design.name.name, design.name.geometry);
    makeHeading(panel.frame, design.heading.name, design.heading.geometry, design.heading.caption);
    panel.button = makeButton(panel.frame, QLatin1String(design.button.name), design.button.geometry,
                              QLatin1String(design.button.caption), verdana(8.25, true), kButtonFace);
}

void ResultWindow::buildShowAllPanel()
{
    m_frmShowAll = makePanel(m_client, QStringLiteral("frmShowAll"));
    // Back to front, so that the first entry of the design lies in front.
    auto *dayHeading = makeLinkLabel(m_frmShowAll, QStringLiteral("Label1"), twips(240, 240, 2310, 195),
                                     QStringLiteral("Your Color of the Day is"), {headingFont(), kHeadingYellow});
    dayHeading->unsetCursor();
    opensPage(dayHeading, m_effects, PageKey::FullyBranded);
    m_day.showAllName = makeNameLabel(m_frmShowAll, "lblShowAllDayColor", twips(3000, 240, 1260, 240));
    makeHeading(m_frmShowAll, "Label5", twips(240, 600, 1650, 195), "About Your Color");
    m_solution.showAllName = makeNameLabel(m_frmShowAll, "lblShowAllSolutionColor", twips(2640, 2160, 1710, 240));
    makeHeading(m_frmShowAll, "Label7", twips(240, 2520, 2505, 195), "About Your Solution Color");
    makeHeading(m_frmShowAll, "Label10", twips(240, 2160, 2100, 195), "Your Solution Color is");
    m_problem.showAllName = makeNameLabel(m_frmShowAll, "lblShowAllProblemColor", twips(7320, 240, 1725, 240));
    makeHeading(m_frmShowAll, "Label14", twips(4800, 600, 2520, 195), "About Your Problem Color");
    makeHeading(m_frmShowAll, "Label15", twips(4800, 240, 2115, 195), "Your Problem Color is");
    m_day.showAllText =
        makeDescriptionBox(m_frmShowAll, "txtShowAllDayColorDesc", twips(240, 840, 4335, 1095), "About Your Color");
    m_solution.showAllText = makeDescriptionBox(m_frmShowAll, "txtShowAllSolutionColorDesc",
                                                twips(240, 2760, 8895, 1095), "About Your Solution Color");
    m_problem.showAllText = makeDescriptionBox(m_frmShowAll, "txtShowAllProblemColorDesc", twips(4800, 840, 4335, 1095),
                                               "About Your Problem Color");

    // The texts are the maker's: every change and every mouse event over a box empties the clipboard.
    int i = 0;
    for (QPlainTextEdit *box : {m_day.showAllText, m_solution.showAllText, m_problem.showAllText}) {
        connect(box, &QPlainTextEdit::textChanged, this, [this] { m_effects.clearClipboard(); });
        // Tracking on, so that moves without a pressed button count too.
        box->viewport()->setMouseTracking(true);
        box->viewport()->installEventFilter(this);
        m_descriptionViewports[i++] = box->viewport();
    }
    m_frmShowAll->hide();
}

void ResultWindow::fillReading(const SelectionRecord &record)
{
    const auto fill = [](const ColourPanel &panel, const QString &name, const QString &text) {
        setCaption(panel.name, name);
        setCaption(panel.text, text);
        setCaption(panel.showAllName, name);
        panel.showAllText->setPlainText(text);
    };
    fill(m_day, record.DayColorName, record.DayColorText);
    fill(m_problem, record.ProblemColorName, record.ProblemColorText);
    fill(m_solution, record.SolutionColorName, record.SolutionColorText);

    m_announcedPanel = nullptr; // new words: said again when their panel comes to the front
    // A screen reader entering a panel says its name and then its labels: the colour's name is one word, too
    // short to count as a label there, so the name carries it with its heading.
    for (const ColourPanel *panel : {&m_day, &m_problem, &m_solution})
        panel->frame->setAccessibleName(panel->heading + QLatin1Char(' ') + panel->name->text());
    m_frmShowAll->setAccessibleName(QStringList{m_day.frame->accessibleName(), m_problem.frame->accessibleName(),
                                                m_solution.frame->accessibleName()}
                                        .join(QStringLiteral(", ")));
}

void ResultWindow::openOnDayPanel()
{
    bringToFront(m_day.frame);
    m_frmShowAll->hide();
    panelsMoved();
}

void ResultWindow::cancelReveal()
{
    ++m_readingSerial;
    m_wait.picMessage->hide();
    m_fraMsg->hide();
    panelsMoved();
}

QWidget *ResultWindow::frontPanel() const
{
    const std::array<QWidget *, 5> panels{m_fraMsg, m_problem.frame, m_solution.frame, m_day.frame, m_frmShowAll};
    const QObjectList &stacking = centralWidget()->children();
    for (auto it = stacking.crbegin(); it != stacking.crend(); ++it) {
        auto *widget = qobject_cast<QWidget *>(*it);
        if (widget && !widget->isHidden() && std::find(panels.begin(), panels.end(), widget) != panels.end())
            return widget;
    }
    return nullptr;
}

void ResultWindow::bringToFront(QWidget *panel)
{
    // In front of the other panels, still behind the banner and the footer that overlap their edges.
    panel->stackUnder(m_footer);
    panelsMoved();
}

QString ResultWindow::spokenContent(const QWidget *panel) const
{
    for (const ColourPanel *colour : {&m_day, &m_problem, &m_solution})
        if (colour->frame == panel)
            return QStringList{colour->frame->accessibleName(), colour->subHeading, colour->text->text()}.join(
                QStringLiteral(". "));
    return panel == m_frmShowAll ? m_frmShowAll->accessibleName() : QString();
}

void ResultWindow::panelsMoved()
{
    QWidget *const front = frontPanel();
    for (Frame *panel : {m_fraMsg, m_problem.frame, m_solution.frame, m_day.frame, m_frmShowAll})
        panel->setCovered(panel != front);
    // What a sighted user sees come to the front is said at once; the window's description says it again
    // whenever the window comes up.
    if (const QString content = spokenContent(front); !content.isEmpty() && front != m_announcedPanel) {
        m_announcedPanel = front;
        setAccessibleDescription(content);
        m_announcer->announce(content);
    }
    // The focus stays on what can be seen: from a covered panel it goes to the first control of the panel in
    // front, in the tab order. The wait panel has none, so the focus waits where it was.
    QWidget *const focused = focusWidget();
    const auto inCoveredPanel = [&](QWidget *widget) {
        for (QWidget *w = widget; w && w != this; w = w->parentWidget())
            if (auto *panel = qobject_cast<Frame *>(w); panel && panel->isCovered())
                return true;
        return false;
    };
    if (!front || !focused || !inCoveredPanel(focused))
        return;
    for (QWidget *w = m_cmdBack->nextInFocusChain(); w != m_cmdBack; w = w->nextInFocusChain()) {
        if (front->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void ResultWindow::reveal(QPushButton *from, const ColourPanel &target)
{
    // Keys can still press a button that the wait panel or a later panel covers; only the panel in front
    // moves on, so one press gives one reveal. A press still queued when the window closed, or when a modal
    // box came up, is dropped: a closed window is not touched again, and none takes input under a modal box.
    if (m_unloaded || QApplication::activeModalWidget() || frontPanel() != from->parentWidget())
        return;
    const QPointer<ResultWindow> alive(this);
    const int serial = m_readingSerial;
    const auto carryOn = [alive, serial] { return alive && !alive->m_unloaded && alive->m_readingSerial == serial; };
    Frame *const targetFrame = target.frame;
    if (!playWaitAnimation(
            m_effects, m_fraMsg, m_wait, [this] { bringToFront(m_fraMsg); }, carryOn))
        return; // closed, deleted or refilled meanwhile: nothing of this window is touched
    // A keyboard user goes on from the button in front rather than from the one now covered.
    bringToFront(targetFrame);
}

bool ResultWindow::eventFilter(QObject *watched, QEvent *event)
{
    // MouseDown, MouseMove, and MouseUp with Click: one emptying serves both of those.
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) &&
        std::find(m_descriptionViewports.begin(), m_descriptionViewports.end(), watched) !=
            m_descriptionViewports.end())
        m_effects.clearClipboard();
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tintwise
