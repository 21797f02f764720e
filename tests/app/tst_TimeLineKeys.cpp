// The Simple Mode time line by the keyboard, in the real main window: a source imported through the real
// import, three segments [0, 2], [3, 5] and [6, 8] s on the time line. The time line is one Tab stop after
// the list's header, marked on its selected segment; Left, Right, Home and End select a segment as a click
// on it does, which each case checks against the click itself: the time line's announcement, the row the
// Edit button opens, the cut bar's segment and times, where the player stands, and the ranges the segment
// list holds. Keys come through the X server to the window the window manager focused (a real manager runs),
// after the focus came by Tab or a click.

#include "FocusMark.h"
#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "QCustomTimeEdit.h"
#include "QSimpleTimeLine.h"
#include "QTimeContainer.h"
#include "QTimeItem.h"
#include "QVideoConvertItem.h"
#include "QVideoCutDlg.h"
#include "QVideoCutManageDlg.h"
#include "QVideoPlayDlg.h"
#include "TabChain.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "XDesktop.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QApplication>
#include <QCursor>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>

using namespace MainWindowTestSupport;

namespace {

constexpr uint64_t kSecond = 1000000;

YwVideoConvertManager* items()
{
    return YwVideoConvertManager::getConvertManagerObject(nullptr);
}

bool nearAccent(QRgb pixel)
{
    const QColor accent = FocusMark::color();
    const QColor c = QColor::fromRgba(pixel);
    return qAbs(c.red() - accent.red()) <= 40 && qAbs(c.green() - accent.green()) <= 40
        && qAbs(c.blue() - accent.blue()) <= 40;
}

// Pixels of the mark's colour in area that the other picture does not have there.
int accentGained(const QImage& with, const QImage& without, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (nearAccent(with.pixel(x, y)) && !nearAccent(without.pixel(x, y)))
                ++count;
        }
    }
    return count;
}

// What selecting a segment leaves behind, wherever it lands.
struct Landed
{
    int lineIndex = -1;
    int rowIndex = -1;
    YwVideoConvertItem* barItem = nullptr;
    uint64_t barStart = 0;
    uint64_t barEnd = 0;
    uint64_t played = 0;
    QList<QPair<uint64_t, uint64_t>> ranges;
    // The time line's announcements: index and which end to show, one entry each.
    QList<QPair<int, bool>> announced;

    bool operator==(const Landed& o) const
    {
        return lineIndex == o.lineIndex && rowIndex == o.rowIndex && barItem == o.barItem
            && barStart == o.barStart && barEnd == o.barEnd && played == o.played && ranges == o.ranges
            && announced == o.announced;
    }

    QString text() const
    {
        QStringList r;
        for (const auto& range : ranges)
            r << QString("%1-%2").arg(range.first).arg(range.second);
        QStringList a;
        for (const auto& one : announced)
            a << QString("%1/%2").arg(one.first).arg(one.second);
        return QString("line %1, row %2, bar %3 %4-%5, played %6, ranges %7, announced [%8]")
            .arg(lineIndex)
            .arg(rowIndex)
            .arg(barItem ? barItem->segmentIndex() : -1)
            .arg(barStart)
            .arg(barEnd)
            .arg(played)
            .arg(r.join(' '))
            .arg(a.join(' '));
    }
};

} // namespace

