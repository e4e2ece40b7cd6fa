#pragma once

#include <QFrame>
#include <QPointer>

namespace tintwise {

/// A frame or panel: fills its rectangle with its background and draws the requested border and caption.
/// Screen readers see it as a group named by its caption, or by its accessible name when one is set.
class Frame : public QFrame
{
    Q_OBJECT
public:
    enum class Border
    {
        None,
        Flat,     // one-pixel line
        Standard, // etched line
    };
    Frame(QWidget *parent,
          const QString &name,
          const QRect &geometry,
          const QColor &background,
          Border border = Border::None,
          const QString &caption = {});

    void setCaptionFont(const QFont &font)
    {
        m_captionFont = font;
        update();
    }
    void setCaptionColour(const QColor &colour)
    {
        m_captionColour = colour;
        update();
    }
    QString caption() const { return m_caption; }

    /// A panel that lies wholly behind another: its controls leave the tab order and screen readers find it
    /// not showing. Uncovering gives each control its own focus policy back.
    void setCovered(bool covered);
    bool isCovered() const { return m_covered; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background;
    Border m_border;
    QString m_caption;
    QFont m_captionFont;
    QColor m_captionColour;
    bool m_covered = false;
    QList<QPair<QPointer<QWidget>, Qt::FocusPolicy>> m_focusPolicies;
};

} // namespace tintwise
