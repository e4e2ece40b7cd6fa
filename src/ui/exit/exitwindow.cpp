#include "ui/exit/exitwindow.h"

#include "effects.h"
#include "links/sitelinks.h"
#include "product.h"
#include "ui/common/classicstyle.h"
#include "ui/common/cursors.h"
#include "ui/common/fonts.h"
#include "ui/common/frame.h"
#include "ui/common/keyrouter.h"
#include "ui/common/labels.h"
#include "ui/common/palette.h"
#include "ui/common/picturebox.h"
#include "ui/common/units.h"
#include "ui/common/windowsetup.h"

#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTextDocument>
#include <QValidator>

#include <cmath>
#include <limits>

namespace tintwise {
namespace {

constexpr QColor kNavy(0x00, 0x00, 0x80);
const QString kCrLf = QStringLiteral("\r\n");

QString resourceText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

Frame *navyFrame(QWidget *parent, const QString &name, const QRect &geometry, const QString &caption)
{
    auto *frame = new Frame(parent, name, geometry, kNavy, Frame::Border::Standard, caption);
    frame->setCaptionFont(verdana(9.75, true));
    frame->setCaptionColour(kWhite);
    return frame;
}

// Cuts a one-line field's text to the length an address can carry. Not the line edit's own maximum length: it
// cuts a longer paste one character at a time, copying the rest each time, which takes seconds for a big paste.
class LengthLimit : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &position) const override
    {
        if (input.size() > kMaxReferralFieldLength) {
            input.truncate(kMaxReferralFieldLength);
            position = qMin(position, kMaxReferralFieldLength);
        }
        return Acceptable;
    }
};

} // namespace

QString MessageField::text() const
{
    // The editor turns every line break into a paragraph or line separator; the field's text has CR LF.
    return document()->toRawText().replace(QChar::ParagraphSeparator, kCrLf).replace(QChar::LineSeparator, kCrLf);
}

void MessageField::setText(const QString &text)
{
    setPlainText(text);
}

bool MessageField::canInsertFromMimeData(const QMimeData *source) const
{
    return source && source->hasText();
}

void MessageField::insertFromMimeData(const QMimeData *source)
{
    // Not the base class: on some toolkit versions it reads past an empty record's list of formats.
    if (!source || !source->hasText())
        return;
    // Cut to the field's limit, as the line edits cut theirs.
    const QTextCursor cursor = textCursor();
    const qsizetype room = kMaxReferralFieldLength - (document()->characterCount() - 1) +
                           (cursor.selectionEnd() - cursor.selectionStart());
    const QString text = source->text().left(qMax(room, qsizetype(0)));
    if (!text.isEmpty())
        insertPlainText(text);
}

