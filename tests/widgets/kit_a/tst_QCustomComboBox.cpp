// The image-drawn widget and the combo box: signal orders, item bookkeeping, the popup below the combo
// and the width of its entries, and the combo's keys and wheel.

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/QTest>

#include "KitATestSupport.h"
#include "QCustomComboBox.h"
#include "QCustomImageWidget.h"
#include "WheelNotches.h"

using namespace KitATest;

namespace {

// Reads the entry width back from the popup's style sheet, or gives -1 if no rule matches. The
// last match counts because a later rule overrides an equal earlier one. The pattern needs the
// exact text, without spaces and with no unit after the width: "QMenu:item{height:20px;width:92;}"
// gives 92.
int lastItemWidth(const QMenu* menu)
{
    int width = -1;
    auto it = QRegularExpression(QStringLiteral("QMenu:item\\{height:(\\d+)px;width:(\\d+);\\}"))
                  .globalMatch(menu->styleSheet());
    while (it.hasNext())
        width = it.next().captured(2).toInt();
    return width;
}

// A window that records the keys its controls left to it (a modifier's own press aside).
class KeyHost : public QWidget
{
public:
    // Key names in order of arrival, written as QKeySequence writes them, for example "Ctrl+Down".
    QStringList passed;

protected:
    // Qt offers a key that the focused control ignores to its parent, so what arrives here is what
    // the combo declined. The base class is not called, so the event ends here.
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        // QTest sends a modifier as a key press of its own before the main key. Without this
        // filter "Ctrl+Down" would leave two entries. The keypad flag is dropped as well, since
        // some platforms set it on arrow keys.
        if (key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Shift && key != Qt::Key_Meta)
            passed << QKeySequence(key | int(event->modifiers() & ~Qt::KeypadModifier)).toString();
    }
};

} // namespace

