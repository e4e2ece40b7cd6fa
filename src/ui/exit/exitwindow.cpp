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

QColor buttonText(const QWidget *widget)
{
    return widget->palette().color(QPalette::ButtonText);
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
    m_caption = makeLabel(this, QStringLiteral("lblNagScreen2Caption"), twips(1080, 240, 720, 435), QString(),
                          {designFont(QStringLiteral("MS Sans Serif"), 18, false), buttonText(this)});
    m_support = makeLabel(this, QStringLiteral("Label2"), twips(120, 840, 6975, 1095), QString(),
                          {verdana(9.75, true), buttonText(this), Qt::AlignLeft, LabelSize::Wrap});
    m_icon = new PictureBox(this, QStringLiteral("picNagscreen2Icon"), twips(360, 120, 540, 540),
                            palette().color(QPalette::Base), false);

    // A check box drawn as a push button; it never stays set, since a click only opens the forum.
    m_check1 = makeButton(this, QStringLiteral("Check1"), twips(30, 2040, 7185, 555),
                          QStringLiteral("Visit www.velmoraforum.com now!"), verdana(14.25, false));
    m_check1->setCheckable(true);
    QPalette checkPal = m_check1->palette();
    checkPal.setColor(QPalette::ButtonText, QColor(0x00, 0x00, 0xC0));
    m_check1->setPalette(checkPal);
    m_check1->setCursor(handCursor());
    m_check1->setAccessibleDescription(linkDescription(QLatin1String(PageKey::HomePage)));
    connect(m_check1, &QPushButton::clicked, this, &ExitWindow::checkClicked);

    m_cmdClose =
        makeButton(this, QStringLiteral("cmdClose"), twips(6000, 2760, 1245, 375), QStringLiteral("E&xit"), font());
    m_cmdClose->setAccessibleDescription(QStringLiteral("Ends Zorvel Tintwise"));
    connect(m_cmdClose, &QPushButton::clicked, this, &ExitWindow::exitRequested);

    buildReferralForm();
    buildFamilyPanel();
    setTabChain(
        {m_cmdClose, m_check1, m_txtName, m_cmdSubmit, m_txtEmail, m_txtFriendEmail, m_txtFriendName, m_txtMessage});
    m_focusMoves = new FocusMoves(this);
    connect(m_focusMoves, &FocusMoves::moved, this, &ExitWindow::focusMoved);

    // No default or cancel button: Enter presses the focused button only, Esc does nothing.
    new KeyRouter(this, nullptr, nullptr);
    m_cmdClose->setFocus();
    centreOnScreen(this);
    prepare();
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
    connect(m_cmdSubmit, &QPushButton::clicked, this, &ExitWindow::submit);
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
    makeLabel(frame, QStringLiteral("Label3"), twips(120, 360, 3495, 3855), familyDescription(),
              {verdana(9, false), kWhite, Qt::AlignLeft, LabelSize::Wrap});
    opensPage(makeLinkLabel(frame, QStringLiteral("lblGoToHome"), twips(75, 4250, 3585, 210),
                            QStringLiteral("Click Here To Visit Arcanel"), {verdana(9, true, true), QColor(0xFFFF00)}),
              m_effects, PageKey::ArcanelSoftwares);
}

void ExitWindow::watchField(QWidget *field, const QString &placeholder, const QString &accessibleName)
{
    field->setAccessibleName(accessibleName);
    m_placeholders.insert(field, placeholder);
    setFieldText(field, placeholder);
    field->installEventFilter(this);
}

QString ExitWindow::fieldText(const QObject *field) const
{
    if (auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (auto *message = qobject_cast<const MessageField *>(field))
        return message->text();
    return {};
}

void ExitWindow::setFieldText(QObject *field, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->setText(text);
    else if (auto *message = qobject_cast<MessageField *>(field))
        message->setText(text);
}

void ExitWindow::prepare()
{
    setWindowTitle(kWindowCaption);
    m_caption->setText(kWindowCaption);
    m_caption->adjustSize();
    setWindowIcon(applicationIcon());
    m_icon->setPixmap(applicationIcon().pixmap(32, 32));
    m_effects.seedRandom();
    const double r = m_effects.random();
    m_supportNumber = qBound(0, int(std::floor(4 * r)), 3);
    m_support->setText(supportMessage(m_supportNumber));
    // Said with the window's name when it comes up, as a dialog's message is.
    setAccessibleDescription(m_support->text());
    // Above every ordinary window, and shown without taking the focus from anyone. Loading never shows
    // it: a compositing window manager may keep a frame mapped, unpainted, for a show and hide at once.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
}

QString ExitWindow::supportMessage(int number)
{
    return resourceText(QStringLiteral(":/assets/exit/support%1.txt").arg(number));
}

QString ExitWindow::familyDescription()
{
    return resourceText(QStringLiteral(":/assets/exit/family.txt"));
}

void ExitWindow::checkClicked()
{
    if (!m_check1->isChecked())
        return;
    m_check1->setChecked(false);
    OpenSitePage(m_effects, QLatin1String(PageKey::HomePage));
}

void ExitWindow::submit()
{
    const ReferralForm form{m_txtName->text(), m_txtEmail->text(), m_txtMessage->text(), m_txtFriendName->text(),
                            m_txtFriendEmail->text()};
    referAFriend(m_effects, m_record, form);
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
        if (trimSpaces(fieldText(from)).isEmpty())
            setFieldText(from, *placeholder);
    }
    if (const auto placeholder = m_placeholders.constFind(to); placeholder != m_placeholders.constEnd()) {
        // Emptied once the toolkit has told screen readers of the focus, which it does after this handler: a
        // text change as their first news of the field, they would take for the focus and never name the field.
        QMetaObject::invokeMethod(
            this,
            [this, field = QPointer<QWidget>(to), text = *placeholder] {
                if (field && m_focusMoves->current() == field && trimSpaces(fieldText(field)) == text)
                    setFieldText(field, QString());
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