ExitWindow::ExitWindow(Effects &effects, ReferralRecord &record, QWidget *parent)
    : QWidget(parent)
    , m_effects(effects)
    , m_record(record)
{
    setObjectName(QStringLiteral("frmNagScreen2"));
    setWindowFlags(fixedWindowFlags());
    setFixedSize(twipsSize(11115, 4725));
    setFont(designFont(QStringLiteral("MS Sans Serif"), 8.25, false));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kWhite);
    setPalette(pal);
    setAutoFillBackground(true);

    // Created back to front: later siblings lie in front.
    const QColor ink = palette().color(QPalette::ButtonText);
    QLabel *caption = makeLabel(this, QStringLiteral("lblNagScreen2Caption"), twips(1080, 240, 720, 435), QString(),
                                {designFont(QStringLiteral("MS Sans Serif"), 18, false), ink});
    QLabel *support = makeLabel(this, QStringLiteral("Label2"), twips(120, 840, 6975, 1095), QString(),
                                {verdana(9.75, true), ink, Qt::AlignLeft, LabelSize::Wrap});
    auto *icon = new PictureBox(this, QStringLiteral("picNagscreen2Icon"), twips(360, 120, 540, 540),
                                palette().color(QPalette::Base), false);

    // A check box drawn as a push button; it never stays set, since a click only opens the forum.
    QPushButton *check1 = makeButton(this, QStringLiteral("Check1"), twips(30, 2040, 7185, 555),
                                     QStringLiteral("Visit www.velmoraforum.com now!"), verdana(14.25, false));
    check1->setCheckable(true);
    QPalette checkPal = check1->palette();
    checkPal.setColor(QPalette::ButtonText, QColor(0x00, 0x00, 0xC0));
    check1->setPalette(checkPal);
    check1->setCursor(handCursor());
    check1->setAccessibleDescription(linkDescription(QLatin1String(PageKey::HomePage)));
    connect(check1, &QPushButton::clicked, this, [this, check1] {
        if (!check1->isChecked())
            return;
        check1->setChecked(false);
        OpenSitePage(m_effects, QLatin1String(PageKey::HomePage));
    });

    QPushButton *cmdClose =
        makeButton(this, QStringLiteral("cmdClose"), twips(6000, 2760, 1245, 375), QStringLiteral("E&xit"), font());
    cmdClose->setAccessibleDescription(QStringLiteral("Ends Zorvel Tintwise"));
    connect(cmdClose, &QPushButton::clicked, this, &ExitWindow::exitRequested);

    buildReferralForm();
    buildFamilyPanel();
    setTabChain(
        {cmdClose, check1, m_txtName, m_cmdSubmit, m_txtEmail, m_txtFriendEmail, m_txtFriendName, m_txtMessage});
    m_focusMoves = new FocusMoves(this);
    connect(m_focusMoves, &FocusMoves::moved, this, &ExitWindow::focusMoved);

    // No default or cancel button: Enter presses the focused button only, Esc does nothing.
    new KeyRouter(this, nullptr, nullptr);
    cmdClose->setFocus();
    centreOnScreen(this);

    // Loading prepares the window.
    setWindowTitle(kWindowCaption);
    caption->setText(kWindowCaption);
    caption->adjustSize();
    setWindowIcon(applicationIcon());
    icon->setPixmap(applicationIcon().pixmap(32, 32));
    m_effects.seedRandom();
    m_supportNumber = qBound(0, int(std::floor(4 * m_effects.random())), 3);
    support->setText(supportMessage(m_supportNumber));
    // Said with the window's name when it comes up, as a dialog's message is.
    setAccessibleDescription(support->text());
    // Above every ordinary window, and shown without taking the focus from anyone. Loading never shows
    // it: a compositing window manager may keep a frame mapped, unpainted, for a show and hide at once.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
}

void ExitWindow::buildReferralForm()
{
    Frame *frame =
        navyFrame(this, QStringLiteral("Frame2"), twips(120, 3240, 7065, 1455), QStringLiteral("Refer A Friend"));

    auto lineEdit = [frame](const char *name, const QRect &geometry) {
        auto *field = new QLineEdit(frame);
        field->setObjectName(QLatin1String(name));
        field->setGeometry(geometry);
        setClassicLook(field);
        // Longer text could not be sent anyway, and every key would lay out all of it again.
        field->setMaxLength(std::numeric_limits<int>::max());
        field->setValidator(new LengthLimit(field));
        return field;
    };
    m_txtName = lineEdit("txtName", twips(85, 360, 3375, 285));
    m_cmdSubmit = makeButton(frame, QStringLiteral("cmdSubmit"), twips(1920, 1080, 3375, 285),
                             QStringLiteral("Refer A Friend &Now"), verdana(8.25, true));
    m_cmdSubmit->setAccessibleDescription(QStringLiteral("Opens the recommendation to your friend in your browser"));
    connect(m_cmdSubmit, &QPushButton::clicked, this, [this] {
        referAFriend(m_effects, m_record,
                     {m_txtName->text(), m_txtEmail->text(), m_txtMessage->text(), m_txtFriendName->text(),
                      m_txtFriendEmail->text()});
    });
    m_txtEmail = lineEdit("txtEmail", twips(3600, 360, 3375, 285));
    m_txtFriendEmail = lineEdit("txtFriendEmail", twips(3600, 720, 3375, 285));
    m_txtFriendName = lineEdit("txtFriendName", twips(85, 720, 3375, 285));

    // Below the frame's bottom edge, so clipped and never seen; Tab still reaches it.
    m_txtMessage = new MessageField(frame);
    m_txtMessage->setObjectName(QStringLiteral("txtMessage"));
    m_txtMessage->setGeometry(twips(4800, 3600, 1815, 495));
    m_txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Never seen, so its lines need not wrap; wrapping one long pasted line takes minutes.
    m_txtMessage->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtMessage->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_txtMessage->setLineWidth(1);
    // A Tab typed into an unseen field must not trap the keyboard there.
    m_txtMessage->setTabChangesFocus(true);

    // The fields show their meaning as their text, which the user replaces: screen readers get a fixed name.
    watchField(m_txtName, kYourName, QStringLiteral("Your name"));
    watchField(m_txtEmail, kYourEmail, QStringLiteral("Your e-mail address"));
    watchField(m_txtMessage, kYourMessage, QStringLiteral("Your message"));
    watchField(m_txtFriendName, kFriendsName, QStringLiteral("Friend's name"));
    watchField(m_txtFriendEmail, kFriendsEmail, QStringLiteral("Friend's e-mail address"));
    // Unlike the others, the message starts with a line break, so focusing it keeps its text.
    m_txtMessage->setText(kYourMessage + kCrLf);
}

