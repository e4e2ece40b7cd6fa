// Pastes into the exit screen's form after the program emptied the clipboard, and hostile clipboard contents,
// with the real clipboard and the real emptying.
#include "shell/qteffects.h"
#include "ui/common/fonts.h"
#include "ui/exit/exitwindow.h"

#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QtTest>

#include <functional>
#include <memory>

using namespace tintwise;

namespace {

// Every field of the form; each pasting row runs once per field.
const char *const kFields[] = {"txtName", "txtEmail", "txtFriendName", "txtFriendEmail", "txtMessage"};

// The ways a user can paste, each carried out by paste() below.
enum class Path
{
    Keys, // Ctrl+V
    ShiftInsert,
    ContextMenu,
    MiddleClick, // the selection, where the platform has one
};

// How the clipboard is left before the paste.
enum class Clipboard
{
    // Emptied by the effects' clearClipboard, as the program itself does.
    EmptiedByProgram,
    // A record set with no formats at all.
    RecordWithoutFormats,
    // Clipboard cleared, so no record is there.
    NoRecord,
};

} // namespace

class PasteTest : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a new window, shown and active, so key and mouse paths reach its fields.
    void init()
    {
        registerFontSubstitutes();
        m_window = std::make_unique<ExitWindow>(m_effects, m_record);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void emptiedClipboardHoldsValidEmptyData()
    {
        QClipboard *clipboard = QGuiApplication::clipboard();
        // The selection is filled too where the platform supports one, so the emptying is checked
        // for both.
        for (QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
            if (mode == QClipboard::Selection && !clipboard->supportsSelection())
                continue;
            clipboard->setText(QStringLiteral("from another program"), mode);
        }
        // Uses QtEffects rather than a fake, so this is the emptying the program performs.
        m_effects.clearClipboard();
        for (QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
            if (mode == QClipboard::Selection && !clipboard->supportsSelection())
                continue;
            const QMimeData *data = clipboard->mimeData(mode);
            // Emptying leaves a record whose text is present and empty, not an absent record, and
            // no richer format.
            QVERIFY2(data, "no record left behind");
            QVERIFY(data->hasText() && data->text().isEmpty());
            QVERIFY(!data->hasHtml() && !data->hasImage() && !data->hasUrls());
        }
    }

    void pasteOfNothingLeavesEveryFieldUnchanged_data()
    {
        QTest::addColumn<Clipboard>("clipboard");
        QTest::addColumn<Path>("path");
        QTest::addColumn<QString>("field");
        const std::pair<Clipboard, const char *> clipboards[] = {{Clipboard::EmptiedByProgram, "emptied"},
                                                                 {Clipboard::RecordWithoutFormats, "no format"},
                                                                 {Clipboard::NoRecord, "no record"}};
        const std::pair<Path, const char *> paths[] = {{Path::Keys, "Ctrl+V"},
                                                       {Path::ShiftInsert, "Shift+Insert"},
                                                       {Path::ContextMenu, "menu Paste"},
                                                       {Path::MiddleClick, "middle click"}};
        // Every clipboard state against every paste path and every field gives 3 × 4 × 5 = 60
        // rows.
        for (const auto &[clipboard, clipboardName] : clipboards)
            for (const auto &[path, pathName] : paths)
                for (const char *field : kFields)
                    QTest::addRow("%s, %s, %s", clipboardName, pathName, field)
                        << clipboard << path << QString::fromLatin1(field);
    }
    void pasteOfNothingLeavesEveryFieldUnchanged()
    {
        QFETCH(Clipboard, clipboard);
        QFETCH(Path, path);
        QFETCH(QString, field);
        QClipboard *board = QGuiApplication::clipboard();
        // Text from elsewhere goes in first, so each state replaces real content.
        board->setText(QStringLiteral("from another program"));
        switch (clipboard) {
        case Clipboard::EmptiedByProgram:
            m_effects.clearClipboard();
            break;
        case Clipboard::RecordWithoutFormats:
            board->setMimeData(new QMimeData);
            break;
        case Clipboard::NoRecord:
            board->clear();
            break;
        }
        QWidget *target = focus(field);
        const QString before = text(target);
        paste(target, path);
        // Whatever the field held, placeholder included, is still there after pasting nothing.
        QCOMPARE(text(target), before);
    }

    void hostileClipboardContents_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<std::function<QMimeData *()>>("make");
        QTest::addColumn<QString>("expected"); // what the message field holds afterwards; lines take their share
        const QString megabyte(1 << 20, QLatin1Char('x'));
        // Control characters, among them a NUL, placed between ordinary letters.
        const QString controls = QStringLiteral("a") + QChar(0) + QStringLiteral("b\x01\x07\x1b[2J\x7f\tc");
        const QString rtl = QStringLiteral("\u05E9\u05DC\u05D5\u05DD \u202Eabc\u202C \u0645\u0631\u062D\u0628\u0627");
        const auto text = [](const QString &value) {
            return std::function<QMimeData *()>([value] {
                auto *data = new QMimeData;
                data->setText(value);
                return data;
            });
        };
        // An image with no text format at all, so the expected text is empty.
        const std::function<QMimeData *()> image = [] {
            auto *data = new QMimeData;
            QImage picture(64, 64, QImage::Format_ARGB32);
            picture.fill(Qt::red);
            data->setImageData(picture);
            return data;
        };
        // Markup alone, with no plain-text alternative, must paste nothing.
        const std::function<QMimeData *()> htmlOnly = [] {
            auto *data = new QMimeData;
            data->setHtml(QStringLiteral("<img src=\"file:///etc/passwd\"><b>bold</b><script>x()</script>"));
            return data;
        };
        // Markup with a plain-text alternative must paste only the plain text.
        const std::function<QMimeData *()> htmlAndText = [] {
            auto *data = new QMimeData;
            data->setHtml(QStringLiteral("<table><tr><td><b>cell</b></td></tr></table>"));
            data->setText(QStringLiteral("cell"));
            return data;
        };
        for (const char *field : kFields) {
            const QString name = QString::fromLatin1(field);
            QTest::addRow("1 MB of text, %s", field) << name << text(megabyte) << megabyte;
            QTest::addRow("NUL and control characters, %s", field) << name << text(controls) << controls;
            QTest::addRow("right to left, %s", field) << name << text(rtl) << rtl;
            QTest::addRow("an image, %s", field) << name << image << QString();
            QTest::addRow("HTML alone, %s", field) << name << htmlOnly << QString();
            QTest::addRow("HTML with plain text, %s", field) << name << htmlAndText << QStringLiteral("cell");
        }
    }
    void hostileClipboardContents()
    {
        QFETCH(QString, field);
        QFETCH(std::function<QMimeData *()>, make);
        QFETCH(QString, expected);
        QGuiApplication::clipboard()->setMimeData(make());
        QWidget *target = focus(field);
        // The field starts empty, so the result is the paste alone.
        setText(target, QString());
        paste(target, Path::Keys);
        if (auto *line = qobject_cast<QLineEdit *>(target)) {
            // A one-line field keeps what its editor accepts of the text, as plain text.
            QLineEdit reference;
            // A plain line edit with the field's own length limit and validator shows what that
            // field should accept of the expected text.
            reference.setMaxLength(line->maxLength());
            reference.setValidator(line->validator());
            reference.insert(expected);
            QCOMPARE(line->text(), reference.text());
        } else {
            // Plain text only, no picture, no markup; cut where the one-line fields cut.
            QCOMPARE(text(target), expected.left(kMaxReferralFieldLength));
            // No image markup reached the message field's document.
            QVERIFY(!static_cast<MessageField *>(target)->document()->toHtml().contains(QLatin1String("<img")));
        }
        // The field still takes typing afterwards.
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(target, QStringLiteral("ok"));
        QCOMPARE(text(target), QStringLiteral("ok"));
    }

