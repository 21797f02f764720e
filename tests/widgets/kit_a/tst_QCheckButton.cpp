// The check button: presses toggle (radio buttons only check) and emit once, the box and the label's
// place, and the label's colours.

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "KitATestSupport.h"
#include "QCheckButton.h"

using namespace KitATest;

namespace {

// A one-colour square lets a single pixel show which picture was drawn, however the button scales
// it.
QImage flat(int pixels, const QColor& colour)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

// Four pictures in four colours stand for the four looks of the box, so a test can read the state
// from one pixel. They are written once into a directory that lasts as long as the test object,
// and the tests only read them.
class tst_QCheckButton : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_on;
    QString m_off;
    QString m_disabledOn;
    QString m_disabledOff;

private slots:
    void initTestCase()
    {
        // The pictures are 32 pixels wide and the tests expect a box of 16, so a picture is shown
        // at half its size.
        m_on = save(flat(32, QColor(0, 200, 0)), m_dir, "on.png");
        m_off = save(flat(32, QColor(200, 0, 0)), m_dir, "off.png");
        m_disabledOn = save(flat(32, QColor(0, 90, 90)), m_dir, "disabled_on.png");
        m_disabledOff = save(flat(32, QColor(90, 90, 0)), m_dir, "disabled_off.png");
    }

    void pressesToggle_data()
    {
        QTest::addColumn<bool>("radio");
        QTest::addColumn<bool>("startChecked");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("checkedAfter");
        // The columns are radio, checked at the start, mouse button and checked afterwards. The
        // right button toggles as the left one does, and a press on a checked radio button leaves
        // it checked.
        QTest::newRow("check box, left, unchecked") << false << false << int(Qt::LeftButton) << true;
        QTest::newRow("check box, left, checked") << false << true << int(Qt::LeftButton) << false;
        QTest::newRow("check box, right") << false << false << int(Qt::RightButton) << true;
        QTest::newRow("radio, unchecked") << true << false << int(Qt::LeftButton) << true;
        QTest::newRow("radio stays checked") << true << true << int(Qt::LeftButton) << true;
    }

    void pressesToggle()
    {
        QFETCH(bool, radio);
        QFETCH(bool, startChecked);
        QFETCH(int, button);
        QFETCH(bool, checkedAfter);
        QCheckButton b;
        b.setButtonType(radio);
        // The starting state is set before the signal is connected, so only the press can add to
        // the list.
        b.setChecked(startChecked);
        b.resize(100, 20);
        b.show();
        QList<bool> seen; // what a receiver reads when the signal arrives
        // The state is read inside the handler, so the test fails if the signal is emitted before
        // the new state is stored.
        connect(&b, &QCheckButton::clicked, this, [&] { seen << b.isChecked(); });
        QTest::mousePress(&b, Qt::MouseButton(button));
        // The press alone has to emit, and the release further down must add nothing. A checked
        // radio button emits too, although its state stays the same.
        QCOMPARE(seen, QList<bool> { checkedAfter });
        QTest::mouseRelease(&b, Qt::MouseButton(button));
        QCOMPARE(seen.size(), 1);
        QCOMPARE(b.checkState(), checkedAfter ? int(Qt::Checked) : int(Qt::Unchecked));
    }

    void setCheckedEmitsNothing()
    {
        QCheckButton b;
        QSignalSpy clicked(&b, &QCheckButton::clicked);
        b.setChecked(true);
        QVERIFY(b.isChecked());
        b.setChecked(false);
        // One count after both calls covers setting and clearing the check.
        QCOMPARE(clicked.count(), 0);
    }