void ExitWindow::buildFamilyPanel()
{
    Frame *frame =
        navyFrame(this, QStringLiteral("Frame6"), twips(7320, 120, 3735, 4575), QStringLiteral("Download Arcanel"));
    makeLabel(frame, QStringLiteral("Label3"), twips(120, 360, 3495, 3855),
              resourceText(QStringLiteral(":/assets/exit/family.txt")),
              {verdana(9, false), kWhite, Qt::AlignLeft, LabelSize::Wrap});
    opensPage(makeLinkLabel(frame, QStringLiteral("lblGoToHome"), twips(75, 4250, 3585, 210),
                            QStringLiteral("Click Here To Visit Arcanel"), {verdana(9, true, true), QColor(0xFFFF00)}),
              m_effects, PageKey::ArcanelSoftwares);
}

void ExitWindow::watchField(QWidget *field, const QString &placeholder, const QString &accessibleName)
{
    field->setAccessibleName(accessibleName);
    m_placeholders.insert(field, placeholder);
    field->setProperty("text", placeholder);
    field->installEventFilter(this);
}

QString ExitWindow::supportMessage(int number)
{
    return resourceText(QStringLiteral(":/assets/exit/support%1.txt").arg(number));
}

bool ExitWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_txtEmail || watched == m_txtFriendEmail) &&
        static_cast<QKeyEvent *>(event)->text() == QLatin1String(" ")) {
        m_effects.critical(QStringLiteral("Email Address Cannot Contain Space"));
        static_cast<QWidget *>(watched)->setFocus(Qt::OtherFocusReason);
        return true; // the space is not inserted
    }
    return QWidget::eventFilter(watched, event);
}

void ExitWindow::focusMoved(QWidget *from, QWidget *to)
{
    // Placeholder handling: leaving a field empty brings its placeholder back, entering one at its
    // placeholder empties it.
    if (const auto placeholder = m_placeholders.constFind(from); placeholder != m_placeholders.constEnd()) {
        if (trimSpaces(from->property("text").toString()).isEmpty())
            from->setProperty("text", *placeholder);
    }
    if (const auto placeholder = m_placeholders.constFind(to); placeholder != m_placeholders.constEnd()) {
        // Emptied once the toolkit has told screen readers of the focus, which it does after this handler: a
        // text change as their first news of the field, they would take for the focus and never name the field.
        QMetaObject::invokeMethod(
            this,
            [this, field = QPointer<QWidget>(to), text = *placeholder] {
                if (field && m_focusMoves->current() == field && trimSpaces(field->property("text").toString()) == text)
                    field->setProperty("text", QString());
            },
            Qt::QueuedConnection);
    }
}

void ExitWindow::closeEvent(QCloseEvent *event)
{
    emit unloading();
    event->accept();
}

} // namespace tintwise
