/*
 * Exercises a skinnable combo box and the widgets that fill the rows of its popup. Loading a
 * background image gives the box its own popup list, so nearly every test does that first; without
 * it the row lookups return null or false. Each item then exists as a combo box entry, a list row
 * and a row widget, and these have to stay in step through inserts, renames and removals. Settings
 * are checked by their results: geometry, style sheet text or grabbed pixels. Row heights and the
 * automatic width are read only after showPopup().
 */
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "QComboBoxItemAttribute.h"
#include "QYWBaseButton.h"
#include "QYWComboBox.h"
#include "QYWComboBoxItem.h"
#include "TestWait.h"

namespace {

// The file lives only as long as the directory object, so dir has to outlast every load from the
// returned path.
QString saveSolid(const QTemporaryDir& dir, const QString& name, int w, int h, QRgb colour)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(colour);
    const QString path = dir.filePath(name);
    img.save(path);
    return path;
}

// A text of about the wanted advance width in the font, and its exact width.
QString textOfWidth(const QFont& font, int wanted, int* actual)
{
    // Letters are added while one more still fits. If an m is 9 wide and 40 is wanted, four fit at
    // 36 and a fifth would make 45, so *actual becomes 36. The callers compute with that value, as
    // the wanted width is only an upper limit. If not even one letter fits, the text is empty and
    // the width 0.
    const QFontMetrics fm(font);
    QString text;
    while (fm.horizontalAdvance(text + QLatin1Char('m')) <= wanted)
        text += QLatin1Char('m');
    *actual = fm.horizontalAdvance(text);
    return text;
}

// Holds the image files of one test. The tests declare it before the box, so the directory is
// removed only after the box is gone.
class Fixture
{
public:
    Fixture()
    {
        skin = saveSolid(dir, "skin.png", 40, 40, qRgb(38, 38, 38));
        arrow = saveSolid(dir, "arrow.png", 160, 32, qRgb(90, 90, 90));
    }
    QTemporaryDir dir;
    QString skin;
    QString arrow;
};

// Shows that a style rule was replaced and not appended: a repeated setter must leave one
// occurrence in the sheet.
int countOf(const QString& text, const QString& what)
{
    return text.count(what);
}

} // namespace