    void boxAndLabelPlaces()
    {
        QCheckButton b;
        b.resize(120, 30);
        QVERIFY(b.setCheckImage(m_on, m_off));
        // The box rectangle keeps y at 0 even though the button is 30 high. Centring shows only in
        // the painted pixels checked below.
        QCOMPARE(b.boxRect(), QRect(0, 0, 16, 16));
        // The label starts 5 pixels after the box: 16 + 5 = 21.
        QCOMPARE(b.textRect().left(), 21);
        // Full-block characters give solid areas of text colour, so an exact colour match does not
        // depend on smoothed glyph edges.
        b.setText(QStringLiteral("██████"));
        b.setTextColor(QColor(255, 255, 255));
        const QImage off = render(&b);
        // Box centred vertically: (30 - 16) / 2 = 7.
        QCOMPARE(off.pixelColor(8, 7), QColor(200, 0, 0));
        // A box of 16 drawn from y = 7 ends at 22, so 6 and 23 are the first clear rows above and
        // below it.
        QCOMPARE(off.pixelColor(8, 22), QColor(200, 0, 0));
        QCOMPARE(off.pixelColor(8, 6).alpha(), 0);
        QCOMPARE(off.pixelColor(8, 23).alpha(), 0);
        // The scan along the middle row stops at the first pure white pixel. If there is none,
        // first stays -1 and the range check fails.
        int first = -1;
        for (int x = 0; x < off.width() && first < 0; ++x)
            if (off.pixelColor(x, 15) == QColor(255, 255, 255))
                first = x;
        // The two pixels of tolerance leave room for the space a font may put before its first
        // glyph.
        QVERIFY2(first >= 21 && first <= 23, qPrintable(QString::number(first)));
        b.setChecked(true);
        QCOMPARE(render(&b).pixelColor(8, 15), QColor(0, 200, 0));
    }

    void unreadableImagesChangeNothing()
    {
        QCheckButton b;
        // A failure on the first call leaves the box empty. The later failure, with only the
        // second picture missing, must keep the size already set.
        QVERIFY(!b.setCheckImage(m_dir.filePath("missing.png"), m_off));
        QCOMPARE(b.boxRect().size(), QSize(0, 0));
        QVERIFY(b.setCheckImage(m_on, m_off));
        QVERIFY(!b.setCheckImage(m_on, m_dir.filePath("missing.png")));
        QCOMPARE(b.boxRect().size(), QSize(16, 16));
    }

    void adjustSize()
    {
        QCheckButton b;
        b.resize(50, 20);
        QVERIFY(b.setCheckImage(m_on, m_off));
        b.adjustSize();
        QCOMPARE(b.size(), QSize(50, 20)); // no label
        b.setText(QStringLiteral("Merge Segments"));
        b.adjustSize();
        // Box, gap and text advance make up the width. The expected value is measured with a
        // default QFont, as no font has been set on the button yet.
        QCOMPARE(
            b.width(), 16 + 5 + QFontMetrics(QFont()).horizontalAdvance(QStringLiteral("Merge Segments")));
        // Both the button and the expected width use this same font object, so the sums agree even
        // where the system substitutes another family.
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(20);
        b.setFont(font);
        b.adjustSize();
        QCOMPARE(b.width(), 16 + 5 + QFontMetrics(font).horizontalAdvance(QStringLiteral("Merge Segments")));
        // Only the width is fitted: the height stays at 20 although the font is now 20 pixels
        // high.
        QCOMPARE(b.height(), 20);
        // The label reaches the new right edge: nothing is elided.
        QCOMPARE(b.textRect().right(), b.width() - 1);
    }

    // A button placed after its pictures were set (a dialog's set-up) gives its label the new width,
    // shown or not yet shown; a text rectangle set by hand stays as it was set.
    void labelFollowsLaterResize()
    {
        QCheckButton b;
        b.resize(100, 20);
        QVERIFY(b.setCheckImage(m_on, m_off));
        b.setText(QStringLiteral("Don't show this window again"));
        // The button is still hidden here, and Qt holds back the resize event of a hidden widget
        // until it is shown. The label's rectangle is therefore checked after the show.
        b.setGeometry(40, 120, 400, 21);
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        // QRect::right() is the last column inside the rectangle, so a width of 400 gives 399.
        QCOMPARE(b.textRect().right(), 399);
        QVERIFY(!b.isLabelElided());
        b.resize(120, 21);
        QCOMPARE(b.textRect().right(), 119);
        // From 21 to 119 the label has 99 pixels, too few for this sentence.
        QVERIFY(b.isLabelElided());
        // From this call on the rectangle no longer follows the button's width, so widening to 300
        // must leave it alone.
        b.setTextRect(QRect(21, 0, 50, 21));
        b.resize(300, 21);
        QCOMPARE(b.textRect(), QRect(21, 0, 50, 21));
    }

