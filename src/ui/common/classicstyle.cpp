#include "ui/common/classicstyle.h"

#include "ui/common/crispimage.h"
#include "ui/common/palette.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QIconEngine>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleFactory>

namespace tintwise {
namespace {

// The classic desktop's measures, in pixels: scroll bar and arrow button breadth, shortest thumb, the
// columns either side of a menu item's text, the height of a menu separator.
constexpr int kArrowBreadth = 16;
constexpr int kThumbMinimum = 8;
constexpr int kMenuGutter = 18;
constexpr int kMenuSeparator = 9;
// A drop-down list shows this many entries, more behind its scroll bar.
constexpr int kListEntries = 8;

const char *const kClassicProperty = "tintwiseClassic";

bool hasClassicLook(const QWidget *widget)
{
    return widget && widget->property(kClassicProperty).toBool();
}

/// The edge of scroll bar pieces, the arrow button and menus, in the palette's 3-D colours: face and black
/// outside, white and grey inside.
void drawRaisedEdge(QPainter *painter, const QRect &r, const QPalette &palette)
{
    const QColor face = palette.color(QPalette::Button);
    painter->fillRect(r, face);
    drawEdges(painter, r, face, palette.color(QPalette::Shadow));
    drawEdges(painter, r.adjusted(1, 1, -1, -1), palette.color(QPalette::Light), palette.color(QPalette::Dark));
}

/// A solid triangle pointing `direction`, centred on `r`: 7 pixels across for a 16-pixel button. Drawn as
/// one-pixel rows, so it doubles exactly on denser screens.
void drawArrow(QPainter *painter, const QRect &r, Qt::ArrowType direction, const QColor &colour)
{
    const int base = qMax(3, (qMin(r.width(), r.height()) / 2 - 1) | 1); // odd, so the tip is one pixel
    const int depth = (base + 1) / 2;
    const QPoint centre = r.center();
    // Row i counts from the base towards the tip, along the way the arrow points.
    const bool vertical = direction == Qt::UpArrow || direction == Qt::DownArrow;
    const int way = direction == Qt::DownArrow || direction == Qt::RightArrow ? 1 : -1;
    for (int i = 0; i < depth; ++i) {
        const int span = base - 2 * i, along = way * (i - depth / 2);
        painter->fillRect(vertical ? QRect(centre.x() - span / 2, centre.y() + along, span, 1)
                                   : QRect(centre.x() + along, centre.y() - span / 2, 1, span),
                          colour);
    }
}

/// A raised arrow button as on scroll bars and drop-down lists; pressed, it lies flat inside one grey line.
/// Returns where its arrow goes: a pixel down and right while pressed.
QRect drawArrowButton(QPainter *painter, const QRect &r, bool pressed, const QPalette &palette)
{
    if (!pressed) {
        drawRaisedEdge(painter, r, palette);
        return r;
    }
    painter->fillRect(r, palette.color(QPalette::Button));
    drawEdges(painter, r, palette.color(QPalette::Dark), palette.color(QPalette::Dark));
    return r.translated(1, 1);
}

/// Text in `colour`, or greyed out as the classic desktop does it: grey letters over a white copy one pixel down
/// and right.
void drawText(QPainter *painter,
              const QRect &r,
              int flags,
              const QString &text,
              const QColor &colour,
              bool enabled,
              const QPalette &palette)
{
    if (!enabled) {
        painter->setPen(palette.color(QPalette::Light));
        painter->drawText(r.translated(1, 1), flags, text);
    }
    painter->setPen(enabled ? colour : palette.color(QPalette::Disabled, QPalette::WindowText));
    painter->drawText(r, flags, text);
}

/// The scroll bar's trough: white and face grey every other pixel, in whole pixels.
QBrush troughBrush(const QPalette &palette)
{
    QImage dots(2, 2, QImage::Format_RGB32);
    dots.fill(palette.color(QPalette::Button));
    dots.setPixel(0, 0, palette.color(QPalette::Light).rgb());
    dots.setPixel(1, 1, palette.color(QPalette::Light).rgb());
    return QBrush(dots);
}

/// An icon read only when it is first drawn: the menu bar's overflow button, which no window of fixed size shows,
/// would otherwise read its pictures, and look up every image reader, at each start.
class DeferredIconEngine : public QIconEngine
{
public:
    DeferredIconEngine(QStyle *style, QStyle::StandardPixmap which)
        : m_style(style)
        , m_which(which)
    {
    }
    QIconEngine *clone() const override { return new DeferredIconEngine(*this); }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }

private:
    const QIcon &icon()
    {
        if (m_icon.isNull() && m_style)
            m_icon = m_style->standardIcon(m_which);
        return m_icon;
    }
    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    QIcon m_icon;
};

/// The button Enter presses carries the default frame: the focused push button, else the window's default one.
bool carriesDefaultFrame(const QWidget *widget, const QStyleOptionButton *option)
{
    auto *button = qobject_cast<const QPushButton *>(widget);
    if (!button)
        return option->features & QStyleOptionButton::DefaultButton;
    if (button->isCheckable())
        return false;
    auto *focused = qobject_cast<const QPushButton *>(button->window()->focusWidget());
    if (focused && !focused->isCheckable() && hasClassicLook(focused))
        return focused == button;
    return button->isDefault();
}

void setFocusCue(QWidget *window, bool on)
{
    if (window->testAttribute(Qt::WA_KeyboardFocusChange) == on)
        return;
    window->setAttribute(Qt::WA_KeyboardFocusChange, on);
    if (QWidget *focused = window->focusWidget())
        focused->update();
}

void drawComboLabel(const QStyleOptionComboBox *option, QPainter *painter, const QRect &field, const QWidget *widget)
{
    // The focused box shows its choice highlighted, as the classic desktop does after a click too.
    const bool focused = (option->state & QStyle::State_HasFocus) && (option->state & QStyle::State_Enabled);
    painter->save();
    if (focused)
        painter->fillRect(field, option->palette.color(QPalette::Highlight));
    painter->setFont(widget ? widget->font() : painter->font());
    drawText(painter, field.adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             option->currentText, option->palette.color(focused ? QPalette::HighlightedText : QPalette::Text),
             option->state & QStyle::State_Enabled, option->palette);
    if (focused && (option->state & QStyle::State_KeyboardFocusChange))
        drawFocusCue(painter, field, option->palette.color(QPalette::Highlight));
    painter->restore();
}

void drawMenuItem(const QStyleOptionMenuItem *item, QPainter *painter)
{
    const QPalette &pal = item->palette;
    const QRect r = item->rect;
    painter->fillRect(r, pal.color(QPalette::Window));
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        // An etched line: grey over white.
        const int y = r.top() + r.height() / 2 - 1;
        painter->fillRect(QRect(r.left() + 1, y, r.width() - 2, 1), pal.color(QPalette::Dark));
        painter->fillRect(QRect(r.left() + 1, y + 1, r.width() - 2, 1), pal.color(QPalette::Light));
        return;
    }
    painter->save();
    const bool enabled = item->state & QStyle::State_Enabled;
    const bool selected = item->state & QStyle::State_Selected;
    if (selected)
        painter->fillRect(r, pal.color(QPalette::Highlight));
    // Greyed items keep plain grey on the highlight: the white copy would not show there.
    const bool embossed = !enabled && !selected;
    const QColor ink = !enabled   ? pal.color(QPalette::Disabled, QPalette::WindowText)
                       : selected ? pal.color(QPalette::HighlightedText)
                                  : pal.color(QPalette::ButtonText);
    if (item->checked) {
        // A tick of whole pixels in the left column: down two, up four, three pixels tall.
        const QPoint corner(r.left() + kMenuGutter / 2 - 3, r.center().y() - 4);
        for (int i = 0; i < 7; ++i)
            painter->fillRect(QRect(corner.x() + i, corner.y() + (i <= 2 ? 2 + i : 6 - i), 1, 3), ink);
    }
    const int flags = Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
    const QString text = item->text.section(QLatin1Char('\t'), 0, 0),
                  shortcut = item->text.section(QLatin1Char('\t'), 1);
    painter->setFont(item->font);
    const QRect textRect = r.adjusted(kMenuGutter, 0, -kMenuGutter, 0);
    drawText(painter, textRect, flags | Qt::AlignLeft, text, ink, !embossed, pal);
    drawText(painter, textRect, flags | Qt::AlignRight, shortcut, ink, !embossed, pal);
    if (item->menuItemType == QStyleOptionMenuItem::SubMenu)
        drawArrow(painter, QRect(r.right() - kMenuGutter + 4, r.top(), kMenuGutter - 8, r.height()), Qt::RightArrow,
                  ink);
    painter->restore();
}

