// The Free Mode row on real widgets: selection by mouse and modifiers, the thumbnail, drag to reorder
// and the drops it accepts, the segment bar and editors, and the track choices a show keeps.
#include "AttributeSetting.h"
#include "CListItemWgt.h"
#include "MouseImageWidget.h"
#include "QCustomTimeEdit.h"
#include "QDualSlider.h"
#include "QTimeEditEx.h"
#include "QVideoConvertItem.h"
#include "TestWait.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Item and trim times are in microseconds, so a 10 s source is 10 * kSecond; dividing by 1000
// gives the milliseconds that the editors' ranges are compared in.
const uint64_t kSecond = 1000000;

// The row's children by their form names.
struct RowParts
{
    // Looks up all four children at once, so a form that lost one of them stops the program here,
    // even in a test that needs only another. The pointers are borrowed from the row and must not
    // outlive it, but a temporary RowParts is fine because it owns nothing.
    explicit RowParts(const QWidget& row)
        : m_videoIconWidget(find<MouseImageWidget>(row, "m_videoIconWidget"))
        , m_startTimeEdit(find<QCustomTimeEdit>(row, "m_startTimeEdit"))
        , m_endTimeEdit(find<QCustomTimeEdit>(row, "m_endTimeEdit"))
        , m_TrimItemDSlider(find<QDualSlider>(row, "m_TrimItemDSlider"))
    {
    }

    // Matches both the class and the object name, through all levels below the row. A miss ends
    // the run with qFatal rather than returning null, which is why callers use the result
    // unchecked.
    template <class T> static T* find(const QWidget& row, const char* name)
    {
        T* child = row.findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("no child %s", name);
        return child;
    }

    MouseImageWidget* m_videoIconWidget;
    QCustomTimeEdit* m_startTimeEdit;
    QCustomTimeEdit* m_endTimeEdit;
    QDualSlider* m_TrimItemDSlider;
};

// The same list serves all tests in the process, so what one test adds stays visible to the next
// until cleanup() clears it.
YwVideoConvertManager* list()
{
    return YwVideoConvertManager::getConvertManagerObject(nullptr);
}

// An item of a 10 s source in the process-wide list, which owns it.
YwVideoConvertItem* listedItem(uint64_t start = 0, uint64_t end = 0)
{
    // Not deleted by the tests: the item goes away through ClearItems() or DeleteItemAt(). The
    // duration is set before the cut, so placeCut() already sees a 10 s source.
    auto* item = new YwVideoConvertItem;
    item->m_duration = 10 * kSecond;
    item->placeCut(start, end);
    // Passing -1 adds at the end. In a list emptied by cleanup() the first item gets index 0 and
    // the second 1; the drag texts and swap signals checked below depend on those numbers.
    const int index = list()->addConverItem(item, -1);
    item->setIndex(index);
    return item;
}

// Imitates what a dragged row carries. The text is the index of the dragged item, so "1" means the
// second one; the bytes under the row format are a dummy, since the drops tested here need the
// format to be present and not a real picture.
std::unique_ptr<QMimeData> rowMime(const QString& text)
{
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QLatin1String(QVideoConvertItem::kMimeFormat), QByteArray("pixmap"));
    mime->setText(text);
    return mime;
}

// The slider works in fractions of the source, turned into percent here: a start of 2 s in 10 s is
// 0.2 on the slider and 20 in the checks.
double barStart(const QVideoConvertItem& row)
{
    return RowParts(row).m_TrimItemDSlider->getStartValue() * 100.0;
}

double barEnd(const QVideoConvertItem& row)
{
    return RowParts(row).m_TrimItemDSlider->getEndValue() * 100.0;
}

// Minimum and maximum as milliseconds since midnight, so an editor that may go to the end of a 10
// s source gives 10000.
QPair<int, int> range(QCustomTimeEdit* editor)
{
    return { editor->minimumTime().msecsSinceStartOfDay(), editor->maximumTime().msecsSinceStartOfDay() };
}

} // namespace

// Each test gets a fresh parent window from init(), puts items into the process-wide list with
// listedItem() and shows them in rows made by addRow(). Three things are shared between tests: the
// window, the list and the output settings. init() and cleanup() bring them back to a known state,
// so a test that touches further shared settings must restore them as well.
class tst_CListItemWgt : public QObject
{
    Q_OBJECT

private:
    // Parent of the rows, which it deletes with itself. Rows with this same parent count as one
    // list when a drop is judged; see drops().
    std::unique_ptr<QWidget> m_list;

