// The main window's glue for the current segment: Simple Mode clamps of the cut bar's thumbs, typed
// times and Set buttons (none in Free Mode), a source without a duration, relays of typed times,
// adding segments, an emptied list, the converting lock, and an empty segment refused where it is made.

#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "QCustomTimeEdit.h"
#include "QDualSlider.h"
#include "QSimpleTimeLine.h"
#include "QSliderCtrlBtn.h"
#include "QTextImageButton.h"
#include "QTimeEditEx.h"
#include "QVideoConvertItem.h"
#include "QVideoCutDlg.h"
#include "QVideoCutManageDlg.h"
#include "SegmentFitting.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "TimeSectionPointer.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest/QTest>

#include <cmath>

#include <memory>

using namespace MainWindowTestSupport;

namespace {

YwVideoConvertManager* items()
{
    return YwVideoConvertManager::getConvertManagerObject(nullptr);
}

const uint64_t kSecond = 1000000;

void typeTime(QCustomTimeEdit* editor, uint64_t us)
{
    MainWindowTestSupport::typeTime(editor, us, true);
}

// Drags the thumb sideways by dx pixels.
void dragThumb(QWidget* thumb, int dx)
{
    const QPoint grip(thumb->width() / 2, thumb->height() - 4);
    const QPoint to = grip + QPoint(dx, 0);
    QTest::mousePress(thumb, Qt::LeftButton, Qt::NoModifier, grip);
    // QTest only moves the cursor; the drag needs the move event itself.
    QMouseEvent move(
        QEvent::MouseMove, to, thumb->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(thumb, &move);
    QTest::mouseRelease(thumb, Qt::LeftButton, Qt::NoModifier, to);
}

} // namespace

class tst_MainWindowSegmentGlue : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> m_window;
    YwVideoConvertItem* m_item = nullptr;
    uint64_t m_duration = 0;

    QSimpleTimeLine* timeLine() { return m_window->m_videoItemDlg->findChild<QSimpleTimeLine*>(); }