private:
    // Focuses the named field as Tab would and returns it for pasting.
    QWidget *focus(const QString &name)
    {
        auto *field = m_window->findChild<QWidget *>(name);
        field->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents(); // the placeholder leaves once the focus has come
        return field;
    }
    // Any field that is not a line edit is taken to be the message field.
    static QString text(QWidget *field)
    {
        auto *line = qobject_cast<QLineEdit *>(field);
        return line ? line->text() : static_cast<MessageField *>(field)->text();
    }
    static void setText(QWidget *field, const QString &value)
    {
        auto *line = qobject_cast<QLineEdit *>(field);
        line ? line->setText(value) : static_cast<MessageField *>(field)->setText(value);
    }
    // Pastes by one of the four paths, telling the message field apart from line edits by cast.
    static void paste(QWidget *field, Path path)
    {
        auto *line = qobject_cast<QLineEdit *>(field);
        auto *message = qobject_cast<MessageField *>(field);
        switch (path) {
        case Path::Keys:
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            break;
        case Path::ShiftInsert:
            QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Path::ContextMenu: {
            std::unique_ptr<QMenu> menu(line ? line->createStandardContextMenu()
                                             : message->createStandardContextMenu());
            QAction *pasteEntry = nullptr;
            // The entry is found by its text with mnemonic ampersands removed; if several start
            // with "Paste", the last one wins.
            for (QAction *entry : menu->actions())
                if (entry->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Paste")))
                    pasteEntry = entry;
            QVERIFY(pasteEntry);
            pasteEntry->trigger(); // as chosen, even where the menu shows it disabled
            break;
        }
        case Path::MiddleClick: {
            // The middle click goes to the message field's viewport and to a line edit itself,
            // four pixels in from the corner.
            QWidget *surface = line ? static_cast<QWidget *>(line) : message->viewport();
            QTest::mouseClick(surface, Qt::MiddleButton, {}, QPoint(4, 4));
            break;
        }
        }
    }

    QtEffects m_effects;
    ReferralRecord m_record;
    // Declared last, so it would be destroyed before the effects and record even without cleanup
    // resetting it.
    std::unique_ptr<ExitWindow> m_window;
};

QTEST_MAIN(PasteTest)
#include "paste_test.moc"
