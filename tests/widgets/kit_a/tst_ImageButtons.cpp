// Image buttons: strip cells by state, checked and over-state looks, clicks, the text rectangle and the
// count badge, on real buttons with QTest mouse events.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "KitATestSupport.h"
#include "QImageButton.h"
#include "QImageButtonEx.h"
#include "QTextImageButton.h"

using namespace KitATest;

namespace {

// Text colours per state, all far from the cell colours.
const QColor kText[4]
    = { QColor(255, 255, 255), QColor(255, 255, 0), QColor(0, 255, 255), QColor(255, 0, 255) };

// Exact match, so it suits flat cells and the solid inside of block characters; blended edge
// pixels do not count.
bool contains(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

// For scaled or antialiased drawing, where the exact colour may not survive; the tolerance applies
// to each channel, alpha included.
bool containsNear(const QImage& image, const QColor& colour, int tolerance)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixelColor(x, y), colour, tolerance))
                return true;
    return false;
}

} // namespace

// QTest runs initTestCase() first, so the strip is on disk before a test loads it, and m_dir keeps
// the folder until the object is destroyed. Each test builds its own buttons, so no button state
// passes from one test to the next; a slot ending in _data supplies the rows for the slot it is
// named after.
class tst_ImageButtons : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_strip; // 160 x 60 px: cells of 20 x 30 logical

    // Gives the button a solid caption with one colour per state on a 120 x 30 face. A failing
    // QVERIFY here returns only from this helper: the test is marked failed, but its caller goes
    // on.
    void textButton(QTextImageButton& b)
    {
        // Full block characters leave solid areas of the text colour, which contains() can find by
        // exact match.
        QVERIFY(b.setBtnImageAndText(m_strip, QStringLiteral("██"), 20));
        b.setTextColor(kText[0], kText[1], kText[2], kText[3]);
        b.setImgBtnRect(QRect(0, 0, 120, 30));
    }