    // The full path for a row: create, place, give it its item, show. Tests that must listen
    // before the item arrives build the row by hand instead.
    QVideoConvertItem* addRow(YwVideoConvertItem* item)
    {
        auto* row = new QVideoConvertItem(m_list.get());
        // The new row is already a child when the children are counted, so the first row lies at y
        // = 50 and the second at 100. The step of 50 keeps rows 48 high from overlapping.
        row->setGeometry(0, 50 * m_list->findChildren<QVideoConvertItem*>().size(), 700, 48);
        row->setVideoItemInfo(item);
        row->show();
        return row;
    }

private slots:
    // Done once for the whole run, before the first init(), which already reads the shared object.
    void initTestCase() { AttributeSetting::createShared(); }

    void init()
    {
        // trackChoicesSurviveASwap() switches these two fields to lossless MKV, and the default
        // track choices depend on them, so they are set again before each test.
        AttributeSetting* setting = AttributeSetting::shared();
        setting->bLossless = false;
        setting->fileFormat = QStringLiteral("MP4");
        m_list.reset(new QWidget);
        m_list->resize(720, 400);
        m_list->show();
        // Tests send mouse events and grab pixels, so the window has to be on screen first. A
        // failure here makes Qt Test skip the test function.
        QVERIFY(QTest::qWaitForWindowExposed(m_list.get(), TestWait::kMs));
    }

    void cleanup()
    {
        // The rows go while their items still exist, then the list is emptied so that the next
        // test's indexes start at 0. Qt Test calls this after a failed test too.
        m_list.reset();
        list()->ClearItems();
    }

