#pragma once

#include <QProxyStyle>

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
    void polish(QWidget *widget) override;
    using QProxyStyle::polish;

    void drawComplexControl(ComplexControl control,
                            const QStyleOptionComplex *option,
                            QPainter *painter,
                            const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control,
                         const QStyleOptionComplex *option,
                         SubControl subControl,
                         const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type,
                           const QStyleOption *option,
                           const QSize &size,
                           const QWidget *widget) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override;

    void drawControl(ControlElement element,
                     const QStyleOption *option,
                     QPainter *painter,
                     const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element,
                       const QStyleOption *option,
                       QPainter *painter,
                       const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    int styleHint(StyleHint hint,
                  const QStyleOption *option,
                  const QWidget *widget,
                  QStyleHintReturn *returnData) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_keyboardCues = false;
};

/// The design's own controls are marked by the helpers that build them; every push button gets the classic look.
void setClassicLook(QWidget *widget);

/// One-pixel lines along the top and left (`topLeft`) and the bottom and right (`bottomRight`) of `r`: filled,
/// not stroked, so on a denser screen each is exactly as many device pixels thick as the scale.
void drawEdges(QPainter *painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight);

/// The one-pixel dotted focus rectangle, in a colour that shows on `background`.
void drawFocusCue(QPainter *painter, const QRect &rect, const QColor &background);

} // namespace tintwise
