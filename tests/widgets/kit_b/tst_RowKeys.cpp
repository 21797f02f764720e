// A row of tabs and a set of pictures taken by the keys as Qt's tab bars and item views take them: one Tab
// stop each, the mark on the chosen tab or the cursor's tile, the arrows moving, hidden and disabled tabs
// passed over, Space taking a tile, and the window's Ctrl+Tab roads switching tabs from anywhere.

#include "ChoiceKeys.h"
#include "FocusMark.h"
#include "QYWBaseButton.h"
#include "TabRowKeys.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest/QTest>

#include <climits>

namespace {

void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(w->window()->windowHandle(), key, modifiers);
}

// A window with a line edit, a row of four checkable tabs (one chosen at a time) and a button.
struct TabWindow
{
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    QWidget* row = new QWidget(&window);
    QList<QAbstractButton*> tabs;
    QAbstractButton* chosen = nullptr;
    QYWBaseButton* after = new QYWBaseButton(&window);
    TabRowKeys* keys = nullptr;

    TabWindow()
    {
        auto* line = new QHBoxLayout(row);
        for (int i = 0; i < 4; ++i) {
            auto* tab = new QYWBaseButton(row);
            tab->setText(QString::number(i));
            tab->setCheckable(true);
            QObject::connect(tab, &QAbstractButton::clicked, [this, tab] {
                if (chosen)
                    chosen->setChecked(false);
                chosen = tab;
                tab->setChecked(true);
            });
            line->addWidget(tab);
            tabs << tab;
        }
        tabs.first()->click();
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(row);
        layout->addWidget(after);
        keys = new TabRowKeys(
            row, [this] { return tabs; }, [this] { return chosen; });
        keys->switchFromWindow();
        window.show();
        window.activateWindow();
    }
    int chosenIndex() const { return tabs.indexOf(chosen); }
};

} // namespace

class tst_RowKeys : public QObject
{
    Q_OBJECT

private slots:
    void tabTargets_data()
    {
        QTest::addColumn<QVector<bool>>("choosable");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("target");
        const QVector<bool> all(4, true);
        const QVector<bool> gaps { true, false, true, false };
        QTest::newRow("next") << all << 1 << 1 << false << 2;
        QTest::newRow("previous") << all << 1 << -1 << false << 0;
        QTest::newRow("at the last, no wrap: stays") << all << 3 << 1 << false << 3;
        QTest::newRow("at the first, no wrap: stays") << all << 0 << -1 << false << 0;
        QTest::newRow("round the end") << all << 3 << 1 << true << 0;
        QTest::newRow("round the start") << all << 0 << -1 << true << 3;
        QTest::newRow("over a tab that cannot be chosen") << gaps << 0 << 1 << false << 2;
        QTest::newRow("past the last that can be chosen, no wrap") << gaps << 2 << 1 << false << 2;
        QTest::newRow("past the last that can be chosen, wrap") << gaps << 2 << 1 << true << 0;
        QTest::newRow("first") << gaps << 2 << INT_MIN << false << 0;
        QTest::newRow("last") << QVector<bool> { true, true, true, false } << 0 << INT_MAX << false << 2;
        QTest::newRow("none chosen, forwards: the first") << gaps << -1 << 1 << false << 0;
        QTest::newRow("none chosen, backwards: the last") << gaps << -1 << -1 << false << 2;
        QTest::newRow("none can be chosen") << QVector<bool>(3, false) << 0 << 1 << true << -1;
        QTest::newRow("no tabs") << QVector<bool>() << -1 << 1 << true << -1;
    }

    void tabTargets()
    {
        QFETCH(QVector<bool>, choosable);
        QFETCH(int, current);
        QFETCH(int, steps);
        QFETCH(bool, wrap);
        QFETCH(int, target);
        QCOMPARE(TabRowKeys::target(choosable, current, steps, wrap), target);
    }