    // The before and after columns are row states as integers, 2 being selected. The signals
    // column lists letters in the order the signals must come, so "pm" demands the press report
    // ahead of the menu request.
    void pressesByModifiers_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<QString>("signals"); // p press, s shift, c control, m menu
        // Qt Test requires each value to have the type of its column, so the enum values are
        // turned into int once here.
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        const int control = Qt::ControlModifier;
        const int left = Qt::LeftButton;
        const int right = Qt::RightButton;
        const int middle = Qt::MiddleButton;
        QTest::newRow("left") << none << left << 0 << 2 << "p";
        QTest::newRow("left on the selected row reports again") << none << left << 2 << 2 << "p";
        QTest::newRow("right selects and asks for the menu") << none << right << 0 << 2 << "pm";
        QTest::newRow("right on the selected row: menu only") << none << right << 2 << 2 << "m";
        QTest::newRow("middle: nothing") << none << middle << 0 << 0 << "";
        // With shift the row only reports the click and leaves its own state alone, while with
        // control it toggles itself and then reports, as the two control left cases show.
        QTest::newRow("shift left: state kept") << shift << left << 0 << 0 << "s";
        // Modifiers matter for the left button only: a right press selects and asks for the menu
        // just as it does without shift.
        QTest::newRow("shift right") << shift << right << 1 << 2 << "pm";
        QTest::newRow("shift middle: nothing") << shift << middle << 1 << 1 << "";
        QTest::newRow("control left selects") << control << left << 0 << 2 << "c";
        QTest::newRow("control left unselects") << control << left << 2 << 0 << "c";
        QTest::newRow("control right") << control << right << 0 << 2 << "pm";
        QTest::newRow("control middle") << control << middle << 1 << 1 << "";
        // The modifiers have to be exactly shift or exactly control. Both together, or another key
        // such as alt, count as a plain press.
        QTest::newRow("shift and control: as no modifier") << (shift | control) << left << 0 << 2 << "p";
        QTest::newRow("alt: as no modifier") << int(Qt::AltModifier) << left << 1 << 2 << "p";
    }

    void pressesByModifiers()
    {
        QFETCH(int, modifiers);
        QFETCH(int, button);
        QFETCH(int, before);
        // A stack object with a parent is fine here: it is destroyed at the end of the test and
        // leaves m_list's children before cleanup() deletes the window.
        CListItemWgt row(m_list.get());
        row.resize(300, 48);
        row.show();
        row.setMouseState(CListItemWgt::QConvertMouseState(before));
        // Collects one letter for each signal in the order of arrival, so a missing, repeated or
        // misplaced signal changes the string.
        QString heard;
        connect(&row, &CListItemWgt::emitMousePress, this, [&] { heard += 'p'; });
        connect(&row, &CListItemWgt::emitMouseShiftPress, this, [&] { heard += 's'; });
        connect(&row, &CListItemWgt::emitMouseCtrlPress, this, [&] { heard += 'c'; });
        connect(&row, &CListItemWgt::emitshowTreeMenu, this, [&] { heard += 'm'; });
        QTest::mousePress(&row, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), QPoint(20, 20));
        // The state and signals are compared after the release, so a release that changed the
        // state or reported a second time would fail the case too.
        QTest::mouseRelease(&row, Qt::MouseButton(button), Qt::KeyboardModifiers(modifiers), QPoint(20, 20));
        QTEST(int(row.getMouseState()), "after");
        QTEST(heard, "signals");
    }

    void hoverAndDoubleClick()
    {
        CListItemWgt row(m_list.get());
        row.resize(300, 48);
        row.show();
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        // Enter and leave are sent directly, which keeps the result independent of where the real
        // pointer is.
        QApplication::sendEvent(&row, &enter);
        QCOMPARE(row.getMouseState(), CListItemWgt::MouseOver);
        QApplication::sendEvent(&row, &leave);
        QCOMPARE(row.getMouseState(), CListItemWgt::MouseNormal);
        // Selection outranks hover: entering a selected row must not turn it into MouseOver, and
        // leaving must not reset it to MouseNormal.
        row.setMouseState(CListItemWgt::MouseSelected);
        QApplication::sendEvent(&row, &enter);
        QApplication::sendEvent(&row, &leave);
        QCOMPARE(row.getMouseState(), CListItemWgt::MouseSelected);
        // Background by state.
        for (int state : { 0, 1, 2 }) {
            row.setMouseState(CListItemWgt::QConvertMouseState(state));
            // Renders the row and reads one pixel near the top edge, halfway across the 300 pixel
            // width, so the colour comes from painting and not merely from the stored state.
            QCOMPARE(row.grab().toImage().pixelColor(150, 2),
                CListItemWgt::backgroundColor(CListItemWgt::QConvertMouseState(state)));
        }
        QSignalSpy presses(&row, &CListItemWgt::emitMousePress);
        row.setMouseState(CListItemWgt::MouseNormal);
        // By default QWidget hands a double click on to mousePressEvent(), which would report a
        // press; a count of 0 shows that the row prevents this.
        QTest::mouseDClick(&row, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        QCOMPARE(presses.count(), 0);
    }

    void thumbnailClickSelects()
    {
        QVideoConvertItem* row = addRow(listedItem());
        QCOMPARE(row->getMouseState(), CListItemWgt::MouseNormal);
        QSignalSpy presses(row, &CListItemWgt::emitMousePress);
        MouseImageWidget* icon = RowParts(*row).m_videoIconWidget;
        QSignalSpy releases(icon, &MouseImageWidget::emitMouseRelease);
        // The icon is a child widget and receives the press itself, so the row has to be told of
        // it. The count must be exactly 1: a press that reached the row by two routes would give
        // 2.
        QTest::mousePress(icon, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(icon->mouseState(), 2);
        QCOMPARE(presses.count(), 1);
        QCOMPARE(row->getMouseState(), CListItemWgt::MouseSelected);
        QTest::mouseRelease(icon, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(icon->mouseState(), 1);
        QCOMPARE(releases.count(), 1);
    }

    void showingSelectedItemSelectsRow()
    {
        YwVideoConvertItem* item = listedItem();
        item->m_bSelected = true;
        // Built without addRow() because the spy must be connected before setVideoItemInfo(), the
        // call that is expected to emit the press.
        auto* row = new QVideoConvertItem(m_list.get());
        QSignalSpy presses(row, &CListItemWgt::emitMousePress);
        row->setVideoItemInfo(item);
        QCOMPARE(presses.count(), 1);
        QCOMPARE(row->getMouseState(), CListItemWgt::MouseSelected);
        QVERIFY(RowParts(*row).m_startTimeEdit->isEnabled());
        QVERIFY(item->m_bSelected);
        // Unselecting works in both directions: it clears the flag in the item and disables the
        // time editors that the selection had enabled.
        row->ClickSelectChange(false);
        QVERIFY(!item->m_bSelected);
        QVERIFY(!RowParts(*row).m_endTimeEdit->isEnabled());
        YwVideoConvertItem* other = listedItem();
        // The row is selected again by hand so that showing an unselected item has a state to
        // clear. That reset is silent, hence the press count stays at 1.
        row->setMouseState(CListItemWgt::MouseSelected);
        row->setVideoItemInfo(other);
        QCOMPARE(row->getMouseState(), CListItemWgt::MouseNormal);
        QCOMPARE(presses.count(), 1);
    }

    void dragStartsAtThePlatformDistance()
    {
        QVideoConvertItem* row = addRow(listedItem());
        // The distance is the platform's and the points are derived from it. With 10, near is (5,
        // 4), a sum of 9 and too short, while reach is (5, 5), a sum of 10 and just enough.
        const int distance = QApplication::startDragDistance();
        QVERIFY(distance > 1);
        const QPoint origin(300, 24);
        QTest::mousePress(row, Qt::LeftButton, Qt::NoModifier, origin);
        // Short of the distance, summed over both directions: no drag.
        const QPoint near(distance / 2, distance - distance / 2 - 1);
        // Built by hand because a drag depends on the buttons held during the move: the first
        // button argument is what caused the event, none for a move, and the second is what is
        // held down.
        QMouseEvent shortMove(QEvent::MouseMove, origin + near, row->mapToGlobal(origin + near), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(row, &shortMove);
        QCOMPARE(row->findChildren<QDrag*>().size(), 0);
        // Without the button held: no drag.
        const QPoint far(distance, distance);
        // Well past the distance in both directions, so the missing button is the only thing that
        // can hold the drag back.
        QMouseEvent hover(QEvent::MouseMove, origin + far, row->mapToGlobal(origin + far), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(row, &hover);
        QCOMPARE(row->findChildren<QDrag*>().size(), 0);
        // At the distance: the row drags, with its item's index as the text.
        const QPoint reach(distance / 2, distance - distance / 2);
        QMouseEvent move(QEvent::MouseMove, origin + reach, row->mapToGlobal(origin + reach), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(row, &move);
        // The QDrag is a child of the row and still exists right after the event returns, so its
        // data and picture can be read here.
        const QList<QDrag*> drags = row->findChildren<QDrag*>();
        QCOMPARE(drags.size(), 1);
        QVERIFY(drags.first()->mimeData()->hasFormat(QLatin1String(QVideoConvertItem::kMimeFormat)));
        QCOMPARE(drags.first()->mimeData()->text(), QStringLiteral("0"));
        QVERIFY(!drags.first()->pixmap().isNull());
    }

    void dropOnItselfSwapsWithItself()
    {
        // Listed without a row, only to move the next item to index 1. The swap of 1 with 1 can
        // then not be mistaken for default zeros.
        listedItem();
        QVideoConvertItem* row = addRow(listedItem());
        QSignalSpy swaps(row, &QVideoConvertItem::emitSwapItem);
        auto mime = rowMime("1");
        QVERIFY(row->dropFrom(mime.get(), row));
        QCOMPARE(swaps.count(), 1);
        QCOMPARE(swaps.first(), (QList<QVariant> { 1, 1 }));
    }

    void drops_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("source"); // row1, self, stranger (row of another list), widget, none
        QTest::addColumn<bool>("format");
        QTest::addColumn<bool>("swaps");
        // The accepted case. Each of the others changes one condition of it, either the text, the
        // format or the source, so a failure points at the check that broke.
        QTest::newRow("from another row of the list") << "1"
                                                      << "row1" << true << true;
        QTest::newRow("text not a number") << "one"
                                           << "row1" << true << false;
        QTest::newRow("empty text") << ""
                                    << "row1" << true << false;
        QTest::newRow("index below the list") << "-1"
                                              << "row1" << true << false;
        // The test lists three items, so 2 is the last valid index and 3 the first one past the
        // end.
        QTest::newRow("index past the list") << "3"
                                             << "row1" << true << false;
        QTest::newRow("without the row format") << "1"
                                                << "row1" << false << false;
        QTest::newRow("from a row of another list") << "1"
                                                    << "stranger" << true << false;
        QTest::newRow("from another widget") << "1"
                                             << "widget" << true << false;
        QTest::newRow("from outside the program") << "1"
                                                  << "none" << true << false;
    }

    void drops()
    {
        QFETCH(QString, text);
        QFETCH(QString, source);
        QFETCH(bool, format);
        YwVideoConvertItem* first = listedItem(kSecond, 2 * kSecond);
        YwVideoConvertItem* second = listedItem(3 * kSecond, 4 * kSecond);
        // Needs no row; it makes the list three long, which the "3" case depends on.
        listedItem();
        QVideoConvertItem* target = addRow(first);
        QVideoConvertItem* other = addRow(second);
        QWidget elsewhere;
        // Declared after its parent so that it is destroyed first; in the other order the parent
        // would delete a stack object. It shows the same item as row1, leaving the different
        // parent as the only reason to refuse it.
        QVideoConvertItem stranger(&elsewhere);
        stranger.setVideoItemInfo(second);
        QWidget plain(m_list.get());
        const QObject* from = source == "row1" ? other
            : source == "stranger"             ? static_cast<QObject*>(&stranger)
            : source == "widget"               ? static_cast<QObject*>(&plain)
                                               : nullptr;
        auto mime = format ? rowMime(text) : std::make_unique<QMimeData>();
        if (!format)
            mime->setText(text);
        QSignalSpy heard(target, &QVideoConvertItem::emitSwapItem);
        QFETCH(bool, swaps);
        // Called directly with the source as an argument, because a drop event made by hand has no
        // source widget to offer.
        QCOMPARE(target->dropFrom(mime.get(), from), swaps);
        QCOMPARE(heard.count(), swaps ? 1 : 0);
        // The dragged index comes first and the target's second: text "1" dropped on the row of
        // item 0 gives 1, 0.
        if (swaps)
            QCOMPARE(heard.first(), (QList<QVariant> { 1, 0 }));
        // A refused drop leaves the segments as they were.
        QCOMPARE(first->trimStart(), kSecond);
        // Holds after an accepted drop as well: the row only emits the swap, and exchanging the
        // items is left to whoever listens.
        QCOMPARE(target->getItemInfo(), first);
    }

    void dropEventsFromOutsideAreIgnored()
    {
        QVideoConvertItem* row = addRow(listedItem());
        QSignalSpy swaps(row, &QVideoConvertItem::emitSwapItem);
        auto mime = rowMime("0");
        // Outside a drag of this program there is no source.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(row, &enter);
        // Entering is decided by the format alone, so the same data is accepted here and refused
        // at the drop below, where the missing source counts.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(row, &drop);
        QVERIFY(!drop.isAccepted());
        QCOMPARE(swaps.count(), 0);
        QMimeData plain;
        plain.setText("0");
        // Plain text holding a valid index is already refused on entering, because it lacks the
        // row format.
        QDragEnterEvent other(QPoint(10, 10), Qt::CopyAction, &plain, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(row, &other);
        QVERIFY(!other.isAccepted());
    }

    void barStartExactEndWholeMilliseconds_data()
    {
        QTest::addColumn<uint64_t>("duration");
        QTest::addColumn<uint64_t>("start");
        QTest::addColumn<uint64_t>("end");
        QTest::addColumn<double>("startPercent");
        QTest::addColumn<double>("endPercent");
        // The start keeps its microseconds: 5000999 of 10000000 is 50.00999 percent. The end is
        // cut to 7000 ms, which gives 70.0 and not 70.00999.
        QTest::newRow("start exact, end whole ms")
            << 10 * kSecond << uint64_t(5000999) << uint64_t(7000999) << 50.00999 << 70.0;
        QTest::newRow("end 0 is the end") << 10 * kSecond << 2 * kSecond << uint64_t(0) << 20.0 << 100.0;
        QTest::newRow("duration 0") << uint64_t(0) << uint64_t(0) << uint64_t(0) << 0.0 << 100.0;
        // Both 999 and 500 microseconds are zero whole milliseconds, so no ratio can be formed
        // from them and the bar shows the full range.
        QTest::newRow("under 1 ms") << uint64_t(999) << uint64_t(0) << uint64_t(500) << 0.0 << 100.0;
    }

    void barStartExactEndWholeMilliseconds()
    {
        QFETCH(uint64_t, duration);
        QFETCH(uint64_t, start);
        QFETCH(uint64_t, end);
        YwVideoConvertItem* item = listedItem();
        // Replaces the 10 s of listedItem() before the row is made, so the row sees this duration
        // from the start.
        item->m_duration = duration;
        QVideoConvertItem* row = addRow(item);
        row->setTrimTime(start, end);
        QFETCH(double, startPercent);
        QFETCH(double, endPercent);
        // The tolerance is a thousandth of a percent, tight enough to tell 50.00999 from 50.0 and
        // 70.0 from 70.00999.
        QVERIFY2(std::abs(barStart(*row) - startPercent) < 1e-3,
            qPrintable(QString::number(barStart(*row), 'f', 6)));
        QVERIFY2(
            std::abs(barEnd(*row) - endPercent) < 1e-3, qPrintable(QString::number(barEnd(*row), 'f', 6)));
        // Only the bar rounds. The item keeps its end to the microsecond, 7000999 or 500, and an
        // end of 0 is resolved to the duration.
        QCOMPARE(item->trimEnd(), end == 0 ? duration : end);
    }

    void barKeepsPercentsOnResize()
    {
        QVideoConvertItem* row = addRow(listedItem(6 * kSecond, 7 * kSecond));
        // Narrower, wider, then back to the width addRow() gives. The handles must follow the
        // width so that 6 s and 7 s of 10 s stay at 60 and 70 percent, within half a percent.
        for (int width : { 300, 1400, 700 }) {
            row->resize(width, 48);
            QCOMPARE(RowParts(*row).m_TrimItemDSlider->height(), 7);
            QVERIFY2(std::abs(barStart(*row) - 60) < 0.5, qPrintable(QString::number(width)));
            QVERIFY2(std::abs(barEnd(*row) - 70) < 0.5, qPrintable(QString::number(width)));
        }
        QCOMPARE(RowParts(*row).m_TrimItemDSlider->y(), 35);
    }

    // Each case starts from a cut of 2 s to 8 s. The operation names the slot and its argument:
    // fractions of the source for the Value slots, microseconds for the Time slots.
    void editorRanges_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<uint64_t>("start");
        QTest::addColumn<uint64_t>("end");
        QTest::newRow("startValueChange") << "startValue 0.3" << 3 * kSecond << 8 * kSecond;
        QTest::newRow("endValueChange") << "endValue 0.7" << 2 * kSecond << 7 * kSecond;
        QTest::newRow("startTimeChange") << "startTime 4000000" << 4 * kSecond << 8 * kSecond;
        QTest::newRow("endTimeChange") << "endTime 6000000" << 2 * kSecond << 6 * kSecond;
        // The moved end stops at the other one and does not push it along, so a segment of zero
        // length, here 8 s to 8 s, is a permitted result.
        QTest::newRow("start past the end: clamped") << "startTime 9000000" << 8 * kSecond << 8 * kSecond;
        QTest::newRow("end before the start: clamped") << "endTime 1000000" << 2 * kSecond << 2 * kSecond;
        QTest::newRow("end past the source: clamped") << "endTime 20000000" << 2 * kSecond << 10 * kSecond;
        QTest::newRow("fraction past 1: the source's end") << "endValue 1.5" << 2 * kSecond << 10 * kSecond;
        // Every comparison with NaN is false, so limits alone may let it through; the cut must
        // stay at 2 s to 8 s.
        QTest::newRow("NaN: nothing") << "startValue nan" << 2 * kSecond << 8 * kSecond;
    }

    void editorRanges()
    {
        QFETCH(QString, operation);
        YwVideoConvertItem* item = listedItem(2 * kSecond, 8 * kSecond);
        QVideoConvertItem* row = addRow(item);
        const QStringList parts = operation.split(' ');
        const double value = parts.at(1) == "nan" ? double(NAN) : parts.at(1).toDouble();
        if (parts.at(0) == "startValue")
            row->startValueChange(value);
        else if (parts.at(0) == "endValue")
            row->endValueChange(value);
        else if (parts.at(0) == "startTime")
            row->startTimeChange(uint64_t(value));
        else
            row->endTimeChange(uint64_t(value));
        QTEST(item->trimStart(), "start");
        QTEST(item->trimEnd(), "end");
        const RowParts ui(*row);
        // Each editor is limited by the other end of the cut, so typing cannot cross them. After
        // "startTime 4000000" the start may range over 0 to 8000 ms and the end over 4000 to
        // 10000.
        QCOMPARE(range(ui.m_startTimeEdit), qMakePair(0, int(item->trimEnd() / 1000)));
        QCOMPARE(range(ui.m_endTimeEdit), qMakePair(int(item->trimStart() / 1000), 10000));
        QCOMPARE(ui.m_startTimeEdit->getCurrentTime(), item->trimStart());
        QCOMPARE(ui.m_endTimeEdit->getCurrentTime(), item->trimEnd());
        // Microseconds of a 10 s source divided by 1e5 are percent: 4000000 gives 40.
        QVERIFY(std::abs(barStart(*row) - item->trimStart() / 1e5) < 0.5);
        QVERIFY(std::abs(barEnd(*row) - item->trimEnd() / 1e5) < 0.5);
    }

    void trimTimeChangedReportsBothEnds()
    {
        YwVideoConvertItem* item = listedItem();
        QVideoConvertItem* row = addRow(item);
        QSignalSpy starts(row, &QVideoConvertItem::emitStartTimeChange);
        QSignalSpy ends(row, &QVideoConvertItem::emitEndTimeChange);
        // An end of 0 stands for the end of the source. The signal carries the resolved 10 s, so
        // listeners need not know that convention.
        row->trimTimeChanged(kSecond, 0);
        QCOMPARE(starts.count(), 1);
        QCOMPARE(starts.first().at(0).value<uint64_t>(), kSecond);
        QCOMPARE(ends.count(), 1);
        QCOMPARE(ends.first().at(0).value<uint64_t>(), 10 * kSecond);
    }

    void trackChoicesSurviveASwap()
    {
        // Ticks the opposite of the defaults, the second audio track and the subtitle, so that the
        // checks after addRow() pass only if the first show really reset the choices.
        auto twoTracks = [](YwVideoConvertItem* item) {
            item->m_editConfig.audioTracks = { EVAudioTrack(), EVAudioTrack() };
            item->m_editConfig.subtitleTracks = { EVSubtitleTrack() };
            item->m_editConfig.audioTracks[1].bChecked = true;
            item->m_editConfig.subtitleTracks[0].bChecked = true;
        };
        YwVideoConvertItem* a = listedItem();
        YwVideoConvertItem* b = listedItem();
        twoTracks(a);
        twoTracks(b);
        QVideoConvertItem* rowA = addRow(a);
        QVideoConvertItem* rowB = addRow(b);
        // A new row takes the output's defaults: first audio track, no subtitle.
        for (YwVideoConvertItem* item : { a, b }) {
            QVERIFY(item->m_editConfig.audioTracks[0].bChecked);
            QVERIFY(!item->m_editConfig.audioTracks[1].bChecked);
            QVERIFY(!item->m_editConfig.subtitleTracks[0].bChecked);
        }
        // The edit window chooses the second audio track and the subtitle of a.
        a->m_editConfig.audioTracks[0].bChecked = false;
        a->m_editConfig.audioTracks[1].bChecked = true;
        a->m_editConfig.subtitleTracks[0].bChecked = true;
        // Changed before the swap so that showing an item has new output settings to apply. This
        // is the risky moment for the track choices, which must not be reset along with them.
        AttributeSetting::shared()->bLossless = true;
        AttributeSetting::shared()->fileFormat = QStringLiteral("MKV");
        // The list swaps: each row shows the other's item.
        rowA->setVideoItemInfo(b);
        // The second show of a, in another row than its first. The choices must still be those of
        // the edit window: audio off and on, subtitle on.
        rowB->setVideoItemInfo(a);
        QVERIFY(!a->m_editConfig.audioTracks[0].bChecked);
        QVERIFY(a->m_editConfig.audioTracks[1].bChecked);
        QVERIFY(a->m_editConfig.subtitleTracks[0].bChecked);
        // Every show applies the current output's mode and container.
        QVERIFY(a->m_editConfig.m_bLossless);
        // The container name is stored in lower case in the item, although the setting holds
        // "MKV".
        QCOMPARE(a->m_editConfig.m_fileFormat, QStringLiteral("mkv"));
        // A change of output format resets them.
        rowB->UpdateData();
        QVERIFY(a->m_editConfig.audioTracks[0].bChecked && a->m_editConfig.audioTracks[1].bChecked);
        QVERIFY(a->m_editConfig.subtitleTracks[0].bChecked);
    }

    void noSubtitleLabelIsTranslated()
    {
        YwVideoConvertItem* item = listedItem();
        VESubltItemInfo none;
        // A marker text: the expected label can only appear if showing the item writes it into the
        // item itself.
        none.label = "x";
        item->m_editConfig.subtitleItems = { none };
        addRow(item);
        QCOMPARE(
            QString::fromStdString(item->m_editConfig.subtitleItems[0].label), QStringLiteral("No Subtitle"));
    }

    void deletedItemReadsAsNone()
    {
        YwVideoConvertItem* item = listedItem(kSecond, 2 * kSecond);
        QVideoConvertItem* row = addRow(item);
        // Deletes the item while the row still shows it. The row must notice and return null from
        // getItemInfo() instead of a dangling pointer.
        list()->DeleteItemAt(0);
        QCOMPARE(row->getItemInfo(), nullptr);
        QSignalSpy starts(row, &QVideoConvertItem::emitStartTimeChange);
        // From here each entry point is called without an item. None may touch the deleted one,
        // and no start change may be reported.
        row->trimTimeChanged(kSecond, 0);
        row->startTimeChange(kSecond);
        row->endValueChange(0.5);
        row->videoImgChange();
        row->UpdateData();
        QCOMPARE(starts.count(), 0);
        auto mime = rowMime("0");
        // Even the row itself as source is refused, although the format and the number are in
        // order: there is no item left to swap.
        QVERIFY(!row->dropFrom(mime.get(), row));
        // A drag still has a picture.
        QTest::mousePress(row, Qt::LeftButton, Qt::NoModifier, QPoint(300, 24));
        QTest::mouseMove(row, QPoint(340, 24));
        // Sent with the left button held and 40 pixels from the press. The plain mouseMove()
        // before it may already have begun a drag, so the check below asks for at least one.
        QMouseEvent move(QEvent::MouseMove, QPointF(340, 24), row->mapToGlobal(QPoint(340, 24)), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(row, &move);
        const QList<QDrag*> drags = row->findChildren<QDrag*>();
        QVERIFY(!drags.isEmpty());
        QVERIFY(!drags.first()->pixmap().isNull());
        QCOMPARE(drags.first()->mimeData()->text(), QStringLiteral("0"));
    }

    void centreCrop_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("expected");
        // The crop keeps the full height and takes the frame's aspect from the middle: 100 high at
        // 50:50 is 100 wide, and (300 - 100) / 2 = 100 columns are cut on each side.
        QTest::newRow("wide image: side columns cut")
            << QSize(300, 100) << QSize(50, 50) << QRect(100, 0, 100, 100);
        QTest::newRow("tall image: top and bottom cut")
            << QSize(100, 300) << QSize(50, 50) << QRect(0, 100, 100, 100);
        QTest::newRow("same aspect: all") << QSize(110, 90) << QSize(55, 45) << QRect(0, 0, 110, 90);
        // 90 * 55 / 45 = 110 columns are kept; half of the remaining 51 is 25.5, which becomes a
        // left edge of 25.
        QTest::newRow("odd margin: the half column dropped")
            << QSize(161, 90) << QSize(55, 45) << QRect(25, 0, 110, 90);
        // 100 * 45 / 55 = 81.8 is cut to 81 rows, and the 10 left over put the top at 5.
        QTest::newRow("band height truncated") << QSize(100, 91) << QSize(55, 45) << QRect(0, 5, 100, 81);
        QTest::newRow("empty frame") << QSize(160, 90) << QSize(0, 45) << QRect();
    }

    void centreCrop()
    {
        QFETCH(QSize, image);
        QFETCH(QSize, frame);
        QTEST(MouseImageWidget::cropRect(image.width(), image.height(), frame.width(), frame.height()),
            "expected");
    }

    void thumbnailFillsTheIcon()
    {
        YwVideoConvertItem* item = listedItem();
        QVideoConvertItem* row = addRow(item);
        MouseImageWidget* icon = RowParts(*row).m_videoIconWidget;
        // The picture below is made for exactly this size, so a changed form must fail here and
        // not as a puzzling colour further down.
        QCOMPARE(icon->size(), QSize(55, 45));
        // Taken before any cover is set, to compare with what the icon shows once the cover is
        // gone again.
        const QImage placeholder = icon->grab().toImage();
        // Red, green, red in three columns: the centre crop of a 55 x 45 frame shows only green.
        auto* picture = new QImage(330, 90, QImage::Format_RGB32);
        picture->fill(Qt::red);
        for (int y = 0; y < 90; ++y)
            for (int x = 110; x < 220; ++x)
                picture->setPixel(x, y, qRgb(0, 255, 0));
        item->setCoverImage(picture);
        // The row is told separately that the picture changed; setting it in the item comes first
        // so that there is something new to fetch.
        row->videoImgChange();
        const QImage shown = icon->grab().toImage();
        // The crop is 90 * 55 / 45 = 110 columns wide starting at (330 - 110) / 2 = 110, exactly
        // the green band. Points one pixel inside the corners would turn red if the crop were
        // shifted or the whole picture squeezed in.
        for (const QPoint& p : { QPoint(1, 1), QPoint(53, 1), QPoint(27, 22), QPoint(1, 43), QPoint(53, 43) })
            QCOMPARE(shown.pixelColor(p), QColor(0, 255, 0));
        // The item may replace its thumbnail: the row never paints a freed picture.
        item->setCoverImage(nullptr);
        // Paints in the gap between the item dropping its picture and the row hearing of it. The
        // result is not compared; what matters is that painting does not use the old picture.
        icon->grab();
        row->videoImgChange();
        QCOMPARE(icon->grab().toImage(), placeholder);
    }
};

// Real widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(tst_CListItemWgt)
#include "tst_CListItemWgt.moc"
