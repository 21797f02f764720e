// The main window's glue for the current segment: Simple Mode clamps of the cut bar's thumbs, typed
// times and Set buttons (none in Free Mode), a source without a duration, relays of typed times,
// adding segments, an emptied list, and the converting lock.

#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "QSimpleTimeLine.h"
#include "QVideoConvertItem.h"
#include "QVideoCutDlg.h"
#include "QVideoCutManageDlg.h"
#include "TestEnv.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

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
        QTRY_VERIFY(!m_window->isImporting());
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
        else {
            // The Set buttons take the play position, here put on the cut bar's play thumb.
            w.m_videoCutToolbar->videoPlayPro(at * 100);
            if (action == "setStart")
                w.OnBtnStartSet();
            else
                w.OnBtnEndSet();
        }
        // Within a millisecond: the thumbs go through percentages.
        const double tolerance = 1000;
        QVERIFY2(qAbs(double(m_item->m_TrimStartTime) - expectedStart * double(m_duration)) < tolerance,
            qPrintable(QString::number(m_item->m_TrimStartTime)));
        QVERIFY2(qAbs(double(m_item->m_TrimEndTime) - expectedEnd * double(m_duration)) < tolerance,
            qPrintable(QString::number(m_item->m_TrimEndTime)));
        if (simple) {
            // The current time item follows the bound that moved.
            const TimeItemInfo info = w.m_videoItemDlg->getCurrentTimelineInfo();
            if (action.contains("tart"))
                QVERIFY(qAbs(info.start - float(expectedStart)) < 0.001f);
            else
                QVERIFY(qAbs(info.end - float(expectedEnd)) < 0.001f);
        }
    }

    // A typed time beyond the right limit becomes the limit times the duration in single precision.
    void typedEndIsTruncatedLimitTime()
    {
        simpleModeWithNeighbours();
        const float right = m_window->m_videoItemDlg->getCurrentTimelineInfo().rightLimit;
        m_window->EndTimeChange(m_duration);
        QCOMPARE(m_item->m_TrimEndTime, uint64_t(right * float(m_duration)));
    }

    // No current time item (its record is all zeros): nothing to keep to, so nothing is clamped to 0.
    void simpleModeWithoutATimeItemClampsNothing()
    {
        seed("LISTMODEL_ITEM", "ListModel_Line", "Y");
        timeLine()->clearAllData();
        m_window->EndValueChange(0.9);
        QVERIFY(qAbs(double(m_item->m_TrimEndTime) - 0.9 * double(m_duration)) < 1000);
        m_window->EndTimeChange(8 * kSecond);
        QCOMPARE(m_item->m_TrimEndTime, 8 * kSecond);
        m_window->StartTimeChange(3 * kSecond);
        QCOMPARE(m_item->m_TrimStartTime, 3 * kSecond);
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
        QCOMPARE(m_item->m_TrimStartTime, 2 * kSecond);
        emit list->emitEndTimeChange(7 * kSecond);
        QCOMPARE(m_item->m_TrimEndTime, 7 * kSecond);
        emit m_window->m_videoCutToolbar->emitStartTimeChange(3 * kSecond);
        QCOMPARE(m_item->m_TrimStartTime, 3 * kSecond);
        emit m_window->m_videoCutToolbar->emitEndTimeChange(6 * kSecond);
        QCOMPARE(m_item->m_TrimEndTime, 6 * kSecond);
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
        QTRY_COMPARE(boxes.texts().size(), 1);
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