    // Three time items [0, 0.2], [0.3, 0.6], [0.8, 1] with the middle one current: its limits are
    // 0.2 and 0.8 of the source.
    void simpleModeWithNeighbours()
    {
        seed("LISTMODEL_ITEM", "ListModel_Line", "Y");
        QSimpleTimeLine* line = timeLine();
        QVERIFY(line);
        line->resize(600, 120);
        line->clearAllData();
        line->setTime(m_duration);
        line->addTrimTime({ 0.0f, 0.2f, 0.2f, 0, 0 });
        line->addTrimTime({ 0.3f, 0.6f, 0.3f, 0, 0 });
        line->addTrimTime({ 0.8f, 1.0f, 0.2f, 0, 0 });
        line->selectedTimeItemIndex(1);
        const TimeItemInfo info = m_window->m_videoItemDlg->getCurrentTimelineInfo();
        QVERIFY2(qAbs(info.leftLimit - 0.2f) < 0.01f && qAbs(info.rightLimit - 0.8f) < 0.01f,
            qPrintable(QString("%1 %2").arg(info.leftLimit).arg(info.rightLimit)));
    }

private slots:
    void init()
    {
        freshHome();
        items()->ClearItems();
        m_window = std::make_unique<MainWindow>();
        m_window->addImportFile(QStringList { TestEnv::fixture("h264_aac.mp4") });
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->isImporting(), TestWait::kMs);
        QCOMPARE(items()->GetItemCount(), 1);
        m_item = items()->GetItem(0);
        m_duration = m_item->m_duration;
        QVERIFY(m_duration > 9 * kSecond);
        QCOMPARE(m_window->m_videoCutToolbar->getItemInfo(), m_item);
    }

    void cleanup()
    {
        m_window.reset();
        items()->ClearItems();
    }

    void clamps_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("simple");
        QTest::addColumn<double>("at");
        QTest::addColumn<double>("expectedStart");
        QTest::addColumn<double>("expectedEnd");
        // at and the expected bounds are fractions of the source.
        QTest::newRow("start thumb, Simple") << "startThumb" << true << 0.1 << 0.2 << 1.0;
        QTest::newRow("start thumb, Free") << "startThumb" << false << 0.1 << 0.1 << 1.0;
        QTest::newRow("start thumb inside") << "startThumb" << true << 0.4 << 0.4 << 1.0;
        QTest::newRow("end thumb, Simple") << "endThumb" << true << 0.9 << 0.0 << 0.8;
        QTest::newRow("end thumb, Free") << "endThumb" << false << 0.9 << 0.0 << 0.9;
        QTest::newRow("typed start, Simple") << "startTime" << true << 0.1 << 0.2 << 1.0;
        QTest::newRow("typed start, Free") << "startTime" << false << 0.1 << 0.1 << 1.0;
        QTest::newRow("typed end, Simple") << "endTime" << true << 0.9 << 0.0 << 0.8;
        QTest::newRow("typed end, Free") << "endTime" << false << 0.9 << 0.0 << 0.9;
        QTest::newRow("Set Start, Simple") << "setStart" << true << 0.1 << 0.2 << 1.0;
        QTest::newRow("Set Start, Free") << "setStart" << false << 0.1 << 0.1 << 1.0;
        QTest::newRow("Set End, Simple") << "setEnd" << true << 0.9 << 0.0 << 0.8;
        QTest::newRow("Set End, Free") << "setEnd" << false << 0.9 << 0.0 << 0.9;
        // Page Up on the cut bar's end, the Up key on its start, in the seconds: steps asked past the room.
        QTest::newRow("stepped end, Simple") << "endStep" << true << 0.0 << 0.0 << 0.8;
        QTest::newRow("stepped end, Free") << "endStep" << false << 0.0 << 0.0 << 1.0;
        QTest::newRow("stepped start, Simple") << "startStep" << true << 0.0 << 0.2 << 1.0;
    }

    void clamps()
    {
        QFETCH(QString, action);
        QFETCH(bool, simple);
        QFETCH(double, at);
        QFETCH(double, expectedStart);
        QFETCH(double, expectedEnd);
        if (simple)
            simpleModeWithNeighbours();
        MainWindow& w = *m_window;
        const uint64_t t = uint64_t(at * double(m_duration));
        if (action == "startThumb")
            w.StartValueChange(at);
        else if (action == "endThumb")
            w.EndValueChange(at);
        else if (action == "startTime")
            w.StartTimeChange(t);
        else if (action == "endTime")
            w.EndTimeChange(t);
        else if (action.endsWith("Step")) {
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
            w.m_videoCutToolbar->setCtrlEnable(true);
            const bool end = action == "endStep";
            QTimeEditEx* edit
                = w.m_videoCutToolbar->findChild<QCustomTimeEdit*>(end ? "m_endTimeEdit" : "m_startTimeEdit")
                      ->editor();
            edit->setFocus();
            edit->setCurrentSection(QDateTimeEdit::SecondSection);
            QTest::keyClick(edit, end ? Qt::Key_PageUp : Qt::Key_Up);
            QTest::keyClick(edit, Qt::Key_Return);
        } else {
            // The Set buttons take the play position, here put on the cut bar's play thumb.
            w.m_videoCutToolbar->videoPlayPro(at * 100);
            if (action == "setStart")
                w.OnBtnStartSet();
            else
                w.OnBtnEndSet();
        }
        // Within a millisecond: the thumbs go through percentages.
        const double tolerance = 1000;
        QVERIFY2(qAbs(double(m_item->trimStart()) - expectedStart * double(m_duration)) < tolerance,
            qPrintable(QString::number(m_item->trimStart())));
        QVERIFY2(qAbs(double(m_item->trimEnd()) - expectedEnd * double(m_duration)) < tolerance,
            qPrintable(QString::number(m_item->trimEnd())));
        if (simple) {
            // The current time item follows the bound that moved.
            const TimeItemInfo info = w.m_videoItemDlg->getCurrentTimelineInfo();
            if (action.contains("tart"))
                QVERIFY(qAbs(info.start - float(expectedStart)) < 0.001f);
            else
                QVERIFY(qAbs(info.end - float(expectedEnd)) < 0.001f);
        }
        // The row shows what the time line's clamp left, as the cut bar does.
        QVideoConvertItem* row = w.m_videoItemDlg->getSelectItem();
        QVERIFY(row);
        for (const char* name : { "m_startTimeEdit", "m_endTimeEdit" }) {
            const quint64 shown = row->findChild<QCustomTimeEdit*>(name)->getCurrentTime();
            const quint64 barShown = w.m_videoCutToolbar->findChild<QCustomTimeEdit*>(name)->getCurrentTime();
            const quint64 stored
                = QByteArray(name).contains("start") ? m_item->trimStart() : m_item->trimEnd();
            QCOMPARE(shown, stored);
            QCOMPARE(barShown, stored);
        }
    }

    // Typed into the cut bar itself: the segment holds the start to its room, and the row, the cut
    // bar and the time item all show what it stored.
    void typedStartHeldToTheRoomIsShownEverywhere()
    {
        simpleModeWithNeighbours();
        MainWindow& w = *m_window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        QVideoCutDlg* bar = w.m_videoCutToolbar;
        bar->setCtrlEnable(true);
        auto* startEdit = bar->findChild<QCustomTimeEdit*>("m_startTimeEdit");
        QVERIFY(startEdit);
        MessageBoxAnswerer boxes;
        typeTime(startEdit, kSecond);
        const float left = w.m_videoItemDlg->getCurrentTimelineInfo().leftLimit;
        QCOMPARE(m_item->trimStart(), uint64_t(left * float(m_duration)));
        QCOMPARE(quint64(startEdit->getCurrentTime()), quint64(m_item->trimStart()));
        QVideoConvertItem* row = w.m_videoItemDlg->getSelectItem();
        QVERIFY(row);
        QCOMPARE(quint64(row->findChild<QCustomTimeEdit*>("m_startTimeEdit")->getCurrentTime()),
            quint64(m_item->trimStart()));
        const TimeItemInfo info = w.m_videoItemDlg->getCurrentTimelineInfo();
        QVERIFY(qAbs(info.start - left) < 0.001f);
        QCOMPARE(boxes.texts().size(), 0);
    }

    // The Simple Mode fitting moves a later segment's start: the cut bar showing that segment follows.
    void fittingChangeIsSeenByTheCutBar()
    {
        MainWindow& w = *m_window;
        w.StartTimeChange(2 * kSecond);
        w.EndTimeChange(6 * kSecond);
        MessageBoxAnswerer boxes;
        w.OnBtnAddItem();
        YwVideoConvertItem* later = items()->GetItem(1);
        QCOMPARE(w.m_videoCutToolbar->getItemInfo(), later);
        later->setCutRange(4 * kSecond, 8 * kSecond);
        QList<int> moved;
        const QList<int> removed = SegmentFitting::fit({ m_item, later }, &moved);
        QVERIFY(removed.isEmpty());
        QCOMPARE(moved, QList<int> { 1 });
        QCOMPARE(later->trimStart(), 6 * kSecond + 1);
        auto* startEdit = w.m_videoCutToolbar->findChild<QCustomTimeEdit*>("m_startTimeEdit");
        auto* slider = w.m_videoCutToolbar->findChild<QDualSlider*>("m_TrimDSlider");
        QCOMPARE(quint64(startEdit->getCurrentTime()), quint64(later->trimStart()));
        QVERIFY(qAbs(slider->getStartValue() - float(double(later->trimStart()) / double(m_duration)))
            < 0.002f);
    }

    // A typed time beyond the right limit becomes the limit times the duration in single precision.
    void typedEndIsTruncatedLimitTime()
    {
        simpleModeWithNeighbours();
        const float right = m_window->m_videoItemDlg->getCurrentTimelineInfo().rightLimit;
        m_window->EndTimeChange(m_duration);
        QCOMPARE(m_item->trimEnd(), uint64_t(right * float(m_duration)));
    }

    // No current time item (its record is all zeros): nothing to keep to, so nothing is clamped to 0.
    void simpleModeWithoutATimeItemClampsNothing()
    {
        seed("LISTMODEL_ITEM", "ListModel_Line", "Y");
        timeLine()->clearAllData();
        m_window->EndValueChange(0.9);
        QVERIFY(qAbs(double(m_item->trimEnd()) - 0.9 * double(m_duration)) < 1000);
        m_window->EndTimeChange(8 * kSecond);
        QCOMPARE(m_item->trimEnd(), 8 * kSecond);
        m_window->StartTimeChange(3 * kSecond);
        QCOMPARE(m_item->trimStart(), 3 * kSecond);
    }

    void zeroDurationLeavesTheTimeLineAlone()
    {
        simpleModeWithNeighbours();
        const TimeItemInfo before = m_window->m_videoItemDlg->getCurrentTimelineInfo();
        m_item->m_duration = 0;
        m_window->StartTimeChange(3 * kSecond);
        m_window->EndTimeChange(5 * kSecond);
        const TimeItemInfo after = m_window->m_videoItemDlg->getCurrentTimelineInfo();
        QCOMPARE(after.start, before.start);
        QCOMPARE(after.end, before.end);
        QVERIFY(!std::isnan(after.start) && !std::isnan(after.end));
    }

    // Typed times from the segment list and from the cut bar reach the segment through the window.
    void typedTimesAreRelayed()
    {
        QVideoCutManageDlg* list = m_window->m_videoItemDlg;
        emit list->emitStartTimeChange(2 * kSecond);
        QCOMPARE(m_item->trimStart(), 2 * kSecond);
        emit list->emitEndTimeChange(7 * kSecond);
        QCOMPARE(m_item->trimEnd(), 7 * kSecond);
        emit m_window->m_videoCutToolbar->emitStartTimeChange(3 * kSecond);
        QCOMPARE(m_item->trimStart(), 3 * kSecond);
        emit m_window->m_videoCutToolbar->emitEndTimeChange(6 * kSecond);
        QCOMPARE(m_item->trimEnd(), 6 * kSecond);
    }

    void addMakesTheNewSegmentCurrentUpToAHundred()
    {
        MessageBoxAnswerer boxes;
        m_window->OnBtnAddItem();
        QCOMPARE(items()->GetItemCount(), 2);
        YwVideoConvertItem* added = items()->GetItem(1);
        QVERIFY(!m_item->m_bSelected);
        QVERIFY(added->m_bSelected);
        QCOMPARE(added->Index(), 1);
        QCOMPARE(added->m_filePath, m_item->m_filePath);
        QCOMPARE(m_window->m_videoCutToolbar->getItemInfo(), added);
        while (items()->GetItemCount() < 100)
            m_window->OnBtnAddItem();
        YwVideoConvertItem* last = items()->GetItem(99);
        m_window->OnBtnAddItem();
        QCOMPARE(items()->GetItemCount(), 100);
        QCOMPARE(m_window->m_videoCutToolbar->getItemInfo(), last);
        QCOMPARE(boxes.texts(), QStringList());
    }

    void addWithoutRoomInSimpleModeWarns()
    {
        seed("LISTMODEL_ITEM", "ListModel_Line", "Y");
        QSimpleTimeLine* line = timeLine();
        line->clearAllData();
        line->setTime(m_duration);
        line->addTrimTime({ 0.0f, 1.0f, 1.0f, 0, 1 });
        QVERIFY(!m_window->m_videoItemDlg->isWhetherAddItem());
        MessageBoxAnswerer boxes;
        m_window->OnBtnAddItem();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts().size(), 1, TestWait::kMs);
        QVERIFY(boxes.texts().first().startsWith("Adding segment failed."));
        QCOMPARE(items()->GetItemCount(), 1);
    }

    void emptiedListResetsTheCutBar()
    {
        auto* convert = m_window->m_videoCutToolbar->findChild<QWidget*>("m_btnConvert");
        QVERIFY(convert && convert->isEnabled());
        m_window->IsAddVideoFile(true);
        QVERIFY(convert->isEnabled());
        m_window->IsAddVideoFile(false);
        QVERIFY(!convert->isEnabled());
    }

    // A gesture that would leave the segment's end at its start is refused with a message: the segment
    // keeps a range that is not empty, and the cut bar, the row and the time item show that range. A
    // thumb dragged onto the other stops a step short of it: not empty, nothing to refuse.
    void emptySegmentIsRefused_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("simple");
        QTest::addColumn<bool>("refused");
        QTest::newRow("Set End left of the start") << "setEnd" << false << true;
        QTest::newRow("Set Start right of the end") << "setStart" << false << true;
        QTest::newRow("Set End, Simple") << "setEnd" << true << true;
        QTest::newRow("end typed onto the start") << "typeEnd" << false << true;
        QTest::newRow("start typed onto the end") << "typeStart" << false << true;
        QTest::newRow("end typed in the row") << "typeRowEnd" << false << true;
        // The arrows change the time with no typing to end: the step that empties the segment is refused.
        QTest::newRow("start stepped up onto the end") << "stepStart" << false << true;
        QTest::newRow("end stepped down onto the start in the row") << "stepRowEnd" << false << true;
        // The keys and the wheel step as the arrows do.
        QTest::newRow("start paged up onto the end") << "pageStart" << false << true;
        QTest::newRow("end wheeled down onto the start in the row") << "wheelRowEnd" << false << true;
        QTest::newRow("start thumb dragged onto the end") << "dragStart" << false << false;
        QTest::newRow("start thumb dragged, Simple") << "dragStart" << true << false;
    }
    void emptySegmentIsRefused()
    {
        QFETCH(QString, gesture);
        QFETCH(bool, simple);
        QFETCH(bool, refused);
        if (simple) {
            simpleModeWithNeighbours();
            // The middle time item, [0.3, 0.6] of the source, is the segment.
        }
        MainWindow& w = *m_window;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w, TestWait::kMs));
        // Whole milliseconds, as the editors type them.
        const uint64_t start = simple ? uint64_t(0.3 * double(m_duration)) / 1000 * 1000 : 3 * kSecond;
        const uint64_t end = simple ? uint64_t(0.6 * double(m_duration)) / 1000 * 1000 : 6 * kSecond;
        w.StartTimeChange(start);
        w.EndTimeChange(end);
        QCOMPARE(m_item->trimStart(), start);
        QCOMPARE(m_item->trimEnd(), end);

        QVideoCutDlg* bar = w.m_videoCutToolbar;
        auto* startEdit = bar->findChild<QCustomTimeEdit*>("m_startTimeEdit");
        auto* endEdit = bar->findChild<QCustomTimeEdit*>("m_endTimeEdit");
        auto* slider = bar->findChild<QDualSlider*>("m_TrimDSlider");
        QVERIFY(startEdit && endEdit && slider);
        bar->setCtrlEnable(true);
        bar->TrimDSliderEnable(true);
        const double d = double(m_duration);

        MessageBoxAnswerer boxes;
        if (gesture == "setEnd") {
            // The play position left of the start: the end would come down to the start.
            bar->videoPlayPro(100.0 * double(start) / d - 5);
            QTest::mouseClick(bar->findChild<QWidget*>("m_btnEndSet"), Qt::LeftButton);
        } else if (gesture == "setStart") {
            bar->videoPlayPro(100.0 * double(end) / d + 5);
            QTest::mouseClick(bar->findChild<QWidget*>("m_btnStartSet"), Qt::LeftButton);
        } else if (gesture == "typeEnd") {
            typeTime(endEdit, start);
        } else if (gesture == "typeStart") {
            typeTime(startEdit, end);
        } else if (gesture == "typeRowEnd") {
            QVideoConvertItem* row = w.m_videoItemDlg->getSelectItem();
            QVERIFY(row);
            auto* rowEnd = row->findChild<QCustomTimeEdit*>("m_endTimeEdit");
            QVERIFY(rowEnd && rowEnd->isEnabled());
            typeTime(rowEnd, start);
        } else if (gesture == "pageStart") {
            // Ten seconds up from 3 s: held to the end, 6 s.
            startEdit->editor()->setFocus();
            startEdit->editor()->setCurrentSection(QDateTimeEdit::SecondSection);
            QTest::keyClick(startEdit->editor(), Qt::Key_PageUp);
        } else if (gesture == "wheelRowEnd") {
            QVideoConvertItem* row = w.m_videoItemDlg->getSelectItem();
            QVERIFY(row);
            QTimeEditEx* edit = row->findChild<QCustomTimeEdit*>("m_endTimeEdit")->editor();
            QVERIFY(edit->isEnabled());
            // A second a notch over the seconds, from 6 s down to the start, 3 s.
            for (int i = 0; i < 3; ++i)
                TimeSectionPointer::wheel(edit, QDateTimeEdit::SecondSection, false);
        } else if (gesture.startsWith("step")) {
            QCustomTimeEdit* editor = startEdit;
            if (gesture == "stepRowEnd") {
                QVideoConvertItem* row = w.m_videoItemDlg->getSelectItem();
                QVERIFY(row);
                editor = row->findChild<QCustomTimeEdit*>("m_endTimeEdit");
                QVERIFY(editor && editor->isEnabled());
            }
            QWidget* arrow = gesture == "stepStart" ? static_cast<QWidget*>(editor->upButton())
                                                    : static_cast<QWidget*>(editor->downButton());
            QVERIFY(arrow && arrow->isVisible());
            // A second at a time, from 3 s to 6 s (or back): the third step meets the other bound.
            editor->editor()->setCurrentSection(QDateTimeEdit::SecondSection);
            for (int i = 0; i < 3; ++i)
                QTest::mouseClick(arrow, Qt::LeftButton);
        } else {
            dragThumb(slider->startThumb(), slider->width());
        }
        if (refused) {
            QTRY_COMPARE_WITH_TIMEOUT(boxes.texts().size(), 1, TestWait::kMs);
            QVERIFY2(boxes.texts().first().startsWith("A segment cannot be empty"),
                qPrintable(boxes.texts().first()));
        }

        // Not empty, and what every view shows.
        const uint64_t s0 = m_item->trimStart();
        const uint64_t e0 = m_item->trimEnd();
        QVERIFY2(s0 < e0, qPrintable(QString("%1 %2").arg(s0).arg(e0)));
        if (gesture.startsWith("set")) {
            // One step from a range kept whole: it is given back as it was.
            QCOMPARE(s0, start);
            QCOMPARE(e0, end);
        }
        QCOMPARE(quint64(startEdit->getCurrentTime()), quint64(s0));
        QCOMPARE(quint64(endEdit->getCurrentTime()), quint64(e0));
        QVERIFY(qAbs(slider->getStartValue() - float(double(s0) / d)) < 0.002f);
        QVERIFY(qAbs(slider->getEndValue() - float(double(e0) / d)) < 0.002f);
        QVideoConvertItem* row = w.m_videoItemDlg->getSelectItem();
        QVERIFY(row);
        QCOMPARE(quint64(row->findChild<QCustomTimeEdit*>("m_startTimeEdit")->getCurrentTime()), quint64(s0));
        QCOMPARE(quint64(row->findChild<QCustomTimeEdit*>("m_endTimeEdit")->getCurrentTime()), quint64(e0));
        if (simple) {
            const TimeItemInfo info = w.m_videoItemDlg->getCurrentTimelineInfo();
            QVERIFY(qAbs(info.start - float(double(s0) / d)) < 0.001f);
            QVERIFY(qAbs(info.end - float(double(e0) / d)) < 0.001f);
        }
        // Nothing more is asked of the user.
        QTest::qWait(0);
        QCOMPARE(boxes.texts().size(), refused ? 1 : 0);
    }

    void convertingLocksTheCutBar()
    {
        auto* open = m_window->m_videoCutToolbar->findChild<QWidget*>("m_btnAddFile");
        QVERIFY(open && open->isEnabled());
        m_window->IsStartToConverter(true);
        QVERIFY(MainWindow::isConverting());
        QVERIFY(!open->isEnabled());
        m_window->IsStartToConverter(false);
        QVERIFY(!MainWindow::isConverting());
        QVERIFY(open->isEnabled());
    }
};

QTEST_MAIN(tst_MainWindowSegmentGlue)
#include "tst_MainWindowSegmentGlue.moc"
