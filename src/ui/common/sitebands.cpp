#include "ui/common/sitebands.h"

#include "links/sitelinks.h"
#include "product.h"
#include "ui/common/fonts.h"
#include "ui/common/frame.h"
#include "ui/common/labels.h"
#include "ui/common/palette.h"
#include "ui/common/windowsetup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

namespace tintwise {
namespace {

// Promotional lines shared by the main and the result window.
const QString kForumAdvert =
    QStringLiteral("Velmora: the free discussion board on all things esoteric. Visit www.velmoraforum.com");
const QString kCoBrandOffer = QStringLiteral(
    "Co-brand this software for your site.  Increase loyalty and traffic to your site. Put your site's name &&  link "
    "here. See \"Help\" for details.    Click Here for more info on co-branding.");
const QString kFullBrandOffer =
    QStringLiteral("Home Business Opportunity. Start your own Internet business and make money online. Get this "
                   "software fully branded for your website. Click here for more details.");

QAction *addPageAction(QWidget *menu, Effects &effects, const QString &caption, const char *name, const char *pageKey)
{
    QAction *action =
        menu->addAction(caption, menu, [&effects, pageKey] { OpenSitePage(effects, QLatin1String(pageKey)); });
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

QWidget *setUpReadingWindow(QMainWindow *window, const QString &name, const QSize &clientSize)
{
    window->setObjectName(name);
    window->setWindowTitle(kWindowCaption);
    window->setWindowIcon(applicationIcon());
    window->setWindowFlags(fixedWindowFlags());
    window->setFont(verdana(8.25, false));

    auto *client = new QWidget(window);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(clientSize);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, kWindowGrey);
    client->setPalette(pal);
    client->setAutoFillBackground(true);
    window->setCentralWidget(client);
    return client;
}

Bands buildPromotionBands(QWidget *client, Effects &effects, const BandsDesign &design)
{
    Bands bands;
    // Footer first: the banner is listed first and lies in front.
    bands.footer = new Frame(client, QStringLiteral("Frame5"), design.footer, kBandPurple);
    const TextLook offer{verdana(8.25, true, true), kWhite, Qt::AlignLeft, LabelSize::Wrap};
    bands.fullBrand =
        makeLinkLabel(bands.footer, QStringLiteral("lblFullBrand"), design.fullBrand, kFullBrandOffer, offer);
    bands.coBrand =
        makeLinkLabel(bands.footer, QStringLiteral("lblCobrand"), design.coBrand, kCoBrandOffer, offer, Cursor::Hand2);
    for (LinkLabel *offer : {bands.fullBrand, bands.coBrand}) {
        offer->setAutoFillBackground(true); // opaque: only the front offer can be seen
        QPalette pal = offer->palette();
        pal.setColor(QPalette::Window, kBandPurple);
        offer->setPalette(pal);
    }
    opensPage(bands.coBrand, effects, PageKey::CoBrand);
    opensPage(bands.fullBrand, effects, PageKey::FullyBranded);
    bands.exit = makeButton(bands.footer, QStringLiteral("cmdExit"), design.exit, QStringLiteral("&Exit"),
                            verdana(8.25, true), kButtonFace);

    auto *banner = new Frame(client, QStringLiteral("Frame2"), design.banner, kBandPurple);
    auto *advert = makeLinkLabel(banner, QStringLiteral("Label61"), design.advert, kForumAdvert,
                                 {verdana(9, true, true), kWhite, Qt::AlignHCenter, LabelSize::Wrap});
    opensPage(advert, effects, PageKey::HomePage);
    return bands;
}

void bringOfferToFront(QWidget *offer)
{
    offer->raise();
    // Labels lie behind the buttons of their container.
    for (QAbstractButton *button : offer->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly))
        button->raise();
}

QMenu *addFileMenu(QMainWindow *window)
{
    QMenuBar *bar = window->menuBar();
    bar->setFont(QApplication::font());
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    return file;
}

void addExitCommand(QMenu *file, QWidget *window)
{
    file->addAction(QStringLiteral("E&xit"), window, &QWidget::close)->setObjectName(QStringLiteral("mnuExit"));
}

void addSiteMenus(QMenuBar *bar, Effects &effects, const HelpMenuNames &names, const std::function<void()> &about)
{
    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    addPageAction(help, effects, QStringLiteral("&Online Help"), "mnuOnline", PageKey::HelpWebPage);
    addPageAction(help, effects, QStringLiteral("&Visit Us Online"), "mnuVisit", PageKey::HomePage);
    help->addSeparator()->setObjectName(names.firstSeparator);
    addPageAction(help, effects, names.updateCaption, "mnuUpdate", PageKey::DownloadWebPage);
    help->addSeparator()->setObjectName(names.secondSeparator);
    help->addAction(QStringLiteral("&About Software"), help, about)->setObjectName(QStringLiteral("mnuAbout"));

    addPageAction(bar, effects, QStringLiteral("&Donate"), "mnuDonate", PageKey::Donate);
    // Stored switched off; nothing switches it on.
    addPageAction(bar, effects, QStringLiteral("Make Money &Online"), "mnuMakeMoneyOnline", PageKey::FullyBranded)
        ->setEnabled(false);
}

} // namespace tintwise
