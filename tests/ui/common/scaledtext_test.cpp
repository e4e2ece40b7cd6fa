// Run once per scale factor (QT_SCALE_FACTOR): every text of the four windows fits its control and breaks
// into the same lines as on an unscaled screen; at whole factors the pictures show each pixel repeated.
#include "support/fakeeffects.h"
#include "support/windows.h"
#include "ui/common/fonts.h"
#include "ui/common/picturebox.h"

#include <QAbstractButton>
#include <QLabel>
#include <QtTest>

#include <memory>

using namespace tintwise;

namespace {

/// Height of a text broken into lines `width` wide; measured on `device`, or at 96 dpi unscaled without one.
int wrappedHeight(const QLabel *label, const QPaintDevice *device)
{
    static QImage unscaled(1, 1, QImage::Format_ARGB32);
    // QFontMetrics takes a non-const paint device, hence the const_cast; the metrics follow the
    // resolution of whichever device is passed, so the same call gives the scaled or the unscaled
    // measure.
    const QFontMetrics metrics(label->font(), device ? const_cast<QPaintDevice *>(device) : &unscaled);
    // Measuring inside the label's contents rect, with its alignment and word wrap, makes the
    // height count the lines the text breaks into at that width, so equal heights mean equal line
    // breaks.
    return metrics.boundingRect(label->contentsRect(), int(label->alignment()) | Qt::TextWordWrap, label->text())
        .height();
}

// Width of `text` on one line in the widget's font, measured on `device` or on the unscaled image,
// the same way wrappedHeight chooses.
int advance(const QWidget *widget, const QString &text, const QPaintDevice *device)
{
    static QImage unscaled(1, 1, QImage::Format_ARGB32);
    const QFontMetrics metrics(widget->font(), device ? const_cast<QPaintDevice *>(device) : &unscaled);
    return metrics.horizontalAdvance(text);
}

} // namespace

class ScaledTextTest : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this once before any test function, so every window is built after the
    // substitutes are registered.
    void initTestCase() { registerFontSubstitutes(); }

    void textsFitAndBreakAsUnscaled_data()
    {
        QTest::addColumn<QString>("window");
        // One row per window, so each window is checked as its own case.
        for (const char *name : {"frmMain", "frmDisplay", "frmAbout", "frmNagScreen2"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void textsFitAndBreakAsUnscaled()
    {
        QFETCH(QString, window);
        const std::unique_ptr<QWidget> w = showWindow(window);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Without the variable the expected factor is 1; with QT_SCALE_FACTOR=1.5 the window must
        // report 1.5, or the size checks below would not be testing scaling at all.
        const qreal factor =
            qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1;
        QCOMPARE(w->devicePixelRatioF(), factor);

        int texts = 0;
        for (const QLabel *label : w->findChildren<QLabel *>()) {
            // isVisibleTo judges visibility against the window, so labels hidden inside it are
            // skipped along with empty ones.
            if (label->text().isEmpty() || !label->isVisibleTo(w.get()))
                continue;
            ++texts;
            const QString what = label->objectName() + QStringLiteral(": ") + label->text().left(30);
            if (label->wordWrap()) {
                // Equal heights on the label and unscaled mean the text wraps into the same lines;
                // the next check makes those lines fit the label's height.
                QVERIFY2(wrappedHeight(label, label) == wrappedHeight(label, nullptr), qPrintable(what));
                QVERIFY2(wrappedHeight(label, label) <= label->contentsRect().height(), qPrintable(what));
            } else {
                QVERIFY2(advance(label, label->text(), label) == advance(label, label->text(), nullptr),
                         qPrintable(what));
                QVERIFY2(advance(label, label->text(), label) <= label->contentsRect().width(), qPrintable(what));
            }
        }
        for (const QAbstractButton *button : w->findChildren<QAbstractButton *>()) {
            // The '&' mnemonic markers are removed before measuring.
            const QString text = QString(button->text()).remove(QLatin1Char('&'));
            if (text.isEmpty())
                continue;
            ++texts;
            QVERIFY2(advance(button, text, button) == advance(button, text, nullptr), qPrintable(text));
            QVERIFY2(advance(button, text, button) <= button->width() - 4, qPrintable(text));
        }
        // Requiring at least four measured texts keeps a window that yields no labels or buttons
        // from passing with no checks.
        QVERIFY(texts >= 4);
    }

    void iconShowsEachPixelRepeated_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("inset"); // the picture box's border
        QTest::newRow("About box") << QStringLiteral("frmAbout") << QStringLiteral("picIcon") << 1;
        QTest::newRow("exit screen") << QStringLiteral("frmNagScreen2") << QStringLiteral("picNagscreen2Icon") << 0;
    }
    void iconShowsEachPixelRepeated()
    {
        QFETCH(QString, window);
        QFETCH(QString, picture);
        QFETCH(int, inset);
        const std::unique_ptr<QWidget> w = showWindow(window);
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const qreal ratio = w->devicePixelRatioF();
        // At a factor such as 1.5 one design pixel covers a fractional number of device pixels, so
        // no exact block comparison is possible.
        if (ratio != qRound(ratio))
            QSKIP("a whole scale factor repeats whole pixels");
        const int factor = qRound(ratio);

        auto *box = w->findChild<PictureBox *>(picture);
        QVERIFY(box);
        // The grab is at device resolution; RGB32 drops alpha so it compares with the design
        // image.
        QImage shown = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        shown.setDevicePixelRatio(1); // compared in device pixels
        const QImage design = QImage(QStringLiteral(":/assets/tintwise.png")).convertToFormat(QImage::Format_RGB32);
        // Fast scaling repeats each pixel: a 10×10 design at factor 2 becomes 20×20 in 2×2 blocks.
        const QImage expected = design.scaled(design.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // The inset is in logical pixels, so the About box's 1-pixel border at factor 2 starts the
        // crop at (2,2).
        QCOMPARE(shown.copy(QRect(QPoint(inset, inset) * factor, expected.size())), expected);
    }

private:
    std::unique_ptr<QWidget> showWindow(const QString &window)
    {
        // Fresh fakes and record for each window keep one row's state from reaching the next.
        m_effects = test::FakeEffects();
        m_effects.randoms = {0.5};
        m_record = ReferralRecord();
        // The fakes and record are members rather than locals, so they live as long as the test
        // object.
        std::unique_ptr<QWidget> w = test::makeWindow(window, m_effects, m_record);
        w->show();
        return w;
    }

    test::FakeEffects m_effects;
    ReferralRecord m_record;
};

// A Q_OBJECT class defined in a .cpp needs the generated moc file included below.
QTEST_MAIN(ScaledTextTest)
#include "scaledtext_test.moc"
