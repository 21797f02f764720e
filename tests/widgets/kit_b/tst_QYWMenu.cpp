/*
 * Checks the menu from two sides: real menus are popped up, grabbed and driven with mouse and
 * keys, while the style is also asked directly for colours, sizes and single drawn items. For the
 * direct route, itemOption builds a plain enabled item, the test changes the fields it cares
 * about, and drawItem paints it into an image whose pixels are then probed. Most expected colours
 * are the defaults of the style attribute record, so a changed default shows up in several tests.
 * Each test creates its own menu or style, so the tests share no state and can run in any order.
 */
#include <QActionGroup>
#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionMenuItem>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "QYWMenu.h"
#include "QYWMenuStyle.h"
#include "QYWMenuStyleAttribute.h"
#include "TestWait.h"

namespace {

// Draws one menu item through the style into a white image.
QImage drawItem(QYWMenuStyle& style, QStyleOptionMenuItem& opt)
{
    // The image has only the size of the rectangle, so the rectangle must start at (0, 0) for item
    // coordinates and image coordinates to agree.
    QImage image(opt.rect.size(), QImage::Format_ARGB32);
    // The style's default item fill is (225, 225, 225), so a pixel it leaves unpainted stays white
    // and fails the background checks.
    image.fill(Qt::white);
    QPainter p(&image);
    style.drawControl(QStyle::CE_MenuItem, &opt, &p, nullptr);
    return image;
}

QStyleOptionMenuItem itemOption(const QRect& rect)
{
    QStyleOptionMenuItem opt;
    opt.rect = rect;
    opt.state = QStyle::State_Enabled;
    opt.menuItemType = QStyleOptionMenuItem::Normal;
    opt.checkType = QStyleOptionMenuItem::NotCheckable;
    opt.maxIconWidth = 0;
    opt.tabWidth = 0;
    opt.font = QApplication::font();
    // The metrics must belong to the font set just above: separators() uses them to work out where
    // the title text ends.
    opt.fontMetrics = QFontMetrics(opt.font);
    opt.palette = QApplication::palette();
    return opt;
}

int countColour(const QImage& image, const QColor& colour)
{
    // Only exact matches count, so blended edge pixels of text are left out. QColor built from a
    // QRgb ignores alpha, so each pixel is compared as if opaque.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += QColor(image.pixel(x, y)) == colour;
    return n;
}

} // namespace