void drawMenuBarItem(const QStyleOptionMenuItem *item, QPainter *painter, const QWidget *bar)
{
    const QPalette &pal = item->palette;
    const bool enabled = item->state & QStyle::State_Enabled;
    // Navy while its menu is open or the keyboard walks the bar; under the mouse alone, a thin raised edge.
    const bool hovered = enabled && (item->state & QStyle::State_Selected);
    const bool selected = hovered && ((item->state & QStyle::State_Sunken) || (bar && bar->hasFocus()));
    painter->save();
    painter->fillRect(item->rect, pal.color(selected ? QPalette::Highlight : QPalette::Window));
    if (hovered && !selected)
        drawEdges(painter, item->rect, pal.color(QPalette::Light), pal.color(QPalette::Dark));
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
    painter->setFont(item->font);
    drawText(painter, item->rect, flags, item->text,
             pal.color(selected ? QPalette::HighlightedText : QPalette::ButtonText), enabled, pal);
    painter->restore();
}

void drawScrollBarPiece(QStyle::ControlElement piece, const QStyleOptionSlider *bar, QPainter *painter)
{
    // Nothing to scroll: the arrows grey out and the thumb goes, as on the classic desktop.
    const bool live = (bar->state & QStyle::State_Enabled) && bar->maximum > bar->minimum;
    const bool pressed = bar->state & QStyle::State_Sunken;
    if (piece == QStyle::CE_ScrollBarSlider && live) {
        drawRaisedEdge(painter, bar->rect, bar->palette);
    } else if (piece == QStyle::CE_ScrollBarAddLine || piece == QStyle::CE_ScrollBarSubLine) {
        const bool back = piece == QStyle::CE_ScrollBarSubLine;
        const Qt::ArrowType direction = bar->orientation == Qt::Horizontal ? (back ? Qt::LeftArrow : Qt::RightArrow)
                                                                           : (back ? Qt::UpArrow : Qt::DownArrow);
        const QRect glyph = drawArrowButton(painter, bar->rect, pressed, bar->palette);
        if (!live)
            drawArrow(painter, glyph.translated(1, 1), direction, bar->palette.color(QPalette::Light));
        drawArrow(painter, glyph, direction,
                  bar->palette.color(live ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    } else {
        // The trough's dots start at the bar's corner; a page held down shows dark.
        painter->save();
        painter->setBrushOrigin(0, 0);
        painter->fillRect(bar->rect, pressed && piece != QStyle::CE_ScrollBarSlider ? bar->palette.shadow()
                                                                                    : troughBrush(bar->palette));
        painter->restore();
    }
}

} // namespace

void drawEdges(QPainter *painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    painter->fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter->fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

void setClassicLook(QWidget *widget)
{
    widget->setProperty(kClassicProperty, true);
}

void drawFocusCue(QPainter *painter, const QRect &rect, const QColor &background)
{
    // Every other pixel, starting at the corner, as the classic desktop draws it.
    QList<QPoint> dots;
    for (int x = rect.left(); x <= rect.right(); x += 2)
        dots << QPoint(x, rect.top()) << QPoint(x, rect.bottom());
    for (int y = rect.top(); y <= rect.bottom(); y += 2)
        dots << QPoint(rect.left(), y) << QPoint(rect.right(), y);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(background.lightness() > 128 ? Qt::black : Qt::white, 1));
    painter->drawPoints(dots.constData(), int(dots.size()));
    painter->restore();
}

ClassicStyle::ClassicStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows")))
{
}

// The classic desktop's system colours: button face and window grey, white fields, navy highlight. The shadow and
// tooltip text are the palette's own black.
QPalette ClassicStyle::standardPalette() const
{
    QPalette pal(kBlack, kButtonFace, kWhite, kShadowGrey, kShadowGrey, kBlack, kWhite, kWhite, kButtonFace);
    pal.setColor(QPalette::Midlight, kButtonFace);
    pal.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
    pal.setColor(QPalette::HighlightedText, kWhite);
    pal.setColor(QPalette::AlternateBase, kWhite);
    pal.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
    pal.setColor(QPalette::Link, QColor(0x00, 0x00, 0xFF));
    pal.setColor(QPalette::LinkVisited, QColor(0x80, 0x00, 0x80));
    pal.setColor(QPalette::PlaceholderText, kShadowGrey);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Disabled, role, kShadowGrey);
    pal.setColor(QPalette::Disabled, QPalette::Base, kButtonFace);
    return pal;
}