class tst_TimeLineKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> m_window;

    QVideoCutManageDlg* list() const { return m_window->m_videoItemDlg; }
    QVideoCutDlg* bar() const { return m_window->m_videoCutToolbar; }
    QVideoPlayDlg* player() const { return m_window->m_videoPlayDlg; }
    QSimpleTimeLine* timeLine() const { return list()->timeLine(); }
    QTimeContainer* band() const { return timeLine()->findChild<QTimeContainer*>(); }
    QList<QTimeItem*> segments() const
    {
        QList<QTimeItem*> out = band()->findChildren<QTimeItem*>();
        std::sort(out.begin(), out.end(), [](QTimeItem* a, QTimeItem* b) { return a->x() < b->x(); });
        return out;
    }

    // The time line's selected segment, by the place it shows; -1 for none.
    int current() const
    {
        const TimeItemInfo shown = timeLine()->getCurrentTimeItemInfo();
        const QList<QTimeItem*> all = segments();
        for (int i = 0; i < all.size(); ++i) {
            if (all.at(i)->getItemInfo().start == shown.start && all.at(i)->getItemInfo().end == shown.end)
                return i;
        }
        return -1;
    }

    void press(Qt::Key key) { TabChain::press(m_window.get(), key); }

    // A click on segment i through the window, the pointer put there first, as a user's hand does.
    void click(int i)
    {
        QTimeItem* item = segments().value(i);
        QVERIFY(item);
        const QPoint centre = item->rect().center();
        QCursor::setPos(item->mapToGlobal(centre));
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, item->mapTo(m_window.get(), centre));
        QCoreApplication::processEvents();
    }

    // Segment i selected by a click that changes the selection, so that the player stands at its start.
    void selectByClicks(int i)
    {
        STEP(click(i == 0 ? 1 : 0));
        STEP(click(i));
        STEP(settled());
        QCOMPARE(current(), i);
    }

    // The player stands still where the last selection sent it.
    void settled()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!player()->isSeeking(), TestWait::kMs);
        const int now = current();
        QVERIFY(now >= 0);
        QTRY_COMPARE_WITH_TIMEOUT(
            quint64(player()->playTime()), quint64(items()->GetItem(now)->trimStart()), TestWait::kMs);
    }

    Landed landed(const QSignalSpy& spy) const
    {
        Landed out;
        out.lineIndex = current();
        out.rowIndex = list()->rows().indexOf(list()->getSelectItem());
        out.barItem = bar()->getItemInfo();
        out.barStart = bar()->findChild<QCustomTimeEdit*>("m_startTimeEdit")->getCurrentTime();
        out.barEnd = bar()->findChild<QCustomTimeEdit*>("m_endTimeEdit")->getCurrentTime();
        out.played = player()->playTime();
        for (int i = 0; i < items()->GetItemCount(); ++i)
            out.ranges.append({ items()->GetItem(i)->trimStart(), items()->GetItem(i)->trimEnd() });
        for (const QList<QVariant>& args : spy)
            out.announced.append({ args.at(1).toInt(), args.at(2).toBool() });
        return out;
    }

    // The segments that show the focus mark: pixels of its colour inside a segment that go when the focus
    // leaves the time line (by Tab) and come back with it (by Shift+Tab).
    QList<int> marked()
    {
        QList<int> out;
        if (!timeLine()->hasFocus())
            return out;
        const QImage with = band()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        press(Qt::Key_Tab);
        if (timeLine()->hasFocus())
            return { -1 };
        const QImage without = band()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        press(Qt::Key_Backtab);
        if (!timeLine()->hasFocus())
            return { -1 };
        const QRect whole = with.rect();
        const QList<QTimeItem*> all = segments();
        for (int i = 0; i < all.size(); ++i) {
            const QRect area = all.at(i)->geometry() & whole;
            if (area.isValid() && accentGained(with, without, area) >= 6)
                out << i;
        }
        return out;
    }

