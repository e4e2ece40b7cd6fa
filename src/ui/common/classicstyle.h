#pragma once

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QProxyStyle>

class QPainter;
class QRect;

namespace tintwise {

/// The look of a classic desktop, in its system colours, over the toolkit's Windows style: raised command buttons
/// with a flat face of their own colour, flat text boxes and drop-down lists with a raised arrow button, grey menus
/// with a navy highlight, bevelled scroll bars, and focus rectangles only once the keyboard has been used.
class ClassicStyle : public QProxyStyle
{
    Q_OBJECT
public:
    ClassicStyle();

    QPalette standardPalette() const override;
    void polish(QApplication *application) override;
    void unpolish(QApplication *application) override;
    void polish(QWidget *widget) override;
    using QProxyStyle::polish;

    void drawComplexControl(ComplexControl control,
                            const QStyleOptionComplex *option,
                            QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control,
                         const QStyleOptionComplex *option,
                         SubControl subControl,
                         const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type,
                           const QStyleOption *option,
                           const QSize &size,
                           const QWidget *widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon,
                       const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    void drawControl(ControlElement element,
                     const QStyleOption *option,
                     QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element,
                       const QStyleOption *option,
                       QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric,
                    const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    int styleHint(StyleHint hint,
                  const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setKeyboardCues(bool on);

    bool m_keyboardCues = false;
};

/// The design's own controls are marked by the helpers that build them; every push button gets the classic look.
void setClassicLook(QWidget *widget);
bool hasClassicLook(const QWidget *widget);

/// Whether the focused control of `widget`'s window shows its focus rectangle: only after Tab or an arrow key,
/// until the next mouse click.
bool showsFocusCue(const QWidget *widget);

/// One-pixel lines along the top and left (`topLeft`) and the bottom and right (`bottomRight`) of `r`: filled,
/// not stroked, so on a denser screen each is exactly as many device pixels thick as the scale.
void drawEdges(QPainter *painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight);

/// The one-pixel dotted focus rectangle, in a colour that shows on `background`.
void drawFocusCue(QPainter *painter, const QRect &rect, const QColor &background);

} // namespace tintwise
