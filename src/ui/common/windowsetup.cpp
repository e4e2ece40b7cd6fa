#include "ui/common/windowsetup.h"

#include "ui/common/crispimage.h"

#include <QIconEngine>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <utility>

namespace tintwise {
namespace {

/// Draws each size when asked and keeps none: the window system copies what it takes, and the pictures of
/// the larger sizes would otherwise stay in memory for the program's life.
class CrispIconEngine : public QIconEngine
{
public:
    explicit CrispIconEngine(QImage design)
        : m_design(std::move(design))
    {
    }
    QIconEngine *clone() const override { return new CrispIconEngine(m_design); }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        // Kept as drawn, not premultiplied: the window system takes the icon in this format.
        return QPixmap::fromImage(crispScaled(m_design, qMin(size.width(), size.height())), Qt::NoFormatConversion);
    }
    // Largest first: the window system's copy is smallest while the largest picture is being drawn.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (auto size = kIconSizes.crbegin(); size != kIconSizes.crend(); ++size)
            sizes << QSize(*size, *size);
        return sizes;
    }

private:
    QImage m_design;
};

void centreFrame(QWidget *window, const QSize &frameSize)
{
    // Qt gives the primary screen for a window not yet on one, and none only when there is no screen at all.
    if (const QScreen *screen = window->screen())
        window->move(placementOnScreen(frameSize, screen->availableGeometry()));
}

/// A window manager's frame is known only once the window is on screen: then the frame, title bar
/// included, is centred instead of the client area, once. Without a window manager nothing changes.
/// A window shown again comes back where it was hidden: some window managers, handing a hidden window
/// back, leave its client area where its frame stood. A fixed-size window that a window manager resizes
/// anyway, against its size hints, asks for its own size back.
class Placement : public QObject
{
public:
    explicit Placement(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = watched == m_window ? event->type() : QEvent::None;
        if (type == QEvent::Hide && m_centred)
            m_hiddenAt = m_window->geometry().topLeft();
        if (type == QEvent::Show && m_hiddenAt)
            m_window->setGeometry(QRect(*std::exchange(m_hiddenAt, std::nullopt), m_window->size()));
        const QSize fixed = m_window->minimumSize();
        // Queued: the window is still inside the resize it was given; a window gone by then takes no call.
        if (type == QEvent::Resize && fixed == m_window->maximumSize() && m_window->size() != fixed)
            QMetaObject::invokeMethod(
                m_window, [window = m_window] { window->resize(window->minimumSize()); }, Qt::QueuedConnection);
        if (m_centred)
            return false;
        QWindow *handle = m_window->windowHandle();
        if (type == QEvent::Show && handle)
            handle->installEventFilter(this);
        // The frame may become known with the first exposure or with the move into it.
        const bool settled = (watched == handle && event->type() == QEvent::Expose) || type == QEvent::Move;
        if (settled && m_window->isVisible() && m_window->frameGeometry().size() != m_window->size()) {
            m_centred = true;
            handle->removeEventFilter(this);
            centreFrame(m_window, m_window->frameGeometry().size());
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_centred = false;
    std::optional<QPoint> m_hiddenAt;
};

} // namespace

QIcon applicationIcon()
{
    // Drawn from the one 32-pixel design at every size, each pixel repeated: crisp on dense screens too.
    return heldByApplication<QIcon>(
        "tintwiseIcon", [] { return QIcon(new CrispIconEngine(ownPicture(QStringLiteral(":/assets/tintwise.png")))); });
}

void setTabChain(const QList<QWidget *> &chain)
{
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void centreOnScreen(QWidget *window)
{
    window->adjustSize();
    centreFrame(window, window->size());
    new Placement(window);
}

QPoint placementOnScreen(QSize size, const QRect &available)
{
    const auto start = [](int origin, int room, int extent) { return origin + std::max(0, (room - extent) / 2); };
    return {start(available.x(), available.width(), size.width()),
            start(available.y(), available.height(), size.height())};
}

} // namespace tintwise
