/*
 * Builds the design's labels, push buttons and clickable link labels. setUpLabel gives a QLabel or
 * LinkLabel its name, font, colour, plain text and place: either a fixed box that wraps, or a size
 * fitted to its single line. makeLinkLabel adds the hand cursor. opensPage connects a link's
 * clicked signal to OpenSitePage and sets the description that screen readers read, taken from
 * linkDescription.
 */
#include "ui/common/labels.h"

#include "links/sitelinks.h"
#include "ui/common/accessibility.h"

#include <QMouseEvent>
#include <QPushButton>

#include <utility>

namespace tintwise {

QString labelText(const QString &caption)
{
    // replace changes the string in place, hence the copy. "Save && Exit" becomes "Save & Exit",
    // and a single "&" is left as it is.
    return QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

namespace {

template <typename Label>
Label *
setUpLabel(Label *label, const QString &name, const QRect &geometry, const QString &caption, const TextLook &look)
{
    label->setObjectName(name);
    // With plain text, characters such as "<" show as written instead of being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(look.font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, look.colour);
    label->setPalette(pal);
    label->setText(labelText(caption));
    label->setAlignment(look.alignment | Qt::AlignTop);
    label->setMargin(0);
    label->setIndent(0);
    // A wrapping label keeps the whole design rectangle. Otherwise only the top-left corner is
    // used, and adjustSize fits the label to its text.
    if (look.size == LabelSize::Wrap) {
        label->setWordWrap(true);
        label->setGeometry(geometry);
    } else {
        label->move(geometry.topLeft());
        label->adjustSize();
    }
    return label;
}

} // namespace

QLabel *
makeLabel(QWidget *parent, const QString &name, const QRect &geometry, const QString &caption, const TextLook &look)
{
    return setUpLabel(new QLabel(parent), name, geometry, caption, look);
}

QPushButton *makeButton(QWidget *parent,
                        const QString &name,
                        const QRect &geometry,
                        const QString &caption,
                        const QFont &font,
                        const QColor &face)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setFont(font);
    // With autoDefault off, taking the focus does not turn the button into the dialog's default
    // button.
    button->setAutoDefault(false);
    // The default face is an invalid QColor, which leaves the palette's own button colour in
    // place.
    if (face.isValid()) {
        QPalette pal = button->palette();
        pal.setColor(QPalette::Button, face);
        button->setPalette(pal);
    }
    return button;
}

LinkLabel::LinkLabel(QWidget *parent)
    : QLabel(parent)
{
    installHandDrawnAccessibility();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // A release counts as a click only for the left button and only with the pointer still over
    // the label, so dragging off the label cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

LinkLabel *makeLinkLabel(QWidget *parent,
                         const QString &name,
                         const QRect &geometry,
                         const QString &caption,
                         const TextLook &look,
                         Cursor cursor)
{
    auto *label = setUpLabel(new LinkLabel(parent), name, geometry, caption, look);
    label->setCursor(handCursor(cursor));
    return label;
}

QString linkDescription(const QString &pageKey)
{
    // Known page keys are matched by string comparison; any other key gets the general description
    // below.
    static constexpr std::pair<const char *, const char *> pages[] = {
        {PageKey::HomePage, "Zorvel Tintwise home page"},
        {PageKey::FullyBranded, "page on fully branded editions"},
        {PageKey::CoBrand, "page on co-branding"},
        {PageKey::ArcanelSoftwares, "Arcanel home page"},
    };
    for (const auto &[key, what] : pages) {
        if (pageKey == QLatin1String(key))
            return QStringLiteral("Opens the %1 in your browser").arg(QLatin1String(what));
    }
    return QStringLiteral("Opens a page of the maker's web site in your browser");
}

void opensPage(LinkLabel *label, Effects &effects, const char *pageKey)
{
    label->setAccessibleDescription(linkDescription(QLatin1String(pageKey)));
    // The label is the connection's context, so the connection ends with the label. effects is
    // held by reference and pageKey by pointer, so both must outlive the label.
    QObject::connect(label, &LinkLabel::clicked, label,
                     [&effects, pageKey] { OpenSitePage(effects, QLatin1String(pageKey)); });
}

} // namespace tintwise