// The tests drive the combo by real input where they can and compare the recorded signals as text,
// such as "changed 2", so that order and repeats count as well as the final index. One image
// strip, written once, serves them all.
class tst_QCustomComboBox : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of a 320 x 40 strip holding four state cells side by side. A cell is 80 x 40 and is
    // shown at half size, which is where the 40 x 20 expected further down comes from.
    QString m_strip;

    // Opens the popup with a real press and chooses an entry with a real click.
    void pick(QCustomComboBox& combo, int index)
    {
        // The popup opens only after the press has been handled, so the test has to wait for it.
        // The entry's geometry is asked for once the popup is visible and laid out.
        QTest::mouseClick(&combo, Qt::LeftButton);
        QTRY_VERIFY(combo.popup()->isVisible());
        QAction* action = combo.popup()->actions().at(index);
        QTest::mouseClick(combo.popup(), Qt::LeftButton, {}, combo.popup()->actionGeometry(action).center());
        QTRY_VERIFY(!combo.popup()->isVisible());
    }

    // The host shown and active with a line edit first, then the combo on the given item, which Tab reaches;
    // every signal of the combo is written into the list as the signal-order test writes them.
    QCustomComboBox* focusedByTab(KeyHost& host, int current, QStringList& got)
    {
        // Gives null if the strip cannot be read, the window does not become active or Tab does
        // not land on the combo, so callers check the result first. The combo belongs to the host.
        host.resize(300, 200);
        auto* before = new QLineEdit(&host);
        before->setGeometry(10, 10, 100, 24);
        auto* combo = new QCustomComboBox(&host);
        if (!combo->setImageForRect(m_strip, QRect(0, 0, 120, 24)))
            return nullptr;
        combo->move(10, 44);
        // Items and current index are set before the signals are connected, so the list does not
        // start with the signals of the set-up.
        combo->addItems({ "Apple", "Banana", "Blueberry", "Cherry", "Date" });
        combo->setCurrentIndex(current);
        connect(combo, &QCustomComboBox::currentIndexChanged, this,
            [&got](int i) { got << QStringLiteral("changed %1").arg(i); });
        connect(combo, &QCustomComboBox::activated, this,
            [&got](int i) { got << QStringLiteral("activated %1").arg(i); });
        host.show();
        host.activateWindow();
        // A widget has the keyboard focus only in an active window, so without this wait the focus
        // check at the end could fail at random.
        if (!QTest::qWaitForWindowActive(&host))
            return nullptr;
        // Tab needs a known starting point. The line edit was created just before the combo, and
        // Qt's default tab order follows creation.
        before->setFocus();
        QTest::keyClick(host.windowHandle(), Qt::Key_Tab);
        return combo->hasFocus() ? combo : nullptr;
    }

    // The signals of the items picked one after another in the popup.
    static QStringList popupPicks(const QList<int>& picks)
    {
        // A pick gives three signals: changed, activated, and changed again. Picks { 3 } become
        // "changed 3", "activated 3", "changed 3", and an empty list means that no signal at all
        // is expected.
        QStringList signalsOf;
        for (int i : picks)
            signalsOf << QStringLiteral("changed %1").arg(i) << QStringLiteral("activated %1").arg(i)
                      << QStringLiteral("changed %1").arg(i);
        return signalsOf;
    }

    // A key (as QKeySequence names it, or one typed character) or a wheel notch ("wheel+" up, "wheel-" down)
    // as a user's input arrives: keys to the window, the wheel to the widget under the pointer.
    static void input(QWidget* combo, const QString& what)
    {
        // The window must have been shown already, since a widget has no window handle before
        // that.
        QWindow* window = combo->window()->windowHandle();
        if (what.startsWith("wheel")) {
            const QPoint at(combo->width() / 2, combo->height() / 2);
            // One notch is 120 in Qt's angle units, positive for a turn away from the user.
            QWheelEvent wheel(at, combo->mapToGlobal(at), QPoint(), QPoint(0, what.endsWith('+') ? 120 : -120),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(combo, &wheel);
        } else if (what.size() == 1) {
            QTest::keyClick(window, what.at(0).toLatin1());
        } else {
            // The sequence packs key and modifiers into one number, and the masks split it again:
            // "Ctrl+Down" becomes the Down key with the Control modifier.
            const int combined = QKeySequence(what)[0];
            QTest::keyClick(window, Qt::Key(combined & ~Qt::KeyboardModifierMask),
                Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
        }
    }

private slots:
    void initTestCase() { m_strip = save(stripFixture(QSize(320, 40)), m_dir, "strip.png"); }

    // The keys and the wheel on the closed combo pick as the popup does, with its signals; the keys it does
    // not take (Enter, Escape, Ctrl+arrows) go on to the window.
    void keysPickAsThePopupDoes_data()
    {
        // A row gives the starting item, the inputs, the items picked in order and the keys that
        // must reach the window. Empty picks together with empty passed keys mean that the combo
        // takes the key and does nothing with it.
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QList<int>>("picks");
        QTest::addColumn<QStringList>("passed");
        using L = QList<int>;
        QTest::newRow("Down") << 0 << QStringList { "Down" } << L { 1 } << QStringList {};
        QTest::newRow("Down, Down, Up") << 0 << QStringList { "Down", "Down", "Up" } << L { 1, 2, 1 }
                                        << QStringList {};
        QTest::newRow("Up on the first") << 0 << QStringList { "Up" } << L {} << QStringList {};
        QTest::newRow("Down on the last") << 4 << QStringList { "Down" } << L {} << QStringList {};
        // A page key moves by a single item here: from 2 to 3, then back to 2 and 1.
        QTest::newRow("Page keys") << 2 << QStringList { "PgDown", "PgUp", "PgUp" } << L { 3, 2, 1 }
                                   << QStringList {};
        QTest::newRow("End, Home") << 2 << QStringList { "End", "Home" } << L { 4, 0 } << QStringList {};
        QTest::newRow("Home on the first") << 0 << QStringList { "Home" } << L {} << QStringList {};
        QTest::newRow("a letter") << 0 << QStringList { "c" } << L { 3 } << QStringList {};
        QTest::newRow("a capital") << 0 << QStringList { "D" } << L { 4 } << QStringList {};
        // Repeating a letter goes to the next item that begins with it and wraps round: from Apple
        // to Banana (1), Blueberry (2) and Banana (1) again.
        QTest::newRow("the letter again") << 0 << QStringList { "b", "b", "b" } << L { 1, 2, 1 } << QStringList {};
        QTest::newRow("a letter no item begins with") << 1 << QStringList { "z" } << L {} << QStringList {};
        // Turning down moves towards the end of the list: 1 to 2 to 3, then up to 2.
        QTest::newRow("wheel down, up") << 1 << QStringList { "wheel-", "wheel-", "wheel+" } << L { 2, 3, 2 }
                                        << QStringList {};
        QTest::newRow("wheel up on the first") << 0 << QStringList { "wheel+" } << L {} << QStringList {};
        QTest::newRow("Enter and Escape go on") << 2 << QStringList { "Return", "Esc" } << L {}
                                                << QStringList { "Return", "Esc" };
        QTest::newRow("Ctrl+Down goes on") << 2 << QStringList { "Ctrl+Down" } << L {}
                                           << QStringList { "Ctrl+Down" };
    }

    void keysPickAsThePopupDoes()
    {
        QFETCH(int, current);
        QFETCH(QStringList, inputs);
        QFETCH(QList<int>, picks);
        QFETCH(QStringList, passed);
        KeyHost host;
        QStringList got;
        QCustomComboBox* combo = focusedByTab(host, current, got);
        QVERIFY(combo);
        got.clear();
        for (const QString& what : inputs)
            input(combo, what);
        // Comparing the whole list also catches signals that are extra, missing or in another
        // order.
        QCOMPARE(got, popupPicks(picks));
        // With no picks the combo must still stand on its starting item.
        const int last = picks.isEmpty() ? current : picks.last();
        QCOMPARE(combo->currentIndex(), last);
        QCOMPARE(combo->getBtnText(), combo->itemText(last));
        QCOMPARE(host.passed, passed);
        QVERIFY(!combo->popup()->isVisible());
        QVERIFY(combo->hasFocus());
    }

    // Space, F4 and Alt+arrow open the list on the current item; there the arrows move, Enter picks as a
    // click on the entry does and Escape closes it, neither reaching the window; the focus stays on the combo.
    void keysOpenAndWorkTheList_data()
    {
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QStringList>("inList");
        QTest::addColumn<QList<int>>("picks");
        using L = QList<int>;
        // The test starts on item 2, so one Down leads to 3. Moving in the list gives no signals
        // of its own; only Enter picks.
        QTest::newRow("Space, Down, Enter") << "Space" << QStringList { "Down", "Return" } << L { 3 };
        QTest::newRow("Alt+Down, Up, Enter") << "Alt+Down" << QStringList { "Up", "Return" } << L { 1 };
        // Enter on the item that is already current closes the list without a signal, as a click
        // on it does.
        QTest::newRow("Alt+Up, Enter keeps the current") << "Alt+Up" << QStringList { "Return" } << L {};
        QTest::newRow("F4, Down, Down, Enter") << "F4" << QStringList { "Down", "Down", "Return" } << L { 4 };
        // Escape drops the move: the highlight went to 3, but the current item stays 2.
        QTest::newRow("Space, Down, Escape") << "Space" << QStringList { "Down", "Esc" } << L {};
    }

    void keysOpenAndWorkTheList()
    {
        QFETCH(QString, opener);
        QFETCH(QStringList, inList);
        QFETCH(QList<int>, picks);
        KeyHost host;
        QStringList got;
        QCustomComboBox* combo = focusedByTab(host, 2, got);
        QVERIFY(combo);
        got.clear();
        input(combo, opener);
        QTRY_VERIFY(combo->popup()->isVisible());
        QCOMPARE(combo->popup()->activeAction(), combo->popup()->actions().at(2));
        // With no popup offset set, the list's left edge lines up with the combo's and its top
        // lies directly under it.
        QCOMPARE(combo->popup()->geometry().topLeft(), combo->mapToGlobal(QPoint(0, combo->height())));
        // The keys still go to the combo's window. Qt passes them to the popup for as long as it
        // is open.
        for (const QString& what : inList)
            input(combo, what);
        QTRY_VERIFY(!combo->popup()->isVisible());
        QCOMPARE(got, popupPicks(picks));
        QCOMPARE(combo->currentIndex(), picks.isEmpty() ? 2 : picks.last());
        QCOMPARE(host.passed, QStringList());
        // The focus may come back a little after the popup has gone, hence the waiting form of the
        // check.
        QTRY_VERIFY(combo->hasFocus());
    }

    // A click gives the combo the focus as it opens the list, so the keys go on where the mouse was.
    void clickGivesTheFocus()
    {
        KeyHost host;
        QStringList got;
        QCustomComboBox* combo = focusedByTab(host, 0, got);
        QVERIFY(combo);
        auto* before = host.findChild<QLineEdit*>();
        // The focus is moved away first, otherwise the check after the click would hold without
        // the click doing anything.
        before->setFocus();
        QVERIFY(!combo->hasFocus());
        QTest::mouseClick(combo, Qt::LeftButton);
        QVERIFY(combo->hasFocus());
        QTRY_VERIFY(combo->popup()->isVisible());
        input(combo, "Esc");
        QTRY_VERIFY(!combo->popup()->isVisible());
        // What opening and closing the list may have recorded is dropped, so only the Down key
        // counts.
        got.clear();
        input(combo, "Down");
        QCOMPARE(got, popupPicks({ 1 }));
    }

    void signalOrders_data()
    {
        // A script is a row of steps separated by spaces, each a verb with an optional argument
        // after a colon, such as "set:2". The other columns give the signals in order and the
        // state at the end.
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("count");
        // The space at the end lets a row append further steps directly.
        const QString abc = QStringLiteral("add:a add:b add:c ");
        // The first item added to an empty combo becomes the current one and is announced; items
        // added after it are silent.
        QTest::newRow("first item") << "add:a" << QStringList { "changed 0" } << 0 << "a" << 1;
        QTest::newRow("more items") << abc << QStringList { "changed 0" } << 0 << "a" << 3;
        QTest::newRow("popup: another item")
            << abc + "pick:2" << QStringList { "changed 0", "changed 2", "activated 2", "changed 2" } << 2
            << "c" << 3;
        QTest::newRow("popup: the current item")
            << abc + "pick:0" << QStringList { "changed 0" } << 0 << "a" << 3;
        // Setting the index from code announces it even when it is already current, unlike picking
        // the current item in the popup.
        QTest::newRow("set the current index again")
            << abc + "set:0" << QStringList { "changed 0", "changed 0" } << 0 << "a" << 3;
        // Indexes outside 0 to 2 are ignored rather than moved to the nearest item, so there is no
        // second signal.
        QTest::newRow("set -1 and count")
            << abc + "set:-1 set:3 set:99999" << QStringList { "changed 0" } << 0 << "a" << 3;
        // Item c stays current but its index falls from 2 to 1. This shift is not announced, so a
        // receiver that keeps the index must ask for it again.
        QTest::newRow("delete an earlier item")
            << abc + "set:2 del:0" << QStringList { "changed 0", "changed 2" } << 1 << "c" << 2;
        // The item after the deleted one moves into its place, so the index stays 1 while the text
        // becomes "c". The signal is sent although the number is the same.
        QTest::newRow("delete the current item")
            << abc + "set:1 del:1" << QStringList { "changed 0", "changed 1", "changed 1" } << 1 << "c" << 2;
        // With nothing after the deleted item the new last one becomes current, so 2 turns into 1.
        QTest::newRow("delete the current last item")
            << abc + "set:2 del:2" << QStringList { "changed 0", "changed 2", "changed 1" } << 1 << "b" << 2;
        QTest::newRow("delete a later item") << abc + "del:1" << QStringList { "changed 0" } << 0 << "a" << 2;
        // DeleteItem treats an index past the end as the last item, whereas setCurrentIndex
        // ignores one.
        QTest::newRow("delete out of range: the last")
            << abc + "set:2 del:5" << QStringList { "changed 0", "changed 2", "changed 1" } << 1 << "b" << 2;
        // An empty combo reports -1 and has an empty caption.
        QTest::newRow("delete the only item")
            << "add:a del:0" << QStringList { "changed 0", "changed -1" } << -1 << "" << 0;
        QTest::newRow("delete on empty") << "del:0 del:-1" << QStringList {} << -1 << "" << 0;
        // Clearing is silent, and the next item counts as a first item again, so "changed 0" comes
        // twice in all.
        QTest::newRow("clear then add")
            << abc + "clear add:d" << QStringList { "changed 0", "changed 0" } << 0 << "d" << 1;
    }

    void signalOrders()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, expected);
        QFETCH(int, current);
        QFETCH(QString, caption);
        QFETCH(int, count);
        QWidget window;
        window.resize(300, 200);
        auto* combo = new QCustomComboBox(&window);
        QVERIFY(combo->setImageForRect(m_strip, QRect(0, 0, 120, 24)));
        window.show();
        QStringList got;
        // Connected before the script runs, so the signal for the first item is part of what is
        // expected.
        connect(combo, &QCustomComboBox::currentIndexChanged, this,
            [&](int i) { got << QStringLiteral("changed %1").arg(i); });
        connect(combo, &QCustomComboBox::activated, this,
            [&](int i) { got << QStringLiteral("activated %1").arg(i); });
        for (const QString& step : script.split(' ', Qt::SkipEmptyParts)) {
            // For "set:-1" the verb is "set" and the argument "-1". A step without a colon, such
            // as "clear", has an empty argument.
            const QString verb = step.section(':', 0, 0);
            const QString arg = step.section(':', 1);
            if (verb == "add")
                combo->addItem(arg);
            else if (verb == "set")
                combo->setCurrentIndex(arg.toInt());
            else if (verb == "del")
                combo->DeleteItem(arg.toInt());
            else if (verb == "pick")
                pick(*combo, arg.toInt());
            else if (verb == "clear")
                combo->clear();
        }
        QCOMPARE(got, expected);
        QCOMPARE(combo->currentIndex(), current);
        QCOMPARE(combo->getBtnText(), caption);
        QCOMPARE(combo->toolTip(), caption);
        QCOMPARE(combo->currentText(), caption);
        QCOMPARE(combo->count(), count);
        // The popup must hold one entry for each item, as picks rely on the two having the same
        // positions.
        QCOMPARE(combo->popup()->actions().size(), count);
    }

    // The wheel under the pointer steps an item a whole notch, with or without the focus, and leaves the
    // focus on the combo (as Qt's combos): the parts of a notch a fine wheel hands over add up, two notches
    // at once are two steps.
    void wheelStepsAnItemANotch_data()
    {
        QTest::addColumn<int>("eighths"); // a notch is 120, up positive
        QTest::addColumn<int>("parts");
        QTest::addColumn<int>("expected"); // from item 2 of 5
        QTest::newRow("a notch up") << 120 << 1 << 1;
        QTest::newRow("a notch up in 8 parts") << 120 << 8 << 1;
        QTest::newRow("a notch down in 8 parts") << -120 << 8 << 3;
        // Parts that do not add up to a whole notch leave the item where it is.
        QTest::newRow("half a notch") << -60 << 4 << 2;
        // -180 is one and a half notches: the whole one moves from 2 to 3, and the remaining 60
        // are too little for another step.
        QTest::newRow("three halves of a notch") << -180 << 6 << 3;
        // A single event of 240 has to move two items, from 2 to 0, so the size of the turn counts
        // and not the number of events.
        QTest::newRow("two notches at once") << 240 << 1 << 0;
    }

    void wheelStepsAnItemANotch()
    {
        QFETCH(int, eighths);
        QFETCH(int, parts);
        QFETCH(int, expected);
        QWidget window;
        auto* focused = new QLineEdit(&window);
        auto* combo = new QCustomComboBox(&window);
        QVERIFY(combo->setImageForRect(m_strip, QRect(0, 0, 120, 24)));
        combo->move(10, 40);
        combo->addItems({ "Apple", "Banana", "Blueberry", "Cherry", "Date" });
        combo->setCurrentIndex(2);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The line edit holds the focus at first, so the last check shows that the wheel itself
        // brought it to the combo.
        focused->setFocus();
        QVERIFY(!combo->hasFocus());
        WheelNotches::turnInParts(combo, eighths, parts);
        QCOMPARE(combo->currentIndex(), expected);
        QCOMPARE(combo->getBtnText(), combo->itemText(expected));
        QVERIFY(combo->hasFocus());
    }

    // A turn past the first or the last item is the page's: the area around the combo scrolls on.
    void turnPastAnEndScrollsThePage_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("notches");
        QTest::newRow("down on the last") << 4 << -1;
        QTest::newRow("up on the first") << 0 << 1;
    }

    void turnPastAnEndScrollsThePage()
    {
        QFETCH(int, current);
        QFETCH(int, notches);
        QScrollArea area;
        area.resize(200, 150);
        // Created without a parent; setWidget hands it to the scroll area, which then owns it.
        auto* page = new QWidget;
        page->resize(180, 1000);
        auto* combo = new QCustomComboBox(page);
        QVERIFY(combo->setImageForRect(m_strip, QRect(0, 0, 120, 24)));
        combo->move(10, 500);
        combo->addItems({ "Apple", "Banana", "Blueberry", "Cherry", "Date" });
        combo->setCurrentIndex(current);
        area.setWidget(page);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QScrollBar* bar = area.verticalScrollBar();
        // The bar starts in the middle so that it can move either way. At an end one of the two
        // rows could not show any scrolling.
        bar->setValue(bar->maximum() / 2);
        const int before = bar->value();
        QVERIFY(before > 0 && before < bar->maximum());
        WheelNotches::turnInParts(combo, 120 * notches, 1);
        QCOMPARE(combo->currentIndex(), current);
        // The bar's value grows as the page scrolls down, so a negative turn must raise it and a
        // positive one must lower it.
        QVERIFY2(notches < 0 ? bar->value() > before : bar->value() < before,
            qPrintable(QString("the page stands at %1, as before the turn").arg(bar->value())));
    }

    void popupOpensJustBelow()
    {
        QWidget window;
        window.setGeometry(50, 40, 300, 200);
        auto* combo = new QCustomComboBox(&window);
        QVERIFY(combo->setImageForRect(m_strip, QRect(0, 0, 120, 24)));
        combo->move(20, 30);
        combo->setPopupX(6);
        combo->addItems({ "one", "two" });
        window.show();
        QTest::mousePress(combo, Qt::LeftButton);
        QCOMPARE(combo->btnState(), 2); // pressed look at once, the popup once the press is handled
        QVERIFY(!combo->popup()->isVisible());
        QTRY_VERIFY(combo->popup()->isVisible());
        // 6 is the offset set above and 24 the height of the combo.
        QCOMPARE(combo->popup()->geometry().topLeft(), combo->mapToGlobal(QPoint(6, 24)));
        combo->popup()->hide();
    }

    void emptyComboOpensNothing()
    {
        QWidget window;
        auto* combo = new QCustomComboBox(&window);
        QVERIFY(combo->setImageForRect(m_strip, QRect(0, 0, 120, 24)));
        window.show();
        QTest::mousePress(combo, Qt::LeftButton);
        QCOMPARE(combo->btnState(), 2);
        // Opening is put off until events are handled. Without this wait the check below would
        // hold even if a popup were about to appear.
        QTest::qWait(20);
        QVERIFY(!combo->popup()->isVisible());
        QTest::mouseRelease(combo, Qt::LeftButton);
        // Having no list to open must not leave the button in its pressed state.
        QCOMPARE(combo->btnState(), 0);
    }

    void itemRecords()
    {
        QWidget window;
        auto* combo = new QCustomComboBox(&window);
        combo->addItems({ "a", "b", "c" });
        int payload = 7;
        combo->setItemDataString(1, "one");
        combo->setItemData(1, &payload);
        // Index 3 equals the count and -1 lies below the range. Both writes are dropped, and no
        // item is created for them.
        combo->setItemDataString(3, "none");
        combo->setItemData(-1, &payload);
        QCOMPARE(combo->itemDataString(1), QString("one"));
        // The combo gives back the very address it was given, so whoever sets the data has to keep
        // it alive.
        QCOMPARE(combo->itemData(1), static_cast<void*>(&payload));
        QVERIFY(combo->itemDataString(3).isNull());
        QCOMPARE(combo->itemData(3), nullptr);
        // Records move with their items.
        combo->DeleteItem(0);
        QCOMPARE(combo->itemDataString(0), QString("one"));
        QCOMPARE(combo->itemData(0), static_cast<void*>(&payload));
        // Two items are left, and an index past the end removes the last of them, which leaves
        // one.
        combo->DeleteItem(5);
        QCOMPARE(combo->count(), 1);
        QCOMPARE(combo->itemText(1), QString());
    }

    void indexTextChangesOnlyTheEntry()
    {
        QWidget window;
        auto* combo = new QCustomComboBox(&window);
        combo->addItems({ "a", "b" });
        // An item's own text and the text of its popup entry are kept apart: this call replaces
        // only the second.
        combo->setIndexText(1, "B!");
        QCOMPARE(combo->popup()->actions().at(1)->text(), QString("B!"));
        QCOMPARE(combo->itemText(1), QString("b"));
        combo->setCurrentIndex(1);
        // The caption follows the entry's text, while currentText gives the item's own. Code that
        // compares currentText with what is on screen would miss here.
        QCOMPARE(combo->getBtnText(), QString("B!"));
        QCOMPARE(combo->currentText(), QString("b"));
        combo->setEditText("typed");
        QCOMPARE(combo->getBtnText(), QString("typed"));
        // Typed text replaces the caption alone; the tool tip and the current index still belong
        // to the chosen item.
        QCOMPARE(combo->toolTip(), QString("B!"));
        QCOMPARE(combo->currentIndex(), 1);
    }

    void itemIcons()
    {
        QWidget window;
        auto* combo = new QCustomComboBox(&window);
        combo->addItems({ "a", "b" });
        // An index below the range, one equal to the count and a file that cannot be read must
        // each leave the entries without an icon.
        combo->addItemIcon(-1, m_strip);
        combo->addItemIcon(2, m_strip);
        combo->addItemIcon(1, m_dir.filePath("missing.png"));
        for (QAction* action : combo->popup()->actions())
            QVERIFY(action->icon().isNull());
        combo->addItemIcon(1, m_strip);
        QVERIFY(!combo->popup()->actions().at(1)->icon().isNull());
    }

    void entriesWiden()
    {
        QWidget window;
        auto* combo = new QCustomComboBox(&window); // 100 wide at construction: entries 92
        combo->addItem("a");
        QCOMPARE(lastItemWidth(combo->popup()), 92);
        QFont font = combo->popup()->font();
        QCOMPARE(font.family(), QString("Tahoma"));
        QCOMPARE(font.pixelSize(), 8); // eight points, drawn as eight pixels
        const QFontMetrics metrics(font);
        QString wide;
        // The text grows until it is just wider than 92, whatever font the system really supplies,
        // so the entry is certain to need more room.
        while (metrics.horizontalAdvance(wide) <= 92)
            wide += QLatin1Char('W');
        combo->addItem(wide);
        // An entry is its text's advance plus 5 pixels.
        const int widened = metrics.horizontalAdvance(wide) + 5;
        QCOMPARE(lastItemWidth(combo->popup()), widened);
        // Two letters fewer fit into the old width again. The entries must not shrink, because the
        // wider item is still in the list.
        combo->addItem(wide.left(wide.size() - 2));
        QCOMPARE(lastItemWidth(combo->popup()), widened);
        QVERIFY(
            combo->popup()->styleSheet().contains(QStringLiteral("height:%1px").arg(metrics.height() + 5)));
    }

    void fixedEntriesDoNotWiden()
    {
        QWidget window;
        auto* combo = new QCustomComboBox(&window);
        combo->setItemStyleSheet("QMenu{background:black;}");
        // A width given by hand is fixed: the 80 letters added below need more than 80 pixels and
        // still must not change the sheet.
        combo->setShowItemRect(QRect(0, 0, 80, 22));
        const QString sheet = combo->popup()->styleSheet();
        // The caller's own rules stay in front, and the rule for the entry size comes after them.
        QVERIFY(sheet.startsWith("QMenu{background:black;}"));
        QCOMPARE(lastItemWidth(combo->popup()), 80);
        combo->addItem(QString(80, QLatin1Char('W')));
        QCOMPARE(combo->popup()->styleSheet(), sheet);
    }

    void wholeImageModeKeepsTheCaptionColour()
    {
        QCustomImageWidget w;
        QVERIFY(w.setImageForRect(
            save(nineGridFixture(QSize(30, 30), 10, 10), m_dir, "grid.png"), QRect(0, 0, 90, 60)));
        w.setBtnMode(false);
        w.setTextColor(QColor(255, 255, 255));
        // Four nearly black colours, one for each state. None of them may appear in whole-image
        // mode, so the white set before has to remain.
        w.setTextColor(QColor(1, 1, 1), QColor(2, 2, 2), QColor(3, 3, 3), QColor(4, 4, 4));
        w.setBtnText(QStringLiteral("██"));
        w.setTextPixelSize(20);
        w.show();
        // Hovering and pressing would choose another state's colour in button mode, so both are
        // done before the picture is taken.
        enter(&w);
        QTest::mousePress(&w, Qt::LeftButton);
        const QImage out = render(&w);
        // The whole image is stretched by the nine-grid; the caption keeps its white.
        QVERIFY(near(out.pixelColor(45, 5), regionColour(1, 0)));
        QVERIFY(near(out.pixelColor(5, 30), regionColour(0, 1)));
        bool white = false;
        // Row 30 is the middle of the 60-pixel height and crosses the caption's full blocks.
        for (int x = 0; x < out.width() && !white; ++x)
            white = out.pixelColor(x, 30) == QColor(255, 255, 255);
        QVERIFY(white);
    }

    void buttonModeCutsByState()
    {
        QCustomImageWidget w;
        QVERIFY(w.setBtnImage(m_strip));
        QCOMPARE(w.size(), QSize(40, 20));
        w.show();
        QCOMPARE(render(&w).pixelColor(20, 10), cellColour(0));
        // The cells follow the states: 0 normal, 1 hovered, 2 pressed or checked, 3 disabled.
        enter(&w);
        QCOMPARE(w.cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(render(&w).pixelColor(20, 10), cellColour(1));
        QTest::mousePress(&w, Qt::LeftButton);
        // Leaving with the button held down keeps the pressed cell. The release then leads to the
        // normal cell and not the hovered one, since the pointer has gone.
        leave(&w);
        QCOMPARE(render(&w).pixelColor(20, 10), cellColour(2));
        QTest::mouseRelease(&w, Qt::LeftButton);
        QCOMPARE(render(&w).pixelColor(20, 10), cellColour(0));
        w.setCheckState(true);
        QCOMPARE(render(&w).pixelColor(20, 10), cellColour(2));
        // The check is taken off first, so that the disabled cell is tested by itself.
        w.setCheckState(false);
        w.setEnabled(false);
        QCOMPARE(render(&w).pixelColor(20, 10), cellColour(3));
    }

    void imageForRectFillsMissingSides()
    {
        QCustomImageWidget w;
        // A side given as 0 is taken from the cell at half size: 40 for the width here, 20 for the
        // height below.
        QVERIFY(w.setImageForRect(m_strip, QRect(0, 0, 0, 50)));
        QCOMPARE(w.size(), QSize(40, 50));
        QVERIFY(w.setImageForRect(m_strip, QRect(0, 0, 70, 0)));
        QCOMPARE(w.size(), QSize(70, 20));
        QVERIFY(!w.setImageForRect(m_dir.filePath("missing.png"), QRect(0, 0, 10, 10)));
        // A failed load keeps the size of the last good call instead of taking the 10 x 10 asked
        // for.
        QCOMPARE(w.size(), QSize(70, 20));
    }
};

QTEST_MAIN(tst_QCustomComboBox)
#include "tst_QCustomComboBox.moc"
