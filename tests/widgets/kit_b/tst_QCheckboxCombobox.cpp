/*
 * Checks a combo box that carries a check box on each item, in both of its modes. In multi-check
 * mode the boxes are independent and the shown text joins the checked items; in single-choice mode
 * the one check follows the current index. Each test creates a Fixture, which writes small solid
 * images to a temporary directory, and loads them into a fresh combo box. Where signals matter, a
 * Recorder is attached after the preparation and turns them into strings, so both their content
 * and their order can be compared. Boxes exist only when a background image is set, so the tests
 * load it before adding items.
 */
#include <QApplication>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "QCheckboxCombobox.h"
#include "QComboboxCheckbox.h"
#include "QYWComboBoxItem.h"
#include "TestWait.h"

namespace {

// Sizes are in image pixels, and the file format follows from the extension in name. The path is
// good only while dir lives, since QTemporaryDir deletes its files when destroyed.
QString saveSolid(const QTemporaryDir& dir, const QString& name, int w, int h, QRgb colour)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(colour);
    const QString path = dir.filePath(name);
    img.save(path);
    return path;
}

// Records the combo box's box signals and index changes in the order they reach it. It connects after
// the box's own slots, so an index change is recorded after the check changes it causes.
class Recorder : public QObject
{
public:
    explicit Recorder(QCheckboxCombobox* box)
    {
        // Passing this as the context ends the connection when the Recorder is destroyed, so the
        // lambda cannot write to a dead list. States are Qt::CheckState values: 0 unchecked, 2
        // checked.
        connect(box, &QCheckboxCombobox::emitStateChange, this,
            [this](int index, int state) { events << QString("state %1 %2").arg(index).arg(state); });
        connect(box, &QCheckboxCombobox::emitClickCheckbox, this,
            [this](int index) { events << QString("click %1").arg(index); });
        // In Qt 5 currentIndexChanged also has a QString overload, so the int one has to be named.
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { events << QString("current %1").arg(index); });
    }
    QStringList events;
};

// Declared before the combo box in each test, so the image files outlast it.
struct Fixture
{
    Fixture()
    {
        skin = saveSolid(dir, "skin.png", 40, 40, qRgb(38, 38, 38));
        on = saveSolid(dir, "on.png", 28, 28, qRgb(74, 144, 217));
        off = saveSolid(dir, "off.png", 28, 28, qRgb(38, 38, 38));
    }
    void setUp(QCheckboxCombobox& box)
    {
        box.resize(160, 22);
        QVERIFY(box.setBackgroundImage(skin));
        QVERIFY(box.setCheckImage(on, off));
        box.setCheckboxPos(QPoint(2, -1));
        // The box is 14 pixels wide and starts at x 2, so it ends at 16; 18 keeps the text clear
        // of it.
        box.setItemTextMargins(18, 1, 1, 1);
        box.addItems({ "No Audio", "All Audio", "English", "French" });
    }
    QTemporaryDir dir;
    QString skin;
    QString on;
    QString off;
};

} // namespace

class tst_QCheckboxCombobox : public QObject
{
    Q_OBJECT

private slots:
    void everyItemGetsABox()
    {
        Fixture f;
        QCheckboxCombobox box;
        f.setUp(box);
        QCOMPARE(box.checkboxCount(), 4);
        for (int i = 0; i < 4; ++i) {
            QComboboxCheckbox* check = box.checkbox(i);
            QCOMPARE(box.getItemWidgt(i), check);
            QCOMPARE(check->parentWidget(), box.comboItem(i));
            QVERIFY(check->isCustomDraw());
            // The check images are 28 x 28 pixels and two image pixels make one logical pixel,
            // hence 14 x 14.
            QCOMPARE(check->boxRect().size(), QSize(14, 14));
            QVERIFY(!check->ignoreClick());
        }
        // The box covers only itself, so the item's text area stays the list's.
        QVERIFY(box.checkbox(0)->width() < 18);
    }

