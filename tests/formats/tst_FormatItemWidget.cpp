/*
 * Checks the format tiles and their grid: layout, selection, hover, the settings button and the
 * painted frame, plus the strip that holds category buttons. One list reader is created up front
 * and shared. Each grid test builds its own grid, fills it with RefreshItem() and, where a
 * selection matters, picks a tile with setDefaultItem(). A grid is shown before its positions are
 * measured or it is clicked, and signal spies are attached after the set-up, so they count just
 * what the test itself triggers.
 */
#include "CategoriesBtnWgt.h"
#include "FormatItem.h"
#include "FormatItemWidget.h"
#include "QIAnyUtil.h"
#include "QImageButton.h"
#include "QPlistRead.h"
#include "QTextImageButton.h"
#include "TestEnv.h"
#include "TestWait.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest/QTest>

// The format tiles and their grid on the shipped Encoding list, driven with the mouse.
class tst_FormatItemWidget : public QObject
{
    Q_OBJECT

    QPlistRead* m_reader = nullptr;

    // Finds the button by its object name, so renaming it in the tile breaks these tests; a tile
    // without one gives null.
    static QImageButton* settingsButton(FormatItem* item)
    {
        return item->findChild<QImageButton*>("m_btnSet");
    }

    // Works from the state of each tile rather than from the grid's selectedItem(), so that the
    // two can be compared. Gives -1 when no tile is selected.
    static int selectedIndex(const FormatItemWidget& grid)
    {
        int found = -1;
        for (int i = 0; i < grid.items().size(); ++i) {
            if (grid.items().at(i)->getItemState() == FormatItemSelected) {
                if (found >= 0)
                    return -2; // two selected tiles
                found = i;
            }
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        m_reader = new QPlistRead(QIAnyUtil::getResourcePath() + "/profile/profiles_mac.plist");
        // Later tests rely on these 11 entries. When this check fails, Qt Test runs none of them,
        // so a changed list shows up once, here.
        QCOMPARE(m_reader->getCategoriesInfoList("General Video").size(), 11);
    }

    void cleanupTestCase() { delete m_reader; }

    void tilesFillFiveColumnsThenTheNextRow()
    {
        FormatItemWidget grid;
        // Five tiles of 98 px with four gaps of at least 6 px need 514 px and fit in 556; a sixth
        // would need 618.
        grid.resize(556, 400);
        grid.RefreshItem("General Video", m_reader, false);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid, TestWait::kMs));
        const QList<FormatItem*>& items = grid.items();
        QCOMPARE(items.size(), 11);
        QCOMPARE(items.at(0)->getItemName(), QString("MP4"));
        QCOMPARE(items.at(0)->size(), QSize(98, 76));
        // Row one: left to right, the same top.
        for (int i = 1; i < 5; ++i) {
            QCOMPARE(items.at(i)->y(), items.at(0)->y());
            // A lower bound rather than an exact position, so spare width may go between the
            // columns: the second tile starts at x 104 or further right.
            QVERIFY(items.at(i)->x() >= items.at(i - 1)->x() + 98 + 6);
        }
        // Tiles 6 and 7 sit under tiles 1 and 2, 8 px below them; the stacks stay at the top.
        QCOMPARE(items.at(5)->x(), items.at(0)->x());
        QCOMPARE(items.at(6)->x(), items.at(1)->x());
        // With the first tile at y 0, row two starts at 76 + 8 = 84 and row three, holding just
        // the eleventh tile, at 168.
        QCOMPARE(items.at(5)->y(), items.at(0)->y() + 76 + 8);
        QCOMPARE(items.at(10)->x(), items.at(0)->x());
        QCOMPARE(items.at(10)->y(), items.at(5)->y() + 76 + 8);
        QCOMPARE(items.at(0)->pos(), QPoint(0, 0));
        // The icon is the profile's, under the resource folder.
        QCOMPARE(items.at(0)->getIcon(), QIAnyUtil::getResourcePath() + "/image/Format/icon_mp4.png");
    }

    // One table for the tile and grid reactions. action: press <n>, right <n>, double <n>,
    // default <id>, refill <category>, empty. Every row starts with tile 1 ("4000") selected by id.
    void pressesAndSelection_data()
    {
        // "selected" is the expected tile index, or -1 for none. The next three columns count
        // emitItemPress, emitClickFormatWgt and emitDoubleClick.
        QTest::addColumn<bool>("hideSettings");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("arg");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("itemPresses");
        QTest::addColumn<int>("gridPresses");
        QTest::addColumn<int>("doubleClicks");
        QTest::addColumn<int>("tileCount");

        QTest::newRow("press a second tile") << false << "press"
                                             << "2" << 2 << 1 << 0 << 0 << 11;
        // Pressing the tile that is already selected reports nothing.
        QTest::newRow("press the selected tile") << false << "press"
                                                 << "0" << 0 << 0 << 0 << 0 << 11;
        QTest::newRow("right press") << false << "right"
                                     << "3" << 0 << 0 << 0 << 0 << 11;
        // The opening click selects the tile and reports the one press; the double click adds its
        // own signal without a second press.
        QTest::newRow("double click") << false << "double"
                                      << "4" << 4 << 1 << 0 << 1 << 11;
        // An id the grid does not hold clears the selection instead of keeping the old tile.
        QTest::newRow("unknown id") << false << "default"
                                    << "9999" << -1 << 0 << 0 << 0 << 11;
        // Selecting by id moves the selection silently: no press is reported.
        QTest::newRow("id of another tile") << false << "default"
                                            << "4007" << 7 << 0 << 0 << 0 << 11;
        // New tiles start unselected, so refilling drops the earlier choice.
        QTest::newRow("refill") << false << "refill"
                                << "Devices" << -1 << 0 << 0 << 0 << 4;
        QTest::newRow("refill, unknown category") << false << "refill"
                                                  << "Nothing" << -1 << 0 << 0 << 0 << 0;
        // The test clicks the empty area with the left and then the right button; the expected
        // count of 1 shows that the right one is ignored.
        QTest::newRow("empty area") << false << "empty"
                                    << "" << 0 << 0 << 1 << 0 << 11;
        QTest::newRow("High-Speed grid: press") << true << "press"
                                                << "1" << 1 << 1 << 0 << 0 << 11;
        QTest::newRow("High-Speed grid: selected") << true << "default"
                                                   << "4000" << 0 << 0 << 0 << 0 << 11;
    }

    void pressesAndSelection()
    {
        QFETCH(bool, hideSettings);
        QFETCH(QString, action);
        QFETCH(QString, arg);
        QFETCH(int, selected);
        QFETCH(int, itemPresses);
        QFETCH(int, gridPresses);
        QFETCH(int, doubleClicks);
        QFETCH(int, tileCount);

        FormatItemWidget grid;
        grid.resize(556, 400);
        grid.RefreshItem("General Video", m_reader, hideSettings);
        // Done before the spies exist, so the starting selection cannot add to the counts.
        grid.setDefaultItem("4000");
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid, TestWait::kMs));
        QSignalSpy press(&grid, SIGNAL(emitItemPress(QString, QString)));
        QSignalSpy empty(&grid, SIGNAL(emitClickFormatWgt()));
        QSignalSpy twice(&grid, SIGNAL(emitDoubleClick()));

        if (action == "press") {
            // The point lies near the tile's top left, away from the settings button against its
            // right edge.
            QTest::mouseClick(grid.items().at(arg.toInt()), Qt::LeftButton, {}, QPoint(20, 20));
        } else if (action == "right") {
            QTest::mouseClick(grid.items().at(arg.toInt()), Qt::RightButton, {}, QPoint(20, 20));
        } else if (action == "double") {
            FormatItem* item = grid.items().at(arg.toInt());
            // A user's double click begins with an ordinary click, so one is sent first.
            QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(20, 20));
            QTest::mouseDClick(item, Qt::LeftButton, {}, QPoint(20, 20));
        } else if (action == "default") {
            grid.setDefaultItem(arg);
        } else if (action == "refill") {
            grid.RefreshItem(arg, m_reader, hideSettings);
        } else if (action == "empty") {
            // Below the last row, right of the last column of the first row's stack.
            QWidget* content = grid.widget();
            QTest::mouseClick(
                content, Qt::LeftButton, {}, QPoint(content->width() - 5, content->height() - 5));
            QTest::mouseClick(
                content, Qt::RightButton, {}, QPoint(content->width() - 5, content->height() - 5));
        }

        QCOMPARE(grid.items().size(), tileCount);
        QCOMPARE(selectedIndex(grid), selected);
        // The grid's own record of the selection has to agree with the states of the tiles.
        QCOMPARE(grid.selectedItem() ? grid.items().indexOf(grid.selectedItem()) : -1, selected);
        QCOMPARE(press.count(), itemPresses);
        // Reading the first signal is valid only when one is expected, and the count has been
        // checked just above. The arguments are the category and the tile's id.
        if (itemPresses)
            QCOMPARE(
                press.first(), QList<QVariant>({ "General Video", grid.items().at(selected)->getItemID() }));
        QCOMPARE(empty.count(), gridPresses);
        QCOMPARE(twice.count(), doubleClicks);

        // The settings button: only on the selected tile of the Encoding grid, its top-right
        // corner 5 px inside the tile's.
        for (int i = 0; i < grid.items().size(); ++i) {
            FormatItem* item = grid.items().at(i);
            QImageButton* set = settingsButton(item);
            QVERIFY(set);
            // isVisible() is true only inside a shown window, which is why the grid is shown
            // before this.
            QCOMPARE(set->isVisible(), !hideSettings && i == selected);
            // QRect's right edge is left + width - 1, hence the extra 1: on a 98 px tile the
            // corner is at x 92, y 5.
            QCOMPARE(set->geometry().topRight(), QPoint(item->width() - 1 - 5, 5));
        }
    }

    // The enter and leave events are sent straight to the tiles, so the test needs neither a shown
    // window nor a real pointer position.
    void hoverChangesOnlyUnselectedTiles()
    {
        FormatItemWidget grid;
        grid.RefreshItem("Web Video", m_reader, false);
        grid.setDefaultItem("4200");
        FormatItem* selected = grid.items().at(0);
        FormatItem* other = grid.items().at(1);
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(other, &enter);
        QCOMPARE(other->getItemState(), FormatItemHover);
        QCoreApplication::sendEvent(other, &leave);
        QCOMPARE(other->getItemState(), FormatItemNormal);
        // Selection outranks hover: entering must not change the look, and leaving must not reset
        // the tile to normal.
        QCoreApplication::sendEvent(selected, &enter);
        QCOMPARE(selected->getItemState(), FormatItemSelected);
        QCoreApplication::sendEvent(selected, &leave);
        QCOMPARE(selected->getItemState(), FormatItemSelected);
    }

    void settingsButtonRelaysTheId()
    {
        FormatItemWidget grid;
        grid.RefreshItem("Devices", m_reader, false);
        // Makes the third tile the selected one, since the settings button is shown on the
        // selected tile alone.
        grid.setDefaultItem("4302");
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid, TestWait::kMs));
        QSignalSpy set(&grid, SIGNAL(emitClickBtnSet(QString)));
        QSignalSpy press(&grid, SIGNAL(emitItemPress(QString, QString)));
        QTest::mouseClick(settingsButton(grid.items().at(2)), Qt::LeftButton);
        QCOMPARE(set.count(), 1);
        QCOMPARE(set.first().first().toString(), QString("4302"));
        // The button takes the click for itself; the tile below must not report a press as well.
        QCOMPARE(press.count(), 0);
    }

    // The frame drawn per state: the first three frames of the strip; anything else the first.
    void frames_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("frame");
        QTest::newRow("normal") << 0 << 0;
        QTest::newRow("hover") << 1 << 1;
        QTest::newRow("selected") << 2 << 2;
        // The strip holds four frames, but state 3 falls back to the first one, as do values
        // outside the range.
        QTest::newRow("fourth never shown") << 3 << 0;
        QTest::newRow("negative") << -1 << 0;
        QTest::newRow("large") << 77 << 0;
    }

    void frames()
    {
        QFETCH(int, state);
        QFETCH(int, frame);
        const QImage strip(QIAnyUtil::getResourcePath() + "/image/Format_Dlg/format_item.png");
        QVERIFY(!strip.isNull());
        // Four frames side by side at twice the tile's size: 784 by 152 px, so each frame is 196
        // by 152.
        QCOMPARE(strip.size(), QSize(4 * 98 * 2, 76 * 2));
        // For state 2 the frame starts at x 2 * 784 / 4 = 392.
        QCOMPARE(FormatItem::frameOf(strip.width(), strip.height(), state),
            QRect(frame * strip.width() / 4, 0, strip.width() / 4, strip.height()));

        // The tile draws that frame: its centre pixel is the frame's.
        FormatItem item;
        item.setItemState(QFormatItemState(state));
        QImage shot(item.size(), QImage::Format_ARGB32_Premultiplied);
        // The image starts transparent, so a tile that paints nothing cannot match by leftover
        // pixels.
        shot.fill(Qt::transparent);
        item.render(&shot);
        const QImage cell = strip.copy(FormatItem::frameOf(strip.width(), strip.height(), state));
        // The strip is drawn at half size, so tile pixel (49, 30) corresponds to (98, 60) in the
        // frame.
        QCOMPARE(shot.pixel(item.width() / 2, 30), cell.pixel(cell.width() / 2, 60));
    }

    // Buttons added one after another must stand left to right on one line, in the order of the
    // AddBtnItem() calls.
    void stripTakesButtonsInOrder()
    {
        CategoriesBtnWgt strip;
        strip.resize(556, 25);
        auto* a = new QTextImageButton(&strip);
        auto* b = new QTextImageButton(&strip);
        // At 90 px each, the two buttons use 180 of the strip's 556 px, which leaves room for the
        // spacer.
        a->setFixedSize(90, 25);
        b->setFixedSize(90, 25);
        strip.AddBtnItem(a);
        strip.AddBtnItem(b);
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip, TestWait::kMs));
        // The buttons sit in a nested row, so the outer layout's count does not grow with them.
        QCOMPARE(strip.layout()->count(), 2); // the row and the spacer
        QVERIFY(a->x() < b->x());
        QCOMPARE(a->y(), b->y());
    }
};

// Real widgets are shown and clicked here, so the test needs a full QApplication.
QTEST_MAIN(tst_FormatItemWidget)
#include "tst_FormatItemWidget.moc"