void ClassicStyle::polish(QApplication *application)
{
    QProxyStyle::polish(application);
    // A desktop theme's palette would otherwise win over the style's.
    application->setPalette(standardPalette());
    application->installEventFilter(this);
}

void ClassicStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    if (qobject_cast<QPushButton *>(widget))
        setClassicLook(widget);
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        combo->setMaxVisibleItems(kListEntries);
}

void ClassicStyle::drawControl(ControlElement element,
                               const QStyleOption *option,
                               QPainter *painter,
                               const QWidget *widget) const
{
    switch (element) {
    case CE_MenuBarEmptyArea:
        painter->fillRect(option->rect, option->palette.color(QPalette::Window));
        return;
    case CE_ComboBoxLabel:
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option))
            return drawComboLabel(combo, painter, subControlRect(CC_ComboBox, combo, SC_ComboBoxEditField, widget),
                                  widget);
        break;
    case CE_MenuItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option))
            return drawMenuItem(item, painter);
        break;
    case CE_MenuBarItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option))
            return drawMenuBarItem(item, painter, widget);
        break;
    case CE_ScrollBarAddPage:
    case CE_ScrollBarSubPage:
    case CE_ScrollBarAddLine:
    case CE_ScrollBarSubLine:
    case CE_ScrollBarSlider:
        if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option))
            return drawScrollBarPiece(element, bar, painter);
        break;
    default:
        break;
    }

    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (element != CE_PushButton || !button || !hasClassicLook(widget)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }

    const QColor face = button->palette.color(QPalette::Button);
    const bool sunken = button->state & (State_Sunken | State_On);
    QRect bevel = button->rect;
    painter->save();
    painter->fillRect(bevel, face);
    if (carriesDefaultFrame(widget, button)) {
        drawEdges(painter, bevel, kBlack, kBlack);
        bevel.adjust(1, 1, -1, -1);
    }
    // Raised: light outside top and left, dark outside bottom and right; pressed turns both rings over.
    drawEdges(painter, bevel, sunken ? kBlack : kWhite, sunken ? kWhite : kBlack);
    drawEdges(painter, bevel.adjusted(1, 1, -1, -1), sunken ? kShadowGrey : face, sunken ? face : kShadowGrey);

    QRect caption = bevel.adjusted(2, 2, -2, -2);
    if (sunken)
        caption.translate(pixelMetric(PM_ButtonShiftHorizontal, option, widget),
                          pixelMetric(PM_ButtonShiftVertical, option, widget));
    proxy()->drawItemText(painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, button->palette,
                          button->state & State_Enabled, button->text, QPalette::ButtonText);
    if ((button->state & State_HasFocus) && (button->state & State_KeyboardFocusChange))
        drawFocusCue(painter, bevel.adjusted(3, 3, -3, -3), face);
    painter->restore();
}