    void shownTextNamesTheCheckedItems_data()
    {
        QTest::addColumn<QList<int>>("checked");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QList<int> {} << QString();
        QTest::newRow("English") << QList<int> { 2 } << QString("English");
        // The names are joined with semicolons in item order.
        QTest::newRow("all audio and tracks")
            << QList<int> { 1, 2, 3 } << QString("All Audio;English;French");
    }

    void shownTextNamesTheCheckedItems()
    {
        QFETCH(QList<int>, checked);
        QFETCH(QString, text);
        Fixture f;
        QCheckboxCombobox box;
        f.setUp(box);
        for (int i : checked)
            box.setCheckState(i, true);
        QCOMPARE(box.getSelectItemText(), text);
        QCOMPARE(box.drawText(), text);
        QCOMPARE(box.toolTip(), text);
        // The current item does not change what multi-check mode shows.
        box.setCurrentIndex(3);
        QCOMPARE(box.drawText(), text);
    }

    void checkAllReportsEveryChangeOnce()
    {
        Fixture f;
        QCheckboxCombobox box;
        f.setUp(box);
        Recorder rec(&box);
        box.setCheckAll(true);
        // One state signal for each item and no click entry: clicks are reported only for the
        // user's mouse, not for calls from code.
        QCOMPARE(rec.events, QStringList({ "state 0 2", "state 1 2", "state 2 2", "state 3 2" }));
        rec.events.clear();
        // All boxes are checked already, so nothing changes and nothing may be signalled.
        box.setCheckAll(true);
        QVERIFY(rec.events.isEmpty());
        for (int i = 0; i < 4; ++i)
            QVERIFY(box.itemCheckState(i));
        // Index 4 is one past the last item and reads as unchecked.
        QVERIFY(!box.itemCheckState(4));
    }

