/*
 * Builds the bands and menus of a window that shows a reading. The constructor sets up a
 * fixed-size grey client area. buildBands then places the purple footer, holding two offer links
 * and an Exit button, and the banner holding the forum advert; buildMenus fills the File and Help
 * menus and adds two actions directly on the menu bar. Every link and page action opens its page
 * through OpenSitePage with the window's Effects. Closing the window marks it unloaded and emits
 * unloading before the close is accepted.
 */
#include "ui/common/sitebands.h"

#include "links/sitelinks.h"
#include "product.h"
#include "ui/common/fonts.h"
#include "ui/common/frame.h"
#include "ui/common/labels.h"
#include "ui/common/palette.h"
#include "ui/common/windowsetup.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace tintwise {
namespace {

// Promotional lines shared by the main and the result window.
const QString kForumAdvert =
    QStringLiteral("Velmora: the free discussion board on all things esoteric. Visit www.velmoraforum.com");
// The "&&" becomes a single ampersand once labelText turns it into label text.
const QString kCoBrandOffer = QStringLiteral(
    "Co-brand this software for your site.  Increase loyalty and traffic to your site. Put your site's name &&  link "
    "here. See \"Help\" for details.    Click Here for more info on co-branding.");
const QString kFullBrandOffer =
    QStringLiteral("Home Business Opportunity. Start your own Internet business and make money online. Get this "
                   "software fully branded for your website. Click here for more details.");

// Taking a QWidget lets the same helper add an action to a QMenu or to the menu bar itself. The
// menu is the context of the lambda, so the action stops working once the menu is destroyed, and
// effects must outlive the menu.
QAction *addPageAction(QWidget *menu, Effects &effects, const QString &caption, const char *name, const char *pageKey)
{
    QAction *action =
        menu->addAction(caption, menu, [&effects, pageKey] { OpenSitePage(effects, QLatin1String(pageKey)); });
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

ReadingWindow::ReadingWindow(Effects &effects, const QString &name, const QSize &clientSize, QWidget *parent)
    : QMainWindow(parent)
    , m_effects(effects)
{
    setObjectName(name);
    setWindowTitle(kWindowCaption);
    setWindowIcon(applicationIcon());
    setWindowFlags(fixedWindowFlags());
    setFont(verdana(8.25, false));

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    // The client area's fixed size sets the size of the window around it.
    m_client->setFixedSize(clientSize);
    QPalette pal = m_client->palette();
    pal.setColor(QPalette::Window, kWindowGrey);
    m_client->setPalette(pal);
    // Without autoFillBackground the grey Window colour would not be painted.
    m_client->setAutoFillBackground(true);
    setCentralWidget(m_client);
}

void ReadingWindow::buildBands(const BandsDesign &design)
{
    // Footer first: the banner is listed first and lies in front.
    m_footer = new Frame(m_client, QStringLiteral("Frame5"), design.footer, kBandPurple);
    // Both offers wrap inside their design rectangles and are drawn bold and underlined in white.
    const TextLook offer{verdana(8.25, true, true), kWhite, Qt::AlignLeft, LabelSize::Wrap};
    m_lblFullBrand = makeLinkLabel(m_footer, QStringLiteral("lblFullBrand"), design.fullBrand, kFullBrandOffer, offer);
    m_lblCobrand =
        makeLinkLabel(m_footer, QStringLiteral("lblCobrand"), design.coBrand, kCoBrandOffer, offer, Cursor::Hand2);
    for (LinkLabel *offer : {m_lblFullBrand, m_lblCobrand}) {
        offer->setAutoFillBackground(true); // opaque: only the front offer can be seen
        QPalette pal = offer->palette();
        pal.setColor(QPalette::Window, kBandPurple);
        offer->setPalette(pal);
    }
    opensPage(m_lblCobrand, m_effects, PageKey::CoBrand);
    opensPage(m_lblFullBrand, m_effects, PageKey::FullyBranded);
    // The Exit button closes the window, which goes through closeEvent below.
    m_cmdExit = makeButton(m_footer, QStringLiteral("cmdExit"), design.exit, QStringLiteral("&Exit"),
                           verdana(8.25, true), kButtonFace);
    connect(m_cmdExit, &QPushButton::clicked, this, &QWidget::close);

    // Created after the footer, the banner is stacked above it where the two overlap.
    auto *banner = new Frame(m_client, QStringLiteral("Frame2"), design.banner, kBandPurple);
    auto *advert = makeLinkLabel(banner, QStringLiteral("Label61"), design.advert, kForumAdvert,
                                 {verdana(9, true, true), kWhite, Qt::AlignHCenter, LabelSize::Wrap});
    opensPage(advert, m_effects, PageKey::HomePage);
}

// fileCommands may be empty. When it is set, it adds its items to the File menu before Exit, so
// Exit always comes last.
void ReadingWindow::buildMenus(const HelpMenuNames &names, const std::function<void(QMenu *)> &fileCommands)
{
    QMenuBar *bar = menuBar();
    // The menu bar takes the application font rather than the Verdana set on the window, which it
    // would otherwise inherit.
    bar->setFont(QApplication::font());
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    if (fileCommands)
        fileCommands(file);
    file->addAction(QStringLiteral("E&xit"), this, &QWidget::close)->setObjectName(QStringLiteral("mnuExit"));

    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    addPageAction(help, m_effects, QStringLiteral("&Online Help"), "mnuOnline", PageKey::HelpWebPage);
    addPageAction(help, m_effects, QStringLiteral("&Visit Us Online"), "mnuVisit", PageKey::HomePage);
    // The separators' object names come from the caller, as does the update item's caption.
    help->addSeparator()->setObjectName(names.firstSeparator);
    addPageAction(help, m_effects, names.updateCaption, "mnuUpdate", PageKey::DownloadWebPage);
    help->addSeparator()->setObjectName(names.secondSeparator);
    // About opens no page itself; it only emits aboutRequested, so whoever connects to that signal
    // decides what appears.
    help->addAction(QStringLiteral("&About Software"), this, &ReadingWindow::aboutRequested)
        ->setObjectName(QStringLiteral("mnuAbout"));

    // This action sits directly on the menu bar, beside the menus.
    addPageAction(bar, m_effects, QStringLiteral("&Donate"), "mnuDonate", PageKey::Donate);
    // Stored switched off; nothing switches it on.
    addPageAction(bar, m_effects, QStringLiteral("Make Money &Online"), "mnuMakeMoneyOnline", PageKey::FullyBranded)
        ->setEnabled(false);
}

void ReadingWindow::closeEvent(QCloseEvent *event)
{
    // m_unloaded is set before the signal, so slots connected to unloading already see the window
    // as unloaded. The close is then always accepted.
    m_unloaded = true;
    emit unloading();
    event->accept();
}

} // namespace tintwise