void ClassicStyle::drawPrimitive(PrimitiveElement element,
                                 const QStyleOption *option,
                                 QPainter *painter,
                                 const QWidget *widget) const
{
    if ((element == PE_PanelLineEdit || element == PE_FrameLineEdit) && hasClassicLook(widget)) {
        // Flat: one line of the window-text colour around the window background, no rounding, no shadow.
        if (element == PE_PanelLineEdit)
            painter->fillRect(option->rect, option->palette.color(QPalette::Base));
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if (element == PE_FrameLineEdit || (frame && frame->lineWidth > 0))
            drawEdges(painter, option->rect, option->palette.color(QPalette::WindowText),
                      option->palette.color(QPalette::WindowText));
        return;
    }
    switch (element) {
    case PE_FrameMenu: // in whole device pixels, as the Windows style's pen lines are not on scaled screens
        drawRaisedEdge(painter, option->rect, option->palette);
        return;
    case PE_FrameFocusRect:
        // A drop-down list shows its entry by the highlight alone.
        if (widget && qobject_cast<const QComboBox *>(widget->window()->parentWidget()))
            return;
        drawFocusCue(painter, option->rect,
                     (option->state & State_Selected) ? option->palette.color(QPalette::Highlight)
                                                      : option->palette.color(QPalette::Base));
        return;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ClassicStyle::drawComplexControl(ComplexControl control,
                                      const QStyleOptionComplex *option,
                                      QPainter *painter,
                                      const QWidget *widget) const
{
    const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (control != CC_ComboBox || !combo || combo->editable)
        return QProxyStyle::drawComplexControl(control, option, painter, widget);
    // A flat field like the text boxes, with the raised arrow button of the classic desktop.
    const QPalette &pal = combo->palette;
    const bool enabled = combo->state & State_Enabled;
    painter->fillRect(combo->rect, pal.color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Base));
    drawEdges(painter, combo->rect, pal.color(QPalette::WindowText), pal.color(QPalette::WindowText));
    const bool pressed = (combo->activeSubControls & SC_ComboBoxArrow) && (combo->state & State_Sunken);
    const QRect arrow = subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
    drawArrow(painter, drawArrowButton(painter, arrow, pressed, pal), Qt::DownArrow,
              enabled ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Disabled, QPalette::ButtonText));
}