    // The row is one stop between the edit and the button, marked on its chosen tab; the arrows choose as a
    // click does, passing over a hidden and a disabled tab.
    void rowIsOneStopAndArrowsChoose()
    {
        TabWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.edit->setFocus();
        w.tabs.at(1)->hide();
        w.tabs.at(2)->setEnabled(false);
        press(&w.window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.row);
        QVERIFY(FocusMark::shown(w.tabs.at(0)));
        QVERIFY(!FocusMark::shown(w.tabs.at(3)));
        press(&w.window, Qt::Key_Right);
        QCOMPARE(w.chosenIndex(), 3);
        QVERIFY(FocusMark::shown(w.tabs.at(3)));
        QVERIFY(!FocusMark::shown(w.tabs.at(0)));
        press(&w.window, Qt::Key_Right);
        QCOMPARE(w.chosenIndex(), 3);
        press(&w.window, Qt::Key_Home);
        QCOMPARE(w.chosenIndex(), 0);
        press(&w.window, Qt::Key_End);
        QCOMPARE(w.chosenIndex(), 3);
        press(&w.window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.after);
        QVERIFY(!FocusMark::shown(w.tabs.at(3)));
        press(&w.window, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), w.row);
    }

    // A click chooses its tab and leaves the focus, as on Qt's tab bars: no mark under the pointer.
    void clickChoosesWithoutTheFocus()
    {
        TabWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.edit->setFocus();
        QTest::mouseClick(w.tabs.at(2), Qt::LeftButton);
        QCOMPARE(w.chosenIndex(), 2);
        QCOMPARE(QApplication::focusWidget(), w.edit);
        QVERIFY(!FocusMark::shown(w.tabs.at(2)));
    }

    // Ctrl+Tab and its kin switch tabs round the ends from a control outside the row, and a hidden row
    // does not take them.
    void windowKeysSwitchTabs()
    {
        TabWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.edit->setFocus();
        press(&w.window, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.chosenIndex(), 1);
        press(&w.window, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(w.chosenIndex(), 2);
        press(&w.window, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(w.chosenIndex(), 1);
        press(&w.window, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.chosenIndex(), 0);
        press(&w.window, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.chosenIndex(), 3);
        QCOMPARE(QApplication::focusWidget(), w.edit);
        w.row->hide();
        press(&w.window, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.chosenIndex(), 3);
    }

    void choiceMoves_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("right") << 7 << 5 << 1 << int(Qt::Key_Right) << 2;
        QTest::newRow("right, into the next row") << 7 << 5 << 4 << int(Qt::Key_Right) << 5;
        QTest::newRow("right at the last") << 7 << 5 << 6 << int(Qt::Key_Right) << -1;
        QTest::newRow("left at the first") << 7 << 5 << 0 << int(Qt::Key_Left) << -1;
        QTest::newRow("down") << 12 << 5 << 1 << int(Qt::Key_Down) << 6;
        QTest::newRow("down onto a shorter last row") << 7 << 5 << 4 << int(Qt::Key_Down) << 6;
        QTest::newRow("down in the last row") << 7 << 5 << 5 << int(Qt::Key_Down) << -1;
        QTest::newRow("up") << 7 << 5 << 6 << int(Qt::Key_Up) << 1;
        QTest::newRow("up in the first row") << 7 << 5 << 3 << int(Qt::Key_Up) << -1;
        QTest::newRow("down in one row") << 7 << 0 << 3 << int(Qt::Key_Down) << -1;
        QTest::newRow("home") << 7 << 0 << 3 << int(Qt::Key_Home) << 0;
        QTest::newRow("end") << 7 << 0 << 3 << int(Qt::Key_End) << 6;
        QTest::newRow("no cursor yet: the first") << 7 << 0 << -1 << int(Qt::Key_Right) << 0;
        QTest::newRow("another key") << 7 << 0 << 3 << int(Qt::Key_A) << -1;
        QTest::newRow("empty") << 0 << 5 << -1 << int(Qt::Key_Right) << -1;
    }

    void choiceMoves()
    {
        QFETCH(int, count);
        QFETCH(int, columns);
        QFETCH(int, cursor);
        QFETCH(int, key);
        QFETCH(int, to);
        QCOMPARE(ChoiceKeys::moved(count, columns, cursor, key), to);
    }

    // A strip of tiles in a scroll area: one stop, the cursor starting on the chosen tile, marked there and
    // scrolled into view as it moves; Space takes the tile, and only Space does.
    void choiceCursorAndSpace()
    {
        QWidget window;
        auto* edit = new QLineEdit(&window);
        auto* scroll = new QScrollArea(&window);
        auto* strip = new QWidget;
        auto* line = new QHBoxLayout(strip);
        QList<QWidget*> tiles;
        for (int i = 0; i < 12; ++i) {
            auto* tile = new QYWBaseButton(strip);
            tile->setFixedSize(60, 40);
            line->addWidget(tile);
            tiles << tile;
        }
        scroll->setWidget(strip);
        scroll->setFixedSize(200, 70);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(scroll);
        int chosen = 2;
        QList<int> taken;
        ChoiceKeys keys(scroll,
            { [&] { return int(tiles.size()); }, [&](int i) { return tiles.value(i); }, [&] { return chosen; },
                [&](int i) {
                    taken << i;
                    chosen = i;
                },
                0 },
            scroll);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        press(&window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), scroll);
        QCOMPARE(keys.cursor(), 2);
        QVERIFY(FocusMark::shown(tiles.at(2)));
        press(&window, Qt::Key_End);
        QCOMPARE(keys.cursor(), 11);
        QVERIFY(FocusMark::shown(tiles.at(11)));
        QVERIFY(!FocusMark::shown(tiles.at(2)));
        QVERIFY(!tiles.at(11)->visibleRegion().isEmpty());
        QVERIFY(taken.isEmpty());
        press(&window, Qt::Key_Return);
        QVERIFY(taken.isEmpty());
        press(&window, Qt::Key_Space);
        QCOMPARE(taken, QList<int> { 11 });
        press(&window, Qt::Key_Left);
        QCOMPARE(keys.cursor(), 10);
        // Gone and back: the cursor starts on the chosen tile again.
        press(&window, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), edit);
        QVERIFY(!FocusMark::shown(tiles.at(10)));
        press(&window, Qt::Key_Tab);
        QCOMPARE(keys.cursor(), 11);
        // An empty set is no stop.
        qDeleteAll(tiles);
        tiles.clear();
        chosen = -1;
        keys.tilesChanged();
        QCOMPARE(scroll->focusPolicy(), Qt::NoFocus);
    }

    // A strip filled a tile at a time: each tile gets its follower once, however many come after it, and a
    // follower holds when a tile before its own goes.
    void choiceFollowsEachTileOnce()
    {
        // Counts the objects made children of the tiles: a tile's follower is its one child here.
        struct ChildCount : QObject
        {
            int added = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                added += event->type() == QEvent::ChildAdded ? 1 : 0;
                return false;
            }
        } children;
        QWidget window;
        auto* edit = new QLineEdit(&window);
        auto* strip = new QWidget(&window);
        auto* line = new QHBoxLayout(strip);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(strip);
        QList<QWidget*> tiles;
        ChoiceKeys keys(strip,
            { [&] { return int(tiles.size()); }, [&](int i) { return tiles.value(i); }, [] { return -1; },
                [](int) {}, 0 });
        constexpr int kTiles = 40;
        for (int i = 0; i < kTiles; ++i) {
            auto* tile = new QYWBaseButton(strip);
            tile->setFixedSize(20, 20);
            tile->installEventFilter(&children);
            line->addWidget(tile);
            tiles << tile;
            keys.tilesChanged();
        }
        QCOMPARE(children.added, kTiles);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        press(&window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), strip);
        press(&window, Qt::Key_End);
        QVERIFY(FocusMark::shown(tiles.last()));
        // The first tile goes: the last is still the one marked, and no tile was followed again.
        delete tiles.takeFirst();
        keys.tilesChanged();
        press(&window, Qt::Key_End);
        QCOMPARE(keys.cursor(), kTiles - 2);
        QVERIFY(FocusMark::shown(tiles.last()));
        QVERIFY(!FocusMark::shown(tiles.at(kTiles - 3)));
        press(&window, Qt::Key_Left);
        QVERIFY(FocusMark::shown(tiles.at(kTiles - 3)));
        QVERIFY(!FocusMark::shown(tiles.last()));
        QCOMPARE(children.added, kTiles);
    }
};

QTEST_MAIN(tst_RowKeys)
#include "tst_RowKeys.moc"
