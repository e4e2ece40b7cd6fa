#pragma once

#include <QMainWindow>
#include <QRect>

#include <functional>

class QPushButton;

namespace tintwise {

class Effects;
class Frame;
class LinkLabel;

/// Where the two reading windows place their promotional bands (in twips-converted pixels).
struct BandsDesign
{
    QRect banner;    // Frame2
    QRect advert;    // Label61, inside the banner
    QRect footer;    // Frame5
    QRect fullBrand; // lblFullBrand, inside the footer
    QRect coBrand;   // lblCobrand, inside the footer, in front of lblFullBrand
    QRect exit;      // cmdExit, inside the footer, in front of both offers
};

/// Captions and names that differ between the two windows' Help menus.
struct HelpMenuNames
{
    QString updateCaption;
    QString firstSeparator;
    QString secondSeparator;
};

/// What the main and the result window share: their look, the promotional bands, the menus and what they tell
/// the shell.
class ReadingWindow : public QMainWindow
{
    Q_OBJECT
signals:
    void aboutRequested();
    /// The window is closing (the Unload handler): the exit screen takes over.
    void unloading();

protected:
    /// Gives the window its name, caption, icon, fixed frame and font, and a dark grey client area of the
    /// given size below its menu bar.
    ReadingWindow(Effects &effects, const QString &name, const QSize &clientSize, QWidget *parent);

    /// The purple banner with the forum advert and the purple footer with the two offers sharing one place, each
    /// opening its page, and the Exit button, which closes the window. Build it after the panels so the bands lie
    /// in front of them; the caller may add more buttons to the footer.
    void buildBands(const BandsDesign &design);
    /// The menu bar in the window font: the File menu, with the window's own commands added by `fileCommands`
    /// before "E&xit", then the Help menu, "&Donate" and the switched-off "Make Money &Online".
    void buildMenus(const HelpMenuNames &names, const std::function<void(QMenu *)> &fileCommands = {});

    void closeEvent(QCloseEvent *event) override;

    Effects &m_effects;
    QWidget *m_client = nullptr;
    Frame *m_footer = nullptr;
    LinkLabel *m_lblCobrand = nullptr;
    LinkLabel *m_lblFullBrand = nullptr;
    QPushButton *m_cmdExit = nullptr;
    /// Set as the window closes: a step still pending on it leaves it alone.
    bool m_unloaded = false;
};

} // namespace tintwise