QRect ClassicStyle::subControlRect(ComplexControl control,
                                   const QStyleOptionComplex *option,
                                   SubControl subControl,
                                   const QWidget *widget) const
{
    if (control == CC_ComboBox) {
        const QRect r = option->rect;
        // One flat line around, the arrow button inside it on the right, the field between with a pixel to spare.
        const QRect arrow(r.right() - kArrowBreadth, r.top() + 1, kArrowBreadth, r.height() - 2);
        switch (subControl) {
        case SC_ComboBoxFrame:
        case SC_ComboBoxListBoxPopup:
            return r;
        case SC_ComboBoxArrow:
            return visualRect(option->direction, r, arrow);
        case SC_ComboBoxEditField:
            return visualRect(option->direction, r,
                              QRect(r.left() + 2, r.top() + 2, arrow.left() - r.left() - 3, r.height() - 4));
        default:
            break;
        }
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QSize ClassicStyle::sizeFromContents(ContentsType type,
                                     const QStyleOption *option,
                                     const QSize &size,
                                     const QWidget *widget) const
{
    switch (type) {
    case CT_MenuBarItem:
        return size + QSize(8, 5);
    case CT_MenuItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            if (item->menuItemType == QStyleOptionMenuItem::Separator)
                return {size.width(), kMenuSeparator};
            return {size.width() + 2 * kMenuGutter, qMax(size.height(), item->fontMetrics.height()) + 4};
        }
        break;
    case CT_PushButton:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            // A message box's buttons: 75 by 23 pixels, wider only for a long caption.
            const int caption = button->fontMetrics.horizontalAdvance(button->text);
            return {qMax(75, caption + 16), qMax(23, button->fontMetrics.height() + 8)};
        }
        break;
    default:
        break;
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    case PM_ScrollBarSliderMin:
        return kThumbMinimum;
    case PM_SubMenuOverlap:
        return -3;
    case PM_MenuBarItemSpacing:
        return 6;
    case PM_MaximumDragDistance: // a thumb dragged far off its bar stays where it was dragged, as under Fusion
        return -1;
    default:
        break;
    }
    if (metric == PM_DefaultFrameWidth && hasClassicLook(widget) && qobject_cast<const QLineEdit *>(widget))
        return 1;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

int ClassicStyle::styleHint(StyleHint hint,
                            const QStyleOption *option,
                            const QWidget *widget,
                            QStyleHintReturn *returnData) const
{
    // The Windows style gives the rest as the classic desktop has it, access keys always underlined; these are as
    // Fusion gave them.
    switch (hint) {
    case SH_ComboBox_PopupFrameStyle:
        return QFrame::Box | QFrame::Plain;
    case SH_ItemView_ShowDecorationSelected:
    case SH_ScrollBar_MiddleClickAbsolutePosition:
        return 1;
    case SH_Menu_AllowActiveAndDisabled:
    case SH_MessageBox_CenterButtons:
    case SH_EtchDisabledText:
    case SH_MainWindow_SpaceBelowMenuBar:
        return 0;
    case SH_MessageBox_TextInteractionFlags:
        return Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse;
    default:
        break;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QIcon ClassicStyle::standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const
{
    if (which == SP_ToolBarHorizontalExtensionButton)
        return QIcon(new DeferredIconEngine(baseStyle(), which));
    if (which != SP_MessageBoxCritical && which != SP_MessageBoxInformation)
        return QProxyStyle::standardIcon(which, option, widget);
    // The classic red disc with a white cross and white balloon with a blue i, each pixel doubled for dense screens,
    // as the rest of the program's pictures.
    const QImage picture = ownPicture(which == SP_MessageBoxCritical ? QStringLiteral(":/assets/critical.png")
                                                                     : QStringLiteral(":/assets/information.png"));
    QPixmap doubled = QPixmap::fromImage(picture.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    doubled.setDevicePixelRatio(2);
    QIcon icon(QPixmap::fromImage(picture));
    icon.addPixmap(doubled);
    return icon;
}

bool ClassicStyle::eventFilter(QObject *watched, QEvent *event)
{
    if (!watched->isWidgetType())
        return QProxyStyle::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(event)->key() : 0;
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (mouse || key == Qt::Key_Tab || key == Qt::Key_Backtab || (key >= Qt::Key_Left && key <= Qt::Key_Down)) {
        // One state for the whole program: a keyboard user keeps the cues in the next window that comes up.
        m_keyboardCues = !mouse;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window->isVisible())
                setFocusCue(window, m_keyboardCues);
        }
    }
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
        if (widget->isWindow())
            setFocusCue(widget, m_keyboardCues);
        break;
    case QEvent::FocusIn:
        // The default frame follows the focus between buttons. Only on focus in: a focus out also comes
        // from a window tearing down its children, when they cannot be looked through.
        for (QPushButton *button : widget->window()->findChildren<QPushButton *>()) {
            if (hasClassicLook(button))
                button->update();
        }
        break;
    default:
        break;
    }
    return QProxyStyle::eventFilter(watched, event);
}

} // namespace tintwise