private slots:
    void init()
    {
        m_window = simpleModeWindow(TestEnv::fixture("h264_aac.mp4"));
        QVERIFY(m_window);
        player()->OnBtnPause();
        QTRY_VERIFY_WITH_TIMEOUT(!player()->isPlaying(), TestWait::kMs);
        // The window manager hands a new window the keys, as on a user's desktop.
        QVERIFY(XDesktop::current()->waitForKeys(m_window.get()));
    }

    void cleanup()
    {
        m_window.reset();
        items()->ClearItems();
    }

    // Tab reaches the time line once, right after the list's header as the window reads, and it shows
    // the mark on its selected segment; no part of it is a stop of its own.
    void oneMarkedStop()
    {
        const QList<TabChain::Stop> stops = TabChain::walk(m_window.get());
        QVERIFY2(TabChain::unmarked(stops).isEmpty(), qPrintable("no mark on " + TabChain::unmarked(stops)));
        QStringList names;
        int at = -1;
        for (int i = 0; i < stops.size(); ++i) {
            names << TabChain::nameOf(stops.at(i).widget);
            QWidget* stop = stops.at(i).widget;
            if (stop == timeLine()) {
                QCOMPARE(at, -1);
                at = i;
            }
            QVERIFY2(stop == timeLine() || !timeLine()->isAncestorOf(stop), qPrintable(names.last()));
        }
        QVERIFY2(at >= 0, qPrintable("Tab never reaches the time line: " + names.join(", ")));
        QCOMPARE(TabChain::nameOf(stops.at((at + stops.size() - 1) % stops.size()).widget),
            QStringLiteral("m_btnHideList"));
        QVERIFY(TabChain::tabTo(timeLine()));
        QCOMPARE(marked(), QList<int> { 2 });
    }

    // A key on the focused time line selects as a click on the segment it goes to does; at an end, it
    // stays, as a click on the selected segment does.
    void keysSelectAsAClickDoes_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("Right") << 0 << int(Qt::Key_Right) << 1;
        QTest::newRow("Left") << 2 << int(Qt::Key_Left) << 1;
        QTest::newRow("Home") << 2 << int(Qt::Key_Home) << 0;
        QTest::newRow("End") << 0 << int(Qt::Key_End) << 2;
        QTest::newRow("Right at the last") << 2 << int(Qt::Key_Right) << 2;
        QTest::newRow("Left at the first") << 0 << int(Qt::Key_Left) << 0;
    }

    void keysSelectAsAClickDoes()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        // A click gives the time line the focus and selects.
        STEP(selectByClicks(from));
        QVERIFY(timeLine()->hasFocus());

        QSignalSpy byKeySpy(timeLine(), &QSimpleTimeLine::emitTimeItemInfoChange);
        press(Qt::Key(key));
        STEP(settled());
        const Landed byKey = landed(byKeySpy);
        QVERIFY(timeLine()->hasFocus());
        QCOMPARE(marked(), QList<int> { to });

        // The same selection by a click.
        STEP(selectByClicks(from));
        QSignalSpy byClickSpy(timeLine(), &QSimpleTimeLine::emitTimeItemInfoChange);
        STEP(click(to));
        STEP(settled());
        const Landed byClick = landed(byClickSpy);

        QVERIFY2(byKey == byClick, qPrintable("by key: " + byKey.text() + "\nby click: " + byClick.text()));
        QCOMPARE(byKey.lineIndex, to);
        QCOMPARE(byKey.rowIndex, to);
        QCOMPARE(byKey.barItem, items()->GetItem(to));
        QCOMPARE(quint64(byKey.barStart), quint64(3 * to * kSecond));
        QCOMPARE(quint64(byKey.barEnd), quint64((3 * to + 2) * kSecond));
        QCOMPARE(quint64(byKey.played), quint64(3 * to * kSecond));
        QCOMPARE(byKey.announced.size(), to == from ? 0 : 1);
        // No segment moved.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(byKey.ranges.at(i), qMakePair(3 * i * kSecond, (3 * i + 2) * kSecond));
    }

    // Keys walk the segments one by one, by Tab's focus alone, and the mark goes along.
    void arrowsWalkTheSegments()
    {
        QVERIFY(TabChain::tabTo(timeLine()));
        press(Qt::Key_Home);
        STEP(settled());
        QCOMPARE(list()->getSelectItem(), list()->rows().at(0));
        QCOMPARE(marked(), QList<int> { 0 });
        for (int i = 1; i < 3; ++i) {
            press(Qt::Key_Right);
            STEP(settled());
            QCOMPARE(list()->getSelectItem(), list()->rows().at(i));
            QCOMPARE(bar()->getItemInfo(), items()->GetItem(i));
            QCOMPARE(marked(), QList<int> { i });
        }
    }

    // The time line is a stop only while it holds segments. Delete, by Space, takes them one by one; the
    // time line stays a stop with its mark on the segment left selected, and once the last has gone, the
    // list shown again has a time line that neither Tab nor a click gives the focus.
    void noSegmentsNoStop()
    {
        QWidget* remove = list()->findChild<QWidget*>("m_btnDelete");
        QVERIFY(remove && remove->isVisible());
        for (int left = 2; left >= 1; --left) {
            QVERIFY(TabChain::tabTo(remove));
            press(Qt::Key_Space);
            QTRY_COMPARE_WITH_TIMEOUT(timeLine()->count(), left, TestWait::kMs);
            QVERIFY(TabChain::tabTo(timeLine()));
            QCOMPARE(marked(), QList<int> { current() });
        }
        QVERIFY(TabChain::tabTo(remove));
        press(Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(timeLine()->count(), 0, TestWait::kMs);
        QCOMPARE(items()->GetItemCount(), 0);
        // The list closed with its last segment; it opens again on the empty time line.
        QWidget* show = list()->findChild<QWidget*>("m_btnShowList");
        QTRY_VERIFY_WITH_TIMEOUT(show->isVisible(), TestWait::kMs);
        QVERIFY(TabChain::tabTo(show));
        press(Qt::Key_Space);
        QVERIFY(list()->isStyleLine());
        QTRY_VERIFY_WITH_TIMEOUT(timeLine()->isVisible(), TestWait::kMs);

        const QList<TabChain::Stop> stops = TabChain::walk(m_window.get());
        QVERIFY(!stops.isEmpty());
        QVERIFY2(TabChain::unmarked(stops).isEmpty(), qPrintable("no mark on " + TabChain::unmarked(stops)));
        QVERIFY(!TabChain::reaches(stops, timeLine()));
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {},
            timeLine()->mapTo(m_window.get(), timeLine()->rect().center()));
        QVERIFY(!timeLine()->hasFocus());
    }
};

XDESKTOP_TEST_MAIN(tst_TimeLineKeys)
#include "tst_TimeLineKeys.moc"