    void userClickInMultiCheckMode()
    {
        Fixture f;
        QCheckboxCombobox box;
        f.setUp(box);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box, TestWait::kMs));
        // The boxes live in the popup list, so they are visible and clickable only while it is
        // open.
        box.showPopup();
        Recorder rec(&box);
        QComboboxCheckbox* check = box.checkbox(2);
        QVERIFY(check->isVisible());
        QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(check->isChecked());
        // The state changes first and the click is reported after it, so a click handler already
        // sees the new state.
        QCOMPARE(rec.events, QStringList({ "state 2 2", "click 2" }));
        QCOMPARE(box.drawText(), QString("English"));
        // The popup stays open while boxes are clicked.
        QVERIFY(box.view()->isVisible());
        QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(!check->isChecked());
        QCOMPARE(box.drawText(), QString());
        box.hidePopup();
    }

    void singleChoiceMode()
    {
        Fixture f;
        QCheckboxCombobox box;
        f.setUp(box);
        // Item 0 is checked while item 2 is current, a mix that single-choice mode does not allow.
        // Switching modes has to settle it: 0 is cleared, then 2 is checked. The current index
        // itself does not change, so no such event is recorded.
        box.setCheckState(0, true);
        box.setCurrentIndex(2);
        Recorder rec(&box);
        box.setCheckMode(false);
        QVERIFY(!box.isMultiCheck());
        QCOMPARE(rec.events, QStringList({ "state 0 0", "state 2 2" }));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(box.itemCheckState(i), i == 2);
        QCOMPARE(box.drawText(), QString("English"));
        QVERIFY(box.checkbox(0)->ignoreClick());
        // Changing the current item moves the check.
        rec.events.clear();
        box.setCurrentIndex(3);
        // The old item is cleared before the new one is checked, so two items are never checked at
        // once.
        QCOMPARE(rec.events, QStringList({ "state 2 0", "state 3 2", "current 3" }));
        QCOMPARE(box.drawText(), QString("French"));
    }

    void pressOnABoxInSingleChoiceMode()
    {
        Fixture f;
        QCheckboxCombobox box;
        f.setUp(box);
        box.setCheckMode(false);
        // Moves the check to item 1 before the Recorder exists, which is why the first recorded
        // event below is item 1 being cleared.
        box.setCurrentIndex(1);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box, TestWait::kMs));
        box.showPopup();
        Recorder rec(&box);
        QComboboxCheckbox* check = box.checkbox(3);
        QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // The press does not toggle the box: the item becomes current and the rule checks it.
        QCOMPARE(box.currentIndex(), 3);
        QCOMPARE(rec.events, QStringList({ "state 1 0", "state 3 2", "current 3" }));
        // The popup may close only after control returns to the event loop, so this waits instead
        // of checking once.
        QTRY_VERIFY_WITH_TIMEOUT(!box.view()->isVisible(), TestWait::kMs);
        QCOMPARE(box.drawText(), QString("French"));
        // A press on the current item's box only closes the popup.
        box.showPopup();
        rec.events.clear();
        QTest::mouseClick(box.checkbox(3), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QVERIFY(rec.events.isEmpty());
        QVERIFY(box.itemCheckState(3));
        QTRY_VERIFY_WITH_TIMEOUT(!box.view()->isVisible(), TestWait::kMs);
    }

    void backToMultiCheckMode()
    {
        Fixture f;
        QCheckboxCombobox box;
        f.setUp(box);
        box.setCheckMode(false);
        box.setCheckMode(true);
        QVERIFY(!box.checkbox(0)->ignoreClick());
        // Adding items to the empty box made item 0 current, and single-choice mode checked it.
        // That check survives the switch back, so the text is not empty.
        QCOMPARE(box.drawText(), QString("No Audio"));
    }

    void removeItemShiftsTheBoxes()
    {
        Fixture f;
        QCheckboxCombobox box;
        box.setBackgroundImage(f.skin);
        box.setCheckImage(f.on, f.off);
        box.addItems({ "a", "b", "c" });
        box.setCheckState(2, true);
        QComboboxCheckbox* third = box.checkbox(2);
        box.removeItem(1);
        QCOMPARE(box.count(), 2);
        QCOMPARE(box.checkboxCount(), 2);
        // The same widget moves from index 2 to 1 and keeps its check; it is not rebuilt.
        QCOMPARE(box.checkbox(1), third);
        QVERIFY(box.itemCheckState(1));
        QCOMPARE(box.drawText(), QString("c"));
        box.deleteAllItem();
        QCOMPARE(box.count(), 0);
        QCOMPARE(box.checkboxCount(), 0);
        QCOMPARE(box.drawText(), QString());
    }

    void boxesCanBeHidden()
    {
        Fixture f;
        QCheckboxCombobox box;
        f.setUp(box);
        box.show();
        box.showPopup();
        // isVisible() needs each ancestor to be shown as well, so the popup has to be open for
        // either check to mean anything.
        QVERIFY(box.checkbox(0)->isVisible());
        box.setItemCheckboxable(false);
        QVERIFY(!box.checkbox(0)->isVisible());
        box.hidePopup();
    }

    void withoutSkinThereAreNoBoxes()
    {
        Fixture f;
        QCheckboxCombobox box;
        box.setCheckImage(f.on, f.off);
        box.addItems({ "a", "b" });
        // Items are added but get no boxes without a background image. The calls below must then
        // do nothing and leave every item unchecked.
        QCOMPARE(box.checkboxCount(), 0);
        QVERIFY(!box.itemCheckState(0));
        box.setCheckState(0, true);
        box.setCheckAll(true);
        QCOMPARE(box.getSelectItemText(), QString());
    }

    void missingCheckImageKeepsTheOldOnes()
    {
        Fixture f;
        QCheckboxCombobox box;
        QVERIFY(box.setCheckImage(f.on, f.off));
        // One unreadable file rejects the pair, although the other exists. The images from the
        // first call stay in use, which the custom-drawn box below shows.
        QVERIFY(!box.setCheckImage(f.dir.filePath("missing.png"), f.off));
        box.setBackgroundImage(f.skin);
        box.addItem("a");
        QVERIFY(box.checkbox(0)->isCustomDraw());
    }
};

// Runs the slots under a QApplication, which widgets need. The moc include has to come after the
// class, because the generated code uses its definition.
QTEST_MAIN(tst_QCheckboxCombobox)
#include "tst_QCheckboxCombobox.moc"