class tst_QYWMenu : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAndMetrics()
    {
        QYWMenu menu;
        QYWMenuStyleAttribute* a = menu.styleAttribute();
        QCOMPARE(a->frameWidth, 3);
        QCOMPARE(a->itemSelectColor, QColor(144, 200, 246));
        QCOMPARE(a->itemTextNotEnabledColor, QColor(109, 109, 109));
        QCOMPARE(a->separatorColor, QColor(0, 223, 223));
        QCOMPARE(menu.style(), static_cast<QStyle*>(menu.menuStyle()));
        QVERIFY(menu.testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(menu.windowFlags() & Qt::FramelessWindowHint);
        // The frame is reported as panel width and both margins as 0, which is why renderedMenu()
        // finds the first item at (3, 3).
        QCOMPARE(menu.style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, &menu), 3);
        QCOMPARE(menu.style()->pixelMetric(QStyle::PM_MenuHMargin, nullptr, &menu), 0);
        QCOMPARE(menu.style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, &menu), 0);
        QCOMPARE(menu.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &menu), 15);
        // The new width must reach the style without setting the style again: the metric goes from
        // 3 to 1.
        menu.setFrameWidth(1);
        QCOMPARE(menu.style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, &menu), 1);
    }

    void styleAttributeIsCopiedIn()
    {
        QYWMenu menu;
        QYWMenuStyleAttribute record;
        record.itemColor = QColor(1, 2, 3);
        record.itemHeight = 30;
        menu.setStyleAttribute(&record);
        // Changing the caller's record after the call must not reach the menu, so a record on the
        // stack may be reused or go out of scope.
        record.itemColor = QColor(9, 9, 9);
        QCOMPARE(menu.styleAttribute()->itemColor, QColor(1, 2, 3));
        QCOMPARE(menu.styleAttribute()->itemHeight, 30);
        menu.setItemEabledColor(QColor(4, 5, 6));
        menu.setItemTextEabledColor(QColor(7, 8, 9));
        QCOMPARE(menu.styleAttribute()->itemNotEnabledColor, QColor(4, 5, 6));
        QCOMPARE(menu.styleAttribute()->itemTextNotEnabledColor, QColor(7, 8, 9));
    }

    void mergedColors()
    {
        // Half of each colour: (200 + 100) / 2 = 150, (100 + 50) / 2 = 75, and (0 + 255) / 2 =
        // 127.5, which is cut to 127, not rounded up.
        QCOMPARE(
            QYWMenuStyle::mergedColors(QColor(200, 100, 0), QColor(100, 50, 255), 50), QColor(150, 75, 127));
        // At 100 the result is wholly the first colour, including its alpha of 80 rather than the
        // opaque 255 of the second.
        QCOMPARE(QYWMenuStyle::mergedColors(QColor(200, 100, 0, 80), QColor(0, 0, 0), 100).alpha(), 80);
    }

    void renderedMenu()
    {
        QYWMenu menu;
        QAction* first = menu.addAction("First");
        menu.addAction("Second");
        QAction* off = menu.addAction("Disabled");
        off->setEnabled(false);
        // popup() returns at once, unlike exec(), so the test can go on to wait for the window,
        // choose the active item and grab the picture.
        menu.popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(&menu, TestWait::kMs));
        menu.setActiveAction(first);
        const QImage out = menu.grab().toImage();
        // A 3-pixel frame of the frame colour, no inner margin.
        QCOMPARE(QColor(out.pixel(0, 0)), QColor(225, 225, 225));
        // Column 2 is the last one of the frame; the items begin at column 3.
        QCOMPARE(QColor(out.pixel(2, out.height() / 2)), QColor(225, 225, 225));
        const QRect firstRect = menu.actionGeometry(first);
        QCOMPARE(firstRect.left(), 3);
        QCOMPARE(firstRect.top(), 3);
        // The highlighted item and its white text.
        QCOMPARE(QColor(out.pixel(firstRect.right() - 2, firstRect.center().y())), QColor(144, 200, 246));
        // The fill was just found to be blue, so white pixels inside the item can come only from
        // its text.
        QVERIFY(countColour(out.copy(firstRect), Qt::white) > 0);
        // The disabled item: the not-enabled fill and grey text.
        const QRect offRect = menu.actionGeometry(off);
        QCOMPARE(QColor(out.pixel(offRect.right() - 2, offRect.center().y())), QColor(225, 225, 225));
        QVERIFY(countColour(out.copy(offRect), QColor(109, 109, 109)) > 0);
        menu.hide();
    }

    void menuStillWorks()
    {
        QYWMenu menu;
        QAction* first = menu.addAction("First");
        QAction* second = menu.addAction("Second");
        QSignalSpy triggered(second, &QAction::triggered);
        menu.popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(&menu, TestWait::kMs));
        QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(second).center());
        QCOMPARE(triggered.count(), 1);
        menu.popup(QPoint(10, 10));
        QVERIFY(QTest::qWaitForWindowExposed(&menu, TestWait::kMs));
        // This spy starts at 0, while the one on the second action still holds the 1 from the
        // mouse click.
        QSignalSpy firstTriggered(first, &QAction::triggered);
        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Return);
        // The sum is 1 from the click plus 1 from the keys. It holds whichever of the two items
        // Key_Down lands on, so the test does not depend on where the selection starts.
        QCOMPARE(firstTriggered.count() + triggered.count(), 2);
        QYWMenu* sub = menu.addMenu("More");
        QCOMPARE(sub->parent(), &menu);
        QCOMPARE(sub->title(), QString("More"));
        QVERIFY(menu.actions().contains(sub->menuAction()));
    }

    void radioDot()
    {
        QYWMenuStyle style;
        QStyleOptionMenuItem opt = itemOption(QRect(0, 0, 120, 30));
        opt.text = "PNG";
        opt.checkType = QStyleOptionMenuItem::Exclusive;
        opt.checked = true;
        const QImage out = drawItem(style, opt);
        // The centre row of a 30-pixel item as QRect gives it: (0 + 29) / 2 = 14 in whole numbers.
        const int mid = 14;
        // A 6 x 6 dot over x 11..16 and mid - 2..mid + 3 in the item text colour.
        QCOMPARE(QColor(out.pixel(13, mid)), QColor(0, 0, 0));
        QCOMPARE(QColor(out.pixel(14, mid + 1)), QColor(0, 0, 0));
        // This pixel and the next lie just outside the dot, two columns to its left and two rows
        // above it, so a dot that is too large or shifted fails here.
        QCOMPARE(QColor(out.pixel(9, mid)), QColor(225, 225, 225));
        QCOMPARE(QColor(out.pixel(13, mid - 4)), QColor(225, 225, 225));
        // Selected, the dot takes the selected text colour.
        opt.state |= QStyle::State_Selected;
        const QImage selected = drawItem(style, opt);
        QCOMPARE(QColor(selected.pixel(13, mid)), QColor(255, 255, 255));
        // Unchecked, no dot.
        opt.checked = false;
        // The option is still selected, so the bare background is the selection colour and not the
        // normal fill.
        QCOMPARE(QColor(drawItem(style, opt).pixel(13, mid)), QColor(144, 200, 246));
    }

    void checkImagePlacement_data()
    {
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QRect>("expected");
        // The mark square is (7, mid - 6) to (20, mid + 7) with mid 14.
        QTest::newRow("40x40 fills the square") << QSize(40, 40) << QRect(7, 8, 14, 14);
        // The expected mark is 10 x 6, half the pixels each way. Centred in the 14 x 14 square it
        // starts at 7 + (14 - 10) / 2 = 9 and 8 + (14 - 6) / 2 = 12.
        QTest::newRow("20x12 keeps its size, centred") << QSize(20, 12) << QRect(9, 12, 10, 6);
    }

    void checkImagePlacement()
    {
        QFETCH(QSize, pixels);
        QFETCH(QRect, expected);
        QTemporaryDir dir;
        QImage mark(pixels, QImage::Format_ARGB32);
        mark.fill(qRgb(220, 0, 0));
        QVERIFY(mark.save(dir.filePath("mark.png")));
        QYWMenu menu;
        // The second file is never written, so the unchecked image must end up null while the
        // checked one loads.
        menu.setCheckStateImage(dir.filePath("mark.png"), dir.filePath("missing.png"));
        QVERIFY(menu.styleAttribute()->uncheckedImage.isNull());
        QStyleOptionMenuItem opt = itemOption(QRect(0, 0, 120, 30));
        opt.checkType = QStyleOptionMenuItem::NonExclusive;
        opt.checked = true;
        const QImage out = drawItem(*menu.menuStyle(), opt);
        const QColor red(220, 0, 0);
        // The probes sit one pixel inside the corners and one or two outside the edges, which
        // leaves room for soft edges from scaling.
        QCOMPARE(QColor(out.pixel(expected.left() + 1, expected.top() + 1)), red);
        QCOMPARE(QColor(out.pixel(expected.right() - 1, expected.bottom() - 1)), red);
        QVERIFY(QColor(out.pixel(expected.left() - 1, expected.center().y())) != red);
        QVERIFY(QColor(out.pixel(expected.right() + 2, expected.center().y())) != red);
        QVERIFY(QColor(out.pixel(expected.center().x(), expected.top() - 2)) != red);
    }

    void separators()
    {
        QYWMenuStyle style;
        // attribute() gives access to the style's own record, so the change applies to the next
        // item drawn.
        style.attribute()->separatorColor = QColor(0, 0, 220);
        QStyleOptionMenuItem opt = itemOption(QRect(0, 0, 100, 10));
        opt.menuItemType = QStyleOptionMenuItem::Separator;
        const QImage plain = drawItem(style, opt);
        const int mid = 4;
        QCOMPARE(QColor(plain.pixel(5, mid)), QColor(0, 0, 220));
        // The line is inset by 5 pixels at both ends: in a width of 100 it covers columns 5 to 94.
        QCOMPARE(QColor(plain.pixel(94, mid)), QColor(0, 0, 220));
        QCOMPARE(QColor(plain.pixel(4, mid)), QColor(225, 225, 225));
        QCOMPARE(QColor(plain.pixel(95, mid)), QColor(225, 225, 225));
        // With a text the line starts 5 pixels after it.
        opt.rect = QRect(0, 0, 200, 20);
        opt.text = "Audio";
        const QImage titled = drawItem(style, opt);
        // The text begins 5 pixels from the left edge and the line another 5 after the text; in an
        // item 20 high the centre row is 9.
        const int start = opt.fontMetrics.horizontalAdvance("Audio") + 5 + 5;
        QCOMPARE(QColor(titled.pixel(start, 9)), QColor(0, 0, 220));
        QCOMPARE(QColor(titled.pixel(start - 1, 9)).blue() == 220, false);
    }

    void fixedItemSizes()
    {
        QYWMenuStyle style;
        QStyleOptionMenuItem opt = itemOption(QRect(0, 0, 100, 20));
        opt.menuItemType = QStyleOptionMenuItem::Separator;
        opt.menuHasCheckableItems = false;
        const QSize base = style.sizeFromContents(QStyle::CT_MenuItem, &opt, QSize(10, 2), nullptr);
        style.attribute()->itemHeight = 30;
        // The fixed height replaces the content height of 2, while the width still follows the
        // content: 10 + 52 = 62.
        QCOMPARE(
            style.sizeFromContents(QStyle::CT_MenuItem, &opt, QSize(10, 2), nullptr), QSize(10 + 52, 30));
        opt.menuItemType = QStyleOptionMenuItem::Normal;
        opt.text = "About\tCtrl+B";
        opt.menuHasCheckableItems = true;
        // The tabbed text and the checkable menu widen the item: 40 + 32 + 20 + 2 + 52 = 146.
        QCOMPARE(style.sizeFromContents(QStyle::CT_MenuItem, &opt, QSize(40, 12), nullptr),
            QSize(40 + 32 + 20 + 2 + 52, 30));
        style.attribute()->itemWidth = 150;
        // A fixed width replaces the whole sum, so the result is 150 and not 146 or more.
        QCOMPARE(style.sizeFromContents(QStyle::CT_MenuItem, &opt, QSize(40, 12), nullptr), QSize(150, 30));
        QVERIFY(base.isValid());
    }
};

QTEST_MAIN(tst_QYWMenu)
#include "tst_QYWMenu.moc"