    // A disabled button shows its disabled picture for either state, ignores presses, and shows the
    // normal pictures again once enabled; without disabled pictures it keeps the normal ones.
    void disabledPictures_data()
    {
        QTest::addColumn<bool>("withDisabledPictures");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QColor>("shownDisabled");
        QTest::addColumn<QColor>("shownEnabled");
        QTest::newRow("checked") << true << true << QColor(0, 90, 90) << QColor(0, 200, 0);
        QTest::newRow("unchecked") << true << false << QColor(90, 90, 0) << QColor(200, 0, 0);
        QTest::newRow("no disabled pictures") << false << false << QColor(200, 0, 0) << QColor(200, 0, 0);
    }

    void disabledPictures()
    {
        QFETCH(bool, withDisabledPictures);
        QFETCH(bool, checked);
        QFETCH(QColor, shownDisabled);
        QFETCH(QColor, shownEnabled);
        QCheckButton b;
        b.resize(120, 30);
        // As a radio button it stays checked when clicked, so the last click has to emit in the
        // checked rows too.
        b.setButtonType(true);
        QVERIFY(b.setCheckImage(m_on, m_off));
        if (withDisabledPictures)
            QVERIFY(b.setDisabledCheckImage(m_disabledOn, m_disabledOff));
        b.setChecked(checked);
        b.setEnabled(false);
        b.show();
        QVERIFY(QTest::qWaitForWindowExposed(&b));
        // Column 8 and row 15 lie in the middle of the box, which covers rows 7 to 22 at this
        // height.
        QCOMPARE(render(&b).pixelColor(8, 15), shownDisabled);
        QSignalSpy clicked(&b, &QCheckButton::clicked);
        QTest::mouseClick(&b, Qt::LeftButton, Qt::NoModifier, QPoint(8, 15));
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(b.isChecked(), checked);
        b.setEnabled(true);
        QCOMPARE(render(&b).pixelColor(8, 15), shownEnabled);
        QTest::mouseClick(&b, Qt::LeftButton, Qt::NoModifier, QPoint(8, 15));
        QCOMPARE(clicked.count(), 1);
    }

    void unreadableDisabledPicturesChangeNothing()
    {
        QCheckButton b;
        b.resize(120, 30);
        QVERIFY(b.setCheckImage(m_on, m_off));
        QVERIFY(b.setDisabledCheckImage(m_disabledOn, m_disabledOff));
        // The second path is readable on purpose. If half of the failed call were applied, the
        // disabled unchecked box would turn red instead of keeping the earlier (90, 90, 0).
        QVERIFY(!b.setDisabledCheckImage(m_dir.filePath("missing.png"), m_off));
        b.setEnabled(false);
        QCOMPARE(render(&b).pixelColor(8, 15), QColor(90, 90, 0));
    }

    void disabledColour()
    {
        QCheckButton b;
        b.resize(120, 30);
        QVERIFY(b.setCheckImage(m_on, m_off));
        b.setText(QStringLiteral("████"));
        b.setTextColor(QColor(255, 255, 255));
        b.setEnabled(false);
        // Looks for one exact colour along the middle row, which crosses the full-block label.
        auto has = [](const QImage& image, const QColor& c) {
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, 15) == c)
                    return true;
            return false;
        };
        QVERIFY(has(render(&b), QColor(255, 255, 255))); // setTextColor sets both colours
        // Only the disabled colour changes here, so the white set earlier must vanish from the
        // disabled label.
        b.setDisColor(QColor(0, 0, 255));
        const QImage out = render(&b);
        QVERIFY(has(out, QColor(0, 0, 255)));
        QVERIFY(!has(out, QColor(255, 255, 255)));
    }
};

QTEST_MAIN(tst_QCheckButton)
#include "tst_QCheckButton.moc"