class tst_QYWComboBox : public QObject
{
    Q_OBJECT

private slots:
    void firstItemIsShown()
    {
        Fixture f;
        QYWComboBox box;
        QVERIFY(box.setBackgroundImage(f.skin));
        QVERIFY(box.hasCustomPopup());
        box.addItem("A");
        // The first item added to an empty combo box becomes the current one by itself, so the
        // painted text and the tool tip have to follow without a setCurrentIndex() call.
        QCOMPARE(box.drawText(), QString("A"));
        QCOMPARE(box.toolTip(), QString("A"));
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.popupList()->count(), 1);
        QVERIFY(box.comboItem(0));
        QCOMPARE(box.comboItem(0)->index(), 0);
        box.addItem("B", 42);
        box.setCurrentIndex(1);
        QCOMPARE(box.drawText(), QString("B"));
        QCOMPARE(box.itemData(1).toInt(), 42);
        // Row 1 is current here, so renaming it has to reach the painted text as well as the list
        // row.
        box.setItemText(1, "Bee");
        QCOMPARE(box.drawText(), QString("Bee"));
        QCOMPARE(box.popupList()->item(1)->text(), QString("Bee"));
    }

    void withoutSkinItIsAPlainComboBox()
    {
        Fixture f;
        QYWComboBox box;
        // A failed load returns false and leaves the box without a popup list of its own, while
        // adding items still works.
        QVERIFY(!box.setBackgroundImage(f.dir.filePath("missing.png")));
        box.addItems({ "a", "b" });
        QCOMPARE(box.count(), 2);
        QVERIFY(!box.popupList());
        QVERIFY(!box.getItemWidgt(0));
        QVERIFY(!box.IsValid(0));
        // With no row widgets to act on, the separator calls must leave no style rules behind.
        box.addSeparator();
        box.setItemSeparator(0, true);
        QCOMPARE(box.styleSheetText(), QString());
    }

    void insertAndRemoveKeepRowsAndWidgetsTogether()
    {
        Fixture f;
        QYWComboBox box;
        box.setBackgroundImage(f.skin);
        box.addItems({ "one", "three" });
        // The rows run through one, two, three, then zero, one, two, three, and after removing row
        // 1 zero, two, three. Entry and row widget are compared at the same index each time, so an
        // insert or removal that reached only one of them would show.
        box.insertItem(1, "two");
        QCOMPARE(box.itemText(1), QString("two"));
        QCOMPARE(box.comboItem(1)->listItem()->text(), QString("two"));
        box.insertItems(0, { "zero" });
        QCOMPARE(box.count(), 4);
        QCOMPARE(box.itemText(0), QString("zero"));
        box.removeItem(1);
        QCOMPARE(box.count(), 3);
        QCOMPARE(box.itemText(1), QString("two"));
        QCOMPARE(box.comboItem(1)->listItem()->text(), QString("two"));
        // An index past the end is ignored and the count stays at 3.
        box.removeItem(7);
        QCOMPARE(box.count(), 3);
        QVERIFY(box.IsValid(2));
        QVERIFY(!box.IsValid(3));
        QVERIFY(!box.IsValid(-1));
    }

    void removedRowsTakeTheirWidgets()
    {
        Fixture f;
        QYWComboBox box;
        box.setBackgroundImage(f.skin);
        box.addItems({ "a", "b" });
        // QPointer turns null when its object is destroyed. It is checked straight after the
        // removal, with no event loop in between, so the row widget has to be deleted at once and
        // not by a deferred delete.
        QPointer<QYWComboBoxItem> item = box.comboItem(0);
        box.removeItem(0);
        QVERIFY(item.isNull());
        // The remaining widget moves up: index 0 now finds the one made for b.
        QCOMPARE(box.comboItem(0)->listItem()->text(), QString("b"));
    }

    void visibleEditFollowsTheTextMargins()
    {
        Fixture f;
        QYWComboBox box;
        box.resize(120, 22);
        box.setBackgroundImage(f.skin);
        box.setDrawTextMargins(5, 0, 22, 0);
        box.setEditable(true);
        box.show();
        QVERIFY(box.lineEdit()->isVisible());
        // The margins are taken off the box: x starts at 5 and the width is 120 - 5 - 22 = 93,
        // with the full height of 22.
        QCOMPARE(box.lineEdit()->geometry(), QRect(5, 0, 120 - 5 - 22, 22));
        // Restyling the popup does not move the edit back to the toolkit's place.
        box.setItemBgColor(QColor(51, 51, 51));
        QCOMPARE(box.lineEdit()->geometry(), QRect(5, 0, 120 - 5 - 22, 22));
        // The edit has no background or border of its own, so the skin stays visible behind the
        // typed text.
        QVERIFY(box.lineEdit()->styleSheet().startsWith(
            "QLineEdit {background-color:transparent;border:none;color:"));
        // With a visible edit the skin leaves the text to it.
        box.grab();
        // The flag is read after a grab() here and again below, so that a paint in the current
        // mode has taken place first.
        QVERIFY(!box.isTextDrawable());
        box.setEditable(false);
        QVERIFY(!box.lineEdit());
        box.grab();
        QVERIFY(box.isTextDrawable());
    }

    void rowHeights_data()
    {
        QTest::addColumn<int>("spacing");
        QTest::addColumn<bool>("separator");
        QTest::addColumn<QList<int>>("heights");
        // A plain row is 19 high here. The spacing is split into a band above each row but the
        // first and one below each row but the last; an odd pixel goes below. Spacing 5 means 2
        // above and 3 below, so the rows are 19 + 3 = 22, 19 + 2 + 3 = 24 and 19 + 2 = 21. Spacing
        // 1 leaves nothing above, hence 20, 20, 19. A separator adds one pixel to its own row.
        QTest::newRow("no spacing") << 0 << false << QList<int> { 19, 19, 19 };
        QTest::newRow("spacing 4") << 4 << false << QList<int> { 21, 23, 21 };
        QTest::newRow("spacing 5") << 5 << false << QList<int> { 22, 24, 21 };
        QTest::newRow("spacing 1") << 1 << false << QList<int> { 20, 20, 19 };
        QTest::newRow("separator after the first") << 0 << true << QList<int> { 20, 19, 19 };
    }

    void rowHeights()
    {
        QFETCH(int, spacing);
        QFETCH(bool, separator);
        QFETCH(QList<int>, heights);
        Fixture f;
        QYWComboBox box;
        box.resize(120, 22);
        box.setBackgroundImage(f.skin);
        box.addItems({ "a", "b", "c" });
        box.setItemSpacing(spacing, Qt::black);
        box.setItemSeparator(0, separator);
        box.show();
        // The spacing and separator were set after the rows were added, so by the time the popup
        // is open the size hints must reflect them.
        box.showPopup();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(box.popupList()->item(i)->sizeHint().height(), heights.at(i));
        box.hidePopup();
    }

    void automaticItemWidth()
    {
        Fixture f;
        QYWComboBox box;
        box.resize(120, 22);
        box.setBackgroundImage(f.skin);
        box.setItemTextMargins(5, 0, 0, 0);
        box.setItemBorder(1, Qt::gray);
        int narrow = 0;
        int wide = 0;
        // The texts are built from the row font, because the automatic width is measured in it and
        // fonts differ between machines.
        const QString shortText = textOfWidth(box.itemFont(), 40, &narrow);
        const QString longText = textOfWidth(box.itemFont(), 150, &wide);
        box.addItem(shortText);
        box.show();
        box.showPopup();
        // The short text needs less room than the box offers, so the row fills the box inside its
        // border: 120 - 2 * 1 = 118.
        QCOMPARE(box.itemWidth(), 118);
        box.hidePopup();
        box.addItem(longText);
        box.showPopup();
        // The text now decides: its advance plus the left margin of 5, the right margin of 0 and
        // one extra pixel. An advance of 150 would give 156, more than the 118 from before.
        const int expected = wide + 5 + 0 + 1;
        QCOMPARE(box.itemWidth(), expected);
        QVERIFY(box.styleSheetText().contains(
            QString("QComboBox QAbstractItemView { min-height: 10px; min-width: %1px}").arg(expected)));
        // The popup was opened twice with different widths, so a rule appended on each opening
        // would be counted twice.
        QCOMPARE(countOf(box.styleSheetText(), "min-width"), 1);
        // The list row and the row widget have to take the same width, or the widget would not
        // cover its row.
        QCOMPARE(box.popupList()->item(1)->sizeHint().width(), expected);
        QCOMPARE(box.comboItem(1)->width(), expected);
        box.hidePopup();
        // A fixed width switches the automatic width off.
        box.setItemWidth(90);
        box.showPopup();
        QCOMPARE(box.itemWidth(), 90);
        box.hidePopup();
    }

    void styleRulesReplaceTheirPredecessors()
    {
        Fixture f;
        QYWComboBox box;
        QVERIFY(box.setBackgroundImage(f.skin));
        // Loading the skin repeatedly must not pile up the base rules that it adds to the sheet.
        QVERIFY(box.setBackgroundImage(f.skin));
        QVERIFY(box.setBackgroundImage(f.skin));
        QCOMPARE(countOf(box.styleSheetText(), "QComboBox {background-color:transparent;border:none}"), 1);
        QCOMPARE(
            countOf(box.styleSheetText(), "QComboBox QAbstractItemView{background-color:transparent;}"), 1);
        box.setItemBgColor(QColor(1, 2, 3));
        box.setItemBgColor(QColor(51, 51, 51));
        // The opening brace in the search text keeps the hover and selected rules, which begin
        // with the same selector, out of the count.
        QCOMPARE(countOf(box.styleSheetText(), "QListView::item {background: "), 1);
        // Colours are written as hex: 51 is 0x33, hence #333333, and in the border rule 74 is
        // 0x4a.
        QVERIFY(box.styleSheetText().contains("QListView::item {background: #333333;}"));
        box.setItemHoverColor(QColor(105, 105, 105));
        box.setItemHoverColor(QColor(106, 105, 105));
        QCOMPARE(countOf(box.styleSheetText(), "QListView::item:hover"), 1);
        box.setItemSelectedColor(QColor(74, 74, 74));
        box.setItemSelectedColor(QColor(75, 74, 74));
        QCOMPARE(countOf(box.styleSheetText(), "QListView::item:selected"), 1);
        box.setItemBorder(1, QColor(74, 74, 74));
        box.setItemBorder(2, QColor(74, 74, 74));
        // The space after the colon matters: the base rule has border:none without one and is not
        // counted.
        QCOMPARE(countOf(box.styleSheetText(), "border: "), 1);
        QVERIFY(box.styleSheetText().contains("border: 2px solid #4a4a4a}"));
        // The text the box keeps and the sheet set on the widget have to be the same, or later
        // replacements would work on stale rules.
        QCOMPARE(box.styleSheet(), box.styleSheetText());
        QCOMPARE(box.itemAttribute().background, QColor(51, 51, 51));
        QCOMPARE(box.itemAttribute().hoverColor, QColor(106, 105, 105));
        // Rows without a hover colour fall back to the selected one, so it is recorded whether a
        // hover colour was set, not just its value.
        QVERIFY(box.itemAttribute().hoverColorSet);
    }

    void dropDownButtonPlace()
    {
        Fixture f;
        QYWComboBox box;
        box.resize(100, 24);
        QVERIFY(box.setButtonImage(saveSolid(f.dir, "b.png", 160, 32, qRgb(90, 90, 90)), true));
        box.show();
        QYWBaseButton* button = box.dropDownButton();
        // The button is an eighth of the strip's width and half its height: 160 by 32 gives 20 by
        // 16.
        QCOMPARE(button->size(), QSize(20, 16));
        // It sits at the right edge, 100 - 20 = 80, and is centred vertically, (24 - 16) / 2 = 4.
        QCOMPARE(button->pos(), QPoint(80, 4));
        // The button follows the right edge when the box grows.
        box.resize(150, 24);
        QCOMPARE(button->pos(), QPoint(130, 4));
        QCOMPARE(box.btnMargins(), QMargins(-1, -1, 0, 0));
        box.setButtonKeepSize(false);
        // Once the size is free, the margins of 0 pull the right and bottom edges to the last
        // column and row, 149 and 23. The left and top margins of -1 fix nothing, so those edges
        // stay at 130 and 4.
        QCOMPARE(button->geometry(), QRect(QPoint(130, 4), QPoint(149, 23)));
        box.setBtnMargins(2, 2, 2, 2);
        // With all four margins given, the button fills the box less 2 on each side: right 149 - 2
        // = 147 and bottom 23 - 2 = 21.
        QCOMPARE(button->geometry(), QRect(QPoint(2, 2), QPoint(147, 21)));
        // A failed load takes the existing button away, whereas the skinned check box keeps its
        // pictures in that case.
        QVERIFY(!box.setButtonImage(f.dir.filePath("missing.png"), true));
        QVERIFY(!box.dropDownButton());
    }

    void textKeepsClearOfTheButton()
    {
        Fixture f;
        QYWComboBox box;
        box.resize(200, 22);
        box.setBackgroundImage(f.skin);
        box.setButtonImage(saveSolid(f.dir, "b.png", 176, 36, qRgb(90, 90, 90)), true);
        box.show();
        // A strip 176 wide gives a button of 22, which starts at 200 - 22 = 178.
        QCOMPARE(box.dropDownButton()->x(), 178);
        // The text has to stop before the button, so the right margin must be at least the 22 it
        // covers.
        QVERIFY(box.drawTextMargins().right() >= 22);
        box.setDrawTextMargins(5, 0, 30, 0);
        // The changed width forces a new layout. Margins set by the caller must survive it and not
        // be worked out from the button again.
        box.resize(201, 22);
        QCOMPARE(box.drawTextMargins().right(), 30);
    }

    void buttonAndBoxClicks()
    {
        Fixture f;
        QYWComboBox box;
        box.resize(120, 22);
        box.setBackgroundImage(f.skin);
        box.setButtonImage(f.arrow, true);
        box.addItems({ "a", "b" });
        box.show();
        // The popup can open in its proper place only when the box is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&box, TestWait::kMs));
        QSignalSpy clicked(&box, SIGNAL(emitClicked()));
        QTest::mouseClick(box.dropDownButton(), Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QVERIFY(box.view()->isVisible());
        // The popup is closed before the next click, as an open one would catch the mouse itself.
        box.hidePopup();
        QVERIFY(!box.view()->isVisible());
        // A click on the box itself opens the popup too (the edit is hidden, so the release does it).
        QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(20, 11));
        // The spy keeps counting across both clicks, so 2 means one more signal. The point (20,
        // 11) is well left of the button, which starts at x 100.
        QCOMPARE(clicked.count(), 2);
        QVERIFY(box.view()->isVisible());
        box.hidePopup();
    }

    void pressOnAnItemChoosesIt()
    {
        Fixture f;
        QYWComboBox box;
        box.resize(120, 22);
        box.setBackgroundImage(f.skin);
        box.addItems({ "a", "b", "c" });
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box, TestWait::kMs));
        // The signature string selects the int form of the signal. The spy is created after the
        // items are added, since the first of them already makes index 0 current and would be
        // counted.
        QSignalSpy changed(&box, SIGNAL(currentIndexChanged(int)));
        box.showPopup();
        QYWComboBoxItem* item = box.comboItem(2);
        QVERIFY(item->isVisible());
        // The click goes to the row widget and not to the list beneath it, so the widget itself
        // has to pass the choice on to the box.
        QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, QPoint(30, 8));
        QCOMPARE(box.currentIndex(), 2);
        QCOMPARE(changed.count(), 1);
        // The popup need not close within the click, so its state is polled up to the time limit.
        QTRY_VERIFY_WITH_TIMEOUT(!box.view()->isVisible(), TestWait::kMs);
        QCOMPARE(box.drawText(), QString("c"));
    }

    void textColours()
    {
        Fixture f;
        QYWComboBox box;
        box.setBackgroundImage(f.skin);
        box.addItem("a");
        box.setTextColor(QColor(246, 246, 246));
        QCOMPARE(box.textColor(0), QColor(246, 246, 246));
        // With one argument only the box text changes colour; the rows and the edit stay black.
        QCOMPARE(box.itemTextColor(0), QColor(Qt::black));
        QCOMPARE(box.comboItem(0)->textColor(0), QColor(Qt::black));
        // Nothing here has called setEditable(), so the skinned box must already have an edit that
        // carries the text colour.
        QVERIFY(box.lineEdit()->styleSheet().contains("color:#000000"));
        box.setTextColor(Qt::white, Qt::yellow, Qt::cyan, Qt::gray);
        // With four arguments the rows follow the box. The index counts the arguments from 0, so 1
        // is yellow and 2 is cyan.
        QCOMPARE(box.itemTextColor(1), QColor(Qt::yellow));
        QCOMPARE(box.comboItem(0)->textColor(2), QColor(Qt::cyan));
        QVERIFY(box.lineEdit()->styleSheet().contains("color:#ffffff"));
        // Item colours set on their own do not follow the box colours.
        box.setItemTextColor(Qt::red);
        box.setTextColor(Qt::blue, Qt::blue, Qt::blue, Qt::blue);
        QCOMPARE(box.itemTextColor(0), QColor(Qt::red));
        QCOMPARE(box.comboItem(0)->textColor(0), QColor(Qt::red));
    }

    void fontsFollowUntilSetApart()
    {
        Fixture f;
        QYWComboBox box;
        box.setBackgroundImage(f.skin);
        box.addItem("a");
        QFont big = box.font();
        big.setPixelSize(17);
        box.setFont(big);
        // A row has no font of its own yet, so it takes the one set on the box.
        QCOMPARE(box.comboItem(0)->font().pixelSize(), 17);
        QFont small = big;
        small.setPixelSize(9);
        box.setItemFont(small);
        // Setting the box font again would bring the row back to 17 pixels if it were still
        // following the box.
        box.setFont(big);
        QCOMPARE(box.comboItem(0)->font().pixelSize(), 9);
        QCOMPARE(box.itemFont().pixelSize(), 9);
    }

    void popupOffset()
    {
        Fixture f;
        QWidget window;
        window.resize(400, 300);
        QYWComboBox box(&window);
        box.setGeometry(50, 40, 120, 22);
        box.setBackgroundImage(f.skin);
        box.addItems({ "a", "b" });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window, TestWait::kMs));
        box.showPopup();
        // The view sits inside a popup window that Qt creates, and it is this container that moves
        // on the screen.
        QWidget* container = box.view()->parentWidget();
        // The position without an offset is measured first and serves as the reference, because
        // the place of the window on screen is not known in advance.
        const QPoint plain = container->pos();
        box.hidePopup();
        box.setPopupOffestPoint(QPoint(0, 5));
        box.showPopup();
        QCOMPARE(container->x(), plain.x());
        // The expected top is the lower edge of the box in screen coordinates, its global top plus
        // the height of 22.
        QCOMPARE(container->y(), box.mapToGlobal(QPoint(0, 0)).y() + 22);
        box.hidePopup();
        box.setPopupOffestPoint(QPoint(10, 0));
        box.showPopup();
        // The horizontal offset is simply added to the position measured without one.
        QCOMPARE(container->x(), plain.x() + 10);
        box.hidePopup();
    }

    void itemWidgetPositionAndChild()
    {
        // The child is placed when the item is shown; a negative coordinate takes the default.
        QYWComboBoxItem item(nullptr, nullptr);
        item.resize(100, 24);
        auto* child = new QWidget(&item);
        child->resize(12, 12);
        item.setWidgt(child);
        QCOMPARE(item.getWidgt(), child);
        // An item with no combo box or list row behind it has no position to report and answers
        // -1.
        QCOMPARE(item.index(), -1);
        item.show();
        // By default the child goes to x 2 and is centred vertically: (24 - 12) / 2 = 6.
        QCOMPARE(child->pos(), QPoint(2, 6));
        item.hide();
        // The position is set while the item is hidden, because the child is moved at the next
        // show.
        item.setWidgtPos(QPoint(5, 3));
        item.show();
        QCOMPARE(child->pos(), QPoint(5, 3));
        item.hide();
        // Each coordinate is judged alone: x keeps the given 2, while the negative y falls back to
        // the centred 6.
        item.setWidgtPos(QPoint(2, -1));
        item.show();
        QCOMPARE(child->pos(), QPoint(2, 6));
    }

    void comboHandsItsWidgetPositionToItems()
    {
        Fixture f;
        QYWComboBox box;
        box.setBackgroundImage(f.skin);
        box.addItem("a");
        auto* child = new QWidget(box.comboItem(0));
        box.comboItem(0)->setWidgt(child);
        QCOMPARE(box.getItemWidgt(0), child);
        // With a single row, index 1 is just past the end and -1 just before the start; both have
        // to give null.
        QVERIFY(!box.getItemWidgt(1));
        QVERIFY(!box.getItemWidgt(-1));
        box.setItemWidgtPos(QPoint(5, 3));
        QCOMPARE(box.itemWidgtPos(), QPoint(5, 3));
        // The box passes the position on to rows that already exist, not just to those added
        // later.
        QCOMPARE(box.comboItem(0)->itemAttribute().widgetPos, QPoint(5, 3));
    }

    void itemBackgrounds()
    {
        Fixture f;
        QYWComboBox box;
        box.setBackgroundImage(f.skin);
        box.addItems({ "a", "b" });
        box.setItemBgColor(QColor(51, 51, 51));
        box.setItemSelectedColor(QColor(74, 74, 74));
        QYWComboBoxItem* first = box.comboItem(0);
        QYWComboBoxItem* second = box.comboItem(1);
        // The popup is never opened here, so the rows get no size from it and are given one by
        // hand.
        for (QYWComboBoxItem* item : { first, second })
            item->resize(100, 24);
        // Samples at x 90, far right of the one-letter text, so the pixel shows the row's
        // background and not a glyph.
        auto colourOf = [](QWidget* w) { return QColor(w->grab().toImage().pixel(90, 12)); };
        // Without a hover colour the hovered item takes the selected colour, and no other item is marked.
        QCOMPARE(colourOf(first), QColor(51, 51, 51));
        QEvent enter(QEvent::Enter);
        // Hovering is simulated with events sent to the row, which needs no real pointer over it.
        QApplication::sendEvent(second, &enter);
        QVERIFY(second->isHovered());
        QCOMPARE(colourOf(second), QColor(74, 74, 74));
        QCOMPARE(colourOf(first), QColor(51, 51, 51));
        // With one, the hovered item takes it and the current item the selected colour and pressed text.
        box.setItemHoverColor(QColor(105, 105, 105));
        box.setItemTextColor(Qt::white, Qt::white, Qt::yellow, Qt::gray);
        // Makes the first row current while the second is still hovered, so both colours can be
        // checked at the same time.
        box.popupList()->setCurrentRow(0);
        QCOMPARE(colourOf(second), QColor(105, 105, 105));
        QCOMPARE(colourOf(first), QColor(74, 74, 74));
        QVERIFY(first->checkState());
        QCOMPARE(first->currentTextColor(), QColor(Qt::yellow));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(second, &leave);
        // The second row is not current, so after the leave event it drops back to the plain
        // background.
        QCOMPARE(colourOf(second), QColor(51, 51, 51));
    }

    void itemSeparatorAndBands()
    {
        Fixture f;
        QYWComboBox box;
        box.resize(100, 22);
        box.setItemHeight(24);
        box.setBackgroundImage(f.skin);
        box.addItems({ "a", "b", "c" });
        box.setItemBgColor(QColor(51, 51, 51));
        box.setSeparatorColor(QColor(200, 0, 0));
        box.setItemSpacing(4, QColor(0, 0, 200));
        box.setItemSeparator(1, true);
        box.show();
        box.showPopup();
        // Heights: 24 plus the bands (2 above but not on the first row, 2 below but not on the last)
        // plus the separator.
        QYWComboBoxItem* first = box.comboItem(0);
        QYWComboBoxItem* middle = box.comboItem(1);
        QYWComboBoxItem* last = box.comboItem(2);
        // No border was set, so the row takes the full width of the box.
        QCOMPARE(first->width(), 100);
        // 24 + 2 = 26 for the first row and the last, which have one band each. The middle one has
        // both bands and the separator: 2 + 24 + 2 + 1 = 29.
        QCOMPARE(first->height(), 26);
        QCOMPARE(middle->height(), 29);
        QCOMPARE(last->height(), 26);
        const QImage out = middle->grab().toImage();
        // From the top, the middle row has the band on rows 0 and 1, background on 2 to 25, the
        // band on 26 and 27 and the separator on 28. So h - 4 is the last background row and h - 3
        // the first of the lower band.
        const int h = 29;
        // Separator on the last row from x 1 to 98.
        QCOMPARE(QColor(out.pixel(1, h - 1)), QColor(200, 0, 0));
        QCOMPARE(QColor(out.pixel(98, h - 1)), QColor(200, 0, 0));
        QVERIFY(QColor(out.pixel(99, h - 1)) != QColor(200, 0, 0));
        QVERIFY(QColor(out.pixel(0, h - 1)) != QColor(200, 0, 0));
        // A 2-pixel band at the top and a 2-pixel band just above the separator.
        QCOMPARE(QColor(out.pixel(90, 0)), QColor(0, 0, 200));
        QCOMPARE(QColor(out.pixel(90, 1)), QColor(0, 0, 200));
        QCOMPARE(QColor(out.pixel(90, 2)), QColor(51, 51, 51));
        QCOMPARE(QColor(out.pixel(90, h - 4)), QColor(51, 51, 51));
        QCOMPARE(QColor(out.pixel(90, h - 3)), QColor(0, 0, 200));
        QCOMPARE(QColor(out.pixel(90, h - 2)), QColor(0, 0, 200));
        // The first row has only the lower band, the last only the upper one.
        const QImage top = first->grab().toImage();
        // With no band above, the background starts at row 0 and the lower band takes rows 24 and
        // 25.
        QCOMPARE(QColor(top.pixel(90, 0)), QColor(51, 51, 51));
        QCOMPARE(QColor(top.pixel(90, 24)), QColor(0, 0, 200));
        QCOMPARE(QColor(top.pixel(90, 25)), QColor(0, 0, 200));
        const QImage bottom = last->grab().toImage();
        QCOMPARE(QColor(bottom.pixel(90, 1)), QColor(0, 0, 200));
        // With no band below, the background runs down to the bottom row, 25.
        QCOMPARE(QColor(bottom.pixel(90, 25)), QColor(51, 51, 51));
        box.hidePopup();
    }

    void itemWidthOfAText()
    {
        Fixture f;
        QYWComboBox box;
        box.setBackgroundImage(f.skin);
        box.setItemTextMargins(18, 1, 1, 1);
        box.addItem("English");
        const QFont font = box.itemFont();
        // The left margin of 18, the right margin of 1 and one extra pixel are added to the
        // advance; the top and bottom margins play no part in the width.
        QCOMPARE(box.comboItem(0)->calcItemWidth("English", font),
            QFontMetrics(font).horizontalAdvance("English") + 18 + 1 + 1);
    }
};

QTEST_MAIN(tst_QYWComboBox)
#include "tst_QYWComboBox.moc"