private slots:
    void initTestCase() { m_strip = save(stripFixture(QSize(160, 60)), m_dir, "strip.png"); }

    void oneCellSize()
    {
        QTextImageButton text;
        QVERIFY(text.setBtnImage(m_strip));
        // 160 px over four cells is 40 px each, and at ratio 2 that is 20 logical; 60 px high
        // gives 30.
        QCOMPARE(text.size(), QSize(20, 30));
        // Equal limits mean that loading the image fixes the button's size.
        QCOMPARE(text.minimumSize(), text.maximumSize());
        QImageButton image;
        QVERIFY(image.setBtnImage(m_strip));
        QCOMPARE(image.size(), QSize(20, 30));
        // Cell 0 fills the button: no part of cell 1 (image x 40 to 79) shows.
        const QImage out = render(&image);
        QCOMPARE(out.pixelColor(0, 0), cellColour(0));
        QCOMPARE(out.pixelColor(19, 29), cellColour(0));
    }

    // One button goes through the states in turn, so each check depends on the steps before it.
    void statesShowTheirCells()
    {
        QImageButton b;
        QVERIFY(b.setBtnImage(m_strip));
        b.show();
        // Hover is cell 1, set by an Enter event sent directly, without moving the pointer.
        enter(&b);
        QCOMPARE(render(&b).pixelColor(10, 15), cellColour(1));
        QTest::mousePress(&b, Qt::LeftButton);
        QCOMPARE(render(&b).pixelColor(10, 15), cellColour(2));
        QTest::mouseRelease(&b, Qt::LeftButton);
        // A release shows normal, not hover, with the mouse still over the button.
        QCOMPARE(render(&b).pixelColor(10, 15), cellColour(0));
        b.setEnabled(false);
        QCOMPARE(render(&b).pixelColor(10, 15), cellColour(3));
        // The button is still disabled here: over-state wins and changes the cell from 3 to 2.
        b.setOverState(true);
        QCOMPARE(render(&b).pixelColor(10, 15), cellColour(2));
    }

    // The cell and the caption colour are separate columns because they can part: over-state on a
    // disabled button shows cell 2 but keeps the disabled text colour 3. Checked wins over
    // disabled for both.
    void checkedAndDisabled_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("over");
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("textState");
        QTest::newRow("normal") << true << false << false << 0 << 0;
        QTest::newRow("checked") << true << true << false << 2 << 2;
        QTest::newRow("disabled checked") << false << true << false << 2 << 2;
        QTest::newRow("disabled") << false << false << false << 3 << 3;
        QTest::newRow("disabled over-state") << false << false << true << 2 << 3;
    }

    void checkedAndDisabled()
    {
        QFETCH(bool, enabled);
        QFETCH(bool, checked);
        QFETCH(bool, over);
        QFETCH(int, cell);
        QFETCH(int, textState);
        QTextImageButton b;
        textButton(b);
        b.setEnabled(enabled);
        b.setCheckState(checked);
        b.setOverState(over);
        const QImage out = render(&b);
        // A point near the corner, clear of the caption, so it reads the strip cell alone.
        QCOMPARE(out.pixelColor(2, 2), cellColour(cell));
        QVERIFY2(contains(out, kText[textState]), "caption in the state's colour");
        // The caption must use one state's colour only; the four colours are distinct, so the test
        // skips just the expected one.
        for (int other = 0; other < 4; ++other)
            if (kText[other] != kText[textState])
                QVERIFY(!contains(out, kText[other]));
    }

    void pressDragOutReleaseGivesNoClick()
    {
        QTextImageButton b;
        textButton(b);
        b.show();
        QSignalSpy clicked(&b, &QAbstractButton::clicked);
        QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(10, 10));
        // x = 300 lies well outside the 120 wide button.
        QTest::mouseMove(&b, QPoint(300, 10));
        leave(&b);
        QCOMPARE(b.btnState(), 2); // leaving keeps pressed
        // The release still reaches the button, which returns to normal without a click.
        QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(300, 10));
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(b.btnState(), 0);
        // A full click inside afterwards shows that the abandoned press left nothing behind.
        QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(clicked.count(), 1);
    }

    void imageButtonReportsDragsAndReleasesOutsideWithoutClick()
    {
        QImageButton b;
        QVERIFY(b.setBtnImage(m_strip));
        b.show();
        QList<int> moved;
        // pressX is where the press began, not where the mouse is now: a press at 7 dragged to 60
        // reports 7.
        connect(&b, &QImageButton::mouseMove, this, [&](QMouseEvent*, int pressX) { moved << pressX; });
        QSignalSpy clicked(&b, &QAbstractButton::clicked);
        press(&b, b.mapToGlobal(QPoint(7, 5)));
        // The button is 20 wide, so x = 60 is already outside; a drag is reported there too while
        // the button is held.
        move(&b, b.mapToGlobal(QPoint(60, 5)), Qt::LeftButton);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.first(), 7);
        release(&b, b.mapToGlobal(QPoint(60, 5)));
        QCOMPARE(clicked.count(), 0);
        move(&b, b.mapToGlobal(QPoint(8, 5)));
        QCOMPARE(moved.count(), 1); // not pressed: nothing
    }

    void disabledButtonIgnoresTheMouse()
    {
        QTextImageButton b;
        textButton(b);
        b.show();
        b.setEnabled(false);
        QSignalSpy clicked(&b, &QAbstractButton::clicked);
        // QWidget passes Enter on even to a disabled widget, so the button has to keep state 3
        // itself.
        enter(&b);
        QTest::mouseClick(&b, Qt::LeftButton);
        QCOMPARE(b.btnState(), 3);
        QCOMPARE(clicked.count(), 0);
        b.setEnabled(true);
        QCOMPARE(b.btnState(), 0);
    }

    void textRectBeforeImageIsLost()
    {
        QTextImageButton b;
        b.setTextRect(QRect(30, 0, 50, 20));
        // Loading an image resets the text rectangle to the whole button, so setTextRect() has to
        // come after it.
        QVERIFY(b.setBtnImage(m_strip));
        QCOMPARE(b.textRect(), QRect(0, 0, 20, 30));
        b.setTextRect(QRect(4, 0, 16, 30));
        QCOMPARE(b.textRect(), QRect(4, 0, 16, 30));
        // Moves only the top left corner. The rectangle (4, 0, 16, 30) ends at (19, 29), since
        // QRect counts inclusively, and that corner stays, leaving 14 x 28.
        b.setTextPOS(6, 2);
        QCOMPARE(b.textRect(), QRect(QPoint(6, 2), QPoint(19, 29)));
    }

    void leftTextRectAlignsLeft()
    {
        QTextImageButton b;
        textButton(b);
        b.setTextRect(QRect(10, 0, 110, 30));
        const QImage left = render(&b);
        // Scans the middle row for the first caption pixel; if none is found, first stays -1 and
        // the range check fails.
        int first = -1;
        for (int x = 0; x < left.width() && first < 0; ++x)
            if (left.pixelColor(x, 15) == kText[0])
                first = x;
        // The rectangle starts at 10; up to 3 pixels are allowed for the glyph's side bearing and
        // soft edge. A centred caption would start much further right.
        QVERIFY2(first >= 10 && first <= 13, qPrintable(QString::number(first)));
    }

    void imageForRect()
    {
        QTextImageButton empty;
        // An empty rectangle falls back to the size of one cell.
        QVERIFY(empty.setBtnImageForRect(m_strip, QRect()));
        QCOMPARE(empty.size(), QSize(20, 30));
        QTextImageButton wide;
        QVERIFY(wide.setBtnImageForRect(m_strip, QRect(0, 0, 200, 30)));
        QCOMPARE(wide.size(), QSize(200, 30));
        // Cell 0 is stretched over the full 200 x 30, so both far corners must show it with
        // nothing of cell 1.
        const QImage out = render(&wide);
        QCOMPARE(out.pixelColor(0, 0), cellColour(0));
        QCOMPARE(out.pixelColor(199, 29), cellColour(0));
    }

    void unreadableImagesChangeNothing()
    {
        QFile broken(m_dir.filePath("broken.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // Begins like a PNG signature but does not go on as one, so the file exists yet cannot be
        // decoded; missing.png covers the case of no file.
        broken.write("\x89PNG garbage");
        // Closing flushes the buffered bytes to disk before the button reads the file.
        broken.close();
        QTextImageButton text;
        QVERIFY(text.setBtnImage(m_strip));
        QVERIFY(!text.setBtnImage(broken.fileName()));
        QVERIFY(!text.setBtnImageForRect(m_dir.filePath("missing.png"), QRect(0, 0, 50, 50)));
        // Both failed loads leave the size from the first, good strip.
        QCOMPARE(text.size(), QSize(20, 30));
        QImageButton image;
        QVERIFY(!image.setBtnImage(broken.fileName()));
        QCOMPARE(render(&image).pixelColor(5, 5).alpha(), 0); // nothing to draw
    }

    // Sizes at the limit of the division: 8 x 2 px gives a 1 x 1 button, 16 x 4 gives 2 x 2, and 4
    // x 4 gives width 0 and height 2.
    void tinyStrips_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("8 x 2 px") << QSize(8, 2);
        QTest::newRow("4 x 4 px") << QSize(4, 4);
        QTest::newRow("16 x 4 px") << QSize(16, 4);
    }

    void tinyStrips()
    {
        QFETCH(QSize, pixels);
        QTextImageButton b;
        QVERIFY(b.setBtnImage(save(stripFixture(pixels), m_dir, "tiny.png")));
        // Four cells at ratio 2 divide the width by 8; the height is divided by the ratio alone.
        QCOMPARE(b.size(), QSize(pixels.width() / 8, pixels.height() / 2));
        b.setBtnText(QStringLiteral("A caption far too long for the button"));
        b.resize(b.size());
        b.repaint();
    }

    void showTextOff()
    {
        QImageButton b;
        // 800 x 60 px makes a 100 x 30 button, wide enough for the caption rectangle. White is not
        // among the cell colours, so any white pixel comes from the text.
        QVERIFY(b.setBtnImage(save(stripFixture(QSize(800, 60)), m_dir, "wide.png")));
        b.setBtnText(QRect(0, 0, 100, 30), QStringLiteral("██████"), false);
        b.setFontSize(20);
        QVERIFY(!contains(render(&b), QColor(255, 255, 255)));
        // Turning the text on shows the caption stored earlier; it need not be set again.
        b.setShowBtnText(true);
        QVERIFY(contains(render(&b), QColor(255, 255, 255)));
    }

    void animation()
    {
        QImageButton b;
        b.setBtnanimation(1, 2, m_dir.filePath("spin.gif"));
        QVERIFY(!b.movieLabel()); // needs the strip's size
        // Without a label there is nothing to start, so the state stays false.
        b.setAnimationStart(true);
        QVERIFY(!b.getAnimationState());
        QVERIFY(b.setBtnImage(m_strip));
        b.setBtnanimation(1, 2, m_dir.filePath("spin.gif"));
        QLabel* first = b.movieLabel();
        QVERIFY(first);
        // The label is 40 x 60, one cell's size in pixels and twice the button's logical 20 x 30.
        QCOMPARE(first->geometry(), QRect(1, 2, 40, 60));
        b.setBtnanimation(3, 4, m_dir.filePath("spin.gif"));
        // A second call must leave a single label, at the new position, rather than stack another
        // on top.
        QCOMPARE(b.findChildren<QLabel*>().size(), 1);
        QCOMPARE(b.movieLabel()->pos(), QPoint(3, 4));
        b.setAnimationStart(true);
        QVERIFY(b.getAnimationState());
        // isHidden() tells whether the label itself was hidden; isVisible() would be false here
        // anyway, as the button is never shown.
        QVERIFY(!b.movieLabel()->isHidden());
        b.setAnimationStart(false);
        QVERIFY(b.movieLabel()->isHidden());
    }

    void icon()
    {
        // An icon sits at (0, 0) scaled to fit 24 x 24, keeping its shape; an unreadable one changes nothing.
        QTextImageButton b;
        QVERIFY(b.setBtnImageForRect(m_strip, QRect(0, 0, 60, 30)));
        QImage tall(8, 16, QImage::Format_ARGB32);
        tall.fill(QColor(255, 255, 255));
        QVERIFY(b.setBtnIcon(save(tall, m_dir, "icon.png")));
        QVERIFY(!b.setBtnIcon(m_dir.filePath("missing.png")));
        const QImage out = render(&b);
        // 8 x 16 scaled to fit 24 x 24 becomes 12 x 24: (6, 22) is inside it, (13, 12) just to its
        // right and (6, 26) below it.
        QCOMPARE(out.pixelColor(6, 22), QColor(255, 255, 255));
        QCOMPARE(out.pixelColor(13, 12), cellColour(0)); // 12 wide, not 24
        QCOMPARE(out.pixelColor(6, 26), cellColour(0));
    }

    // 99 and 100 sit on either side of the cap. An empty text means that no badge is expected.
    void badge_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("0: none") << 0 << QString();
        QTest::newRow("1") << 1 << "1";
        QTest::newRow("99") << 99 << "99";
        QTest::newRow("100") << 100 << "99+";
        QTest::newRow("1000") << 1000 << "99+";
    }

    void badge()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QImageButtonEx b;
        QVERIFY(b.setBtnImageForRect(m_strip, QRect(0, 0, 100, 40)));
        // The look without a badge, used for the comparison at zero and again after the reset.
        const QImage bare = render(&b);
        for (int i = 0; i < count; ++i)
            b.addItemCount();
        // Only the drawn text is capped: after 1000 additions count() still returns 1000.
        QCOMPARE(b.count(), count);
        const QImage out = render(&b);
        // The badge sits at (width - 22, 5), 20 x 20, drawn from the resource folder's badge image.
        const QRect badge(100 - 22, 5, 20, 20);
        // The badge area may equal the bare one only when no text is expected, so one line checks
        // both the drawn and the undrawn case.
        QCOMPARE(out.copy(badge) == bare.copy(badge), text.isEmpty());
        if (text.isEmpty())
            return;
        // The generated badge is a red disc under light digits.
        QVERIFY(containsNear(out.copy(badge), QColor(226, 64, 56), 12));
        // A wider tolerance than for the disc, as thin digits blend with the red around them.
        QVERIFY(containsNear(out.copy(badge), QColor(255, 255, 255), 40));
        // The same text renders the same badge: 100 and 1000 both show "99+", 99 does not.
        QImageButtonEx reference;
        QVERIFY(reference.setBtnImageForRect(m_strip, QRect(0, 0, 100, 40)));
        // A capped row is compared with a button counted to 100, so 1000 must look just like 100;
        // the other rows repeat their own count.
        for (int i = 0; i < (text == "99+" ? 100 : count); ++i)
            reference.addItemCount();
        QCOMPARE(render(&reference), out);
        b.resetCount();
        QCOMPARE(render(&b), bare);
    }

    // Complements badge(), whose comparisons between equal texts would also pass if each count
    // drew the same digits: 99 and "99+" must look different.
    void badgeDigitsDiffer()
    {
        QImageButtonEx a;
        QImageButtonEx b;
        QVERIFY(a.setBtnImageForRect(m_strip, QRect(0, 0, 100, 40)));
        QVERIFY(b.setBtnImageForRect(m_strip, QRect(0, 0, 100, 40)));
        for (int i = 0; i < 99; ++i)
            a.addItemCount();
        for (int i = 0; i < 100; ++i)
            b.addItemCount();
        QVERIFY(render(&a) != render(&b));
    }
};

// Supplies main() with the QApplication that widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_ImageButtons)
#include "tst_ImageButtons.moc"
