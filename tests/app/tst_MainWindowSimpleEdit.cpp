// Editing a segment in Simple Mode, in the real main window: three segments of one file on the time line,
// the middle one edited. What the edit window's OK stores is what the time line shows, and a Reset to the
// whole file inside the window is held to the segment's room, so that no two segments overlap.

#include "EditWindowWait.h"
#include "MainWindow.h"
#include "MainWindowTestSupport.h"
#include "QSimpleTimeLine.h"
#include "QTrimOperationForm.h"
#include "QVEDualSlider.h"
#include "QVESliderCtrlBtn.h"
#include "QVideoConvertItem.h"
#include "QVideoCutDlg.h"
#include "QVideoCutManageDlg.h"
#include "QVideoEditingDlg.h"
#include "QYWBaseButton.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YwVideoConvertItem.h"
#include "YwVideoConvertManager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <memory>

using namespace MainWindowTestSupport;

namespace {

constexpr uint64_t kSecond = 1000000;

YwVideoConvertManager* items()
{
    return YwVideoConvertManager::getConvertManagerObject(nullptr);
}

// A slider handle pressed, moved by dx in one step (it moves with the pointer) and released.
void dragHandle(QWidget* handle, int dx)
{
    const QPoint from = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, from + QPoint(dx, 0), handle->mapToGlobal(from + QPoint(dx, 0)),
        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, from + QPoint(dx, 0));
}

} // namespace

class tst_MainWindowSimpleEdit : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> m_window;
    uint64_t m_duration = 0;

    QVideoCutManageDlg* panel() const { return m_window->m_videoItemDlg; }
    QSimpleTimeLine* timeLine() const { return panel()->timeLine(); }

    // The ranges stored in the segments, in list order, as (start, end) pairs.
    QList<QPair<uint64_t, uint64_t>> ranges() const
    {
        QList<QPair<uint64_t, uint64_t>> out;
        for (int i = 0; i < items()->GetItemCount(); ++i)
            out.append({ items()->GetItem(i)->trimStart(), items()->GetItem(i)->trimEnd() });
        return out;
    }

private slots:
    void init()
    {
        m_window = simpleModeWindow(TestEnv::fixture("h264_aac.mp4"));
        QVERIFY(m_window);
        m_duration = items()->GetItem(0)->m_duration;
        QVERIFY(m_duration > 9 * kSecond);
        // The middle one current, as a click on its time item makes it.
        timeLine()->selectedTimeItemIndex(1);
        panel()->timeItemInfoChange(timeLine()->getCurrentTimeItemInfo(), 1, true);
        QCOMPARE(panel()->getSelectItem(), panel()->rows().at(1));
    }

    void cleanup()
    {
        m_window.reset();
        items()->ClearItems();
    }

    // In the window: the Trim tab's handles moved inwards then Trim, or Reset to the whole file; then OK.
    // Either way the time line shows what the segment stores and no two segments overlap.
    void editInSimpleMode_data()
    {
        QTest::addColumn<bool>("reset");
        QTest::newRow("trimmed inside the segment") << false;
        QTest::newRow("reset to the whole file") << true;
    }

    void editInSimpleMode()
    {
        QFETCH(bool, reset);
        MessageBoxAnswerer boxes;
        bool driven = false;
        whenTrue(m_window.get(), [] { return loadedWindow() != nullptr; }, [&] {
            QVideoEditingDlg* dlg = loadedWindow();
            QTrimOperationForm* trim = dlg->trimForm();
            if (reset) {
                QTest::mouseClick(trim->findChild<QYWBaseButton*>("m_btnReset"), Qt::LeftButton);
            } else {
                auto* slider = trim->findChild<QVEDualSlider*>("m_TrimDSlider");
                const int length = slider->width() - 2 * slider->startButton()->width();
                dragHandle(slider->startButton(), length / 4);
                dragHandle(slider->endButton(), -length / 4);
                QTest::mouseClick(trim->findChild<QYWBaseButton*>("m_btnTrim"), Qt::LeftButton);
            }
            driven = true;
            QTest::mouseClick(dlg->findChild<QYWBaseButton*>("m_btnOK"), Qt::LeftButton);
        });
        QTest::mouseClick(panel()->findChild<QWidget*>("m_btnEdit"), Qt::LeftButton);
        QVERIFY(driven);
        QCoreApplication::processEvents();

        const QList<QPair<uint64_t, uint64_t>> stored = ranges();
        QCOMPARE(stored.size(), 3);
        // The neighbours keep their ranges.
        QCOMPARE(stored.at(0), qMakePair(uint64_t(0), 2 * kSecond));
        QCOMPARE(stored.at(2), qMakePair(6 * kSecond, 8 * kSecond));
        const auto [start, end] = stored.at(1);
        QVERIFY2(start < end, qPrintable(QString("%1 %2").arg(start).arg(end)));
        if (reset) {
            // As wide as its room allows: from the end of the one before to the start of the one after.
            QVERIFY2(qAbs(qint64(start) - qint64(2 * kSecond)) <= qint64(kSecond / 100), qPrintable(QString::number(start)));
            QVERIFY2(qAbs(qint64(end) - qint64(6 * kSecond)) <= qint64(kSecond / 100), qPrintable(QString::number(end)));
        } else {
            // Narrower than before, inside its old range.
            QVERIFY2(start > 3 * kSecond && end < 5 * kSecond,
                qPrintable(QString("%1 %2").arg(start).arg(end)));
        }
        // Never overlapping, in list order.
        for (int i = 1; i < stored.size(); ++i)
            QVERIFY(stored.at(i - 1).second <= stored.at(i).first);
        // The time line's current item shows the stored range, in its single-precision places.
        const TimeItemInfo shown = timeLine()->getCurrentTimeItemInfo();
        QVERIFY2(qAbs(shown.start - float(double(start) / double(m_duration))) < 0.002f
                && qAbs(shown.end - float(double(end) / double(m_duration))) < 0.002f,
            qPrintable(QString("%1 %2").arg(shown.start).arg(shown.end)));
        QVERIFY(shown.start >= shown.leftLimit - 0.0001f && shown.end <= shown.rightLimit + 0.0001f);
        QCOMPARE(boxes.texts(), QStringList());
    }
};

QTEST_MAIN(tst_MainWindowSimpleEdit)
#include "tst_MainWindowSimpleEdit.moc"
