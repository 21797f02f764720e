#include "EditWindowWait.h"
#include "SegmentListRig.h"

#include "QCheckButton.h"
#include "QEditTipDlg.h"
#include "QAdjustOperationForm.h"
#include "QEffectOperationForm.h"
#include "QSubtitleOperationForm.h"
#include "QVideoEditTag.h"
#include "QVideoEditingDlg.h"
#include "QVideoEditingSettings.h"
#include "QYWNumberEdit.h"

#include <functional>

namespace {

// In the window: brightness 40, optionally "Apply to all" on the Effect tab, then OK or Cancel.
void driveWindow(QObject* context, bool applyToAll, bool ok)
{
    whenTrue(context, [] { return loadedWindow() != nullptr; }, [applyToAll, ok] {
        QVideoEditingDlg* dlg = loadedWindow();
        VEVideoEffectSettings effect;
        dlg->model()->getEffectSettings(effect);
        effect.brightness = 40;
        dlg->model()->setEffectSettings(effect);
        if (applyToAll)
            emit dlg->effectForm()->emitApplyToAll();
        QTest::mouseClick(dlg->findChild<QYWBaseButton*>(ok ? "m_btnOK" : "m_btnCancel"), Qt::LeftButton);
    });
}

} // namespace

class tst_SegmentEdit : public SegmentListRig
{
    Q_OBJECT

    // Three segments of the same file, the middle one selected.
    void addThree()
    {
        for (uint64_t start : { uint64_t(0), 3 * kSecond, 6 * kSecond }) {
            auto* item = new YwVideoConvertItem;
            QVERIFY(item->setVideoPath(TestEnv::fixture("h264_aac.mp4"), 0, false));
            item->setCutRange(start, start + 2 * kSecond);
            item->setIndex(list()->addConverItem(item, -1));
            m_panel->addConvertItem(item);
        }
        selectRow(1);
    }

    QList<int> brightness() const
    {
        QList<int> values;
        for (int i = 0; i < list()->GetItemCount(); ++i)
            values.append(list()->GetItem(i)->m_editConfig.videoEffect.brightness);
        return values;
    }

private slots:
    void initTestCase()
    {
        initCase();
        static const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
        NcSetVideoFrameFormats_Global(formats, 2);
    }
    void init() { initPanel(); }
    void cleanup()
    {
        cleanupPanel();
        AttributeSetting::shared()->bLossless = false;
    }

    // Cancel and OK, with and without "Apply to all": which segments get the brightness.
    void endsOfTheWindow_data()
    {
        QTest::addColumn<bool>("applyToAll");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("Cancel") << false << false << QList<int> { 0, 0, 0 };
        QTest::newRow("Cancel, applied to all") << true << false << QList<int> { 40, 40, 40 };
        QTest::newRow("OK") << false << true << QList<int> { 0, 40, 0 };
        QTest::newRow("OK, applied to all") << true << true << QList<int> { 40, 40, 40 };
    }

    void endsOfTheWindow()
    {
        QFETCH(bool, applyToAll);
        QFETCH(bool, ok);
        QFETCH(QList<int>, expected);
        click("m_btnShowList");
        addThree();
        QSignalSpy pauses(m_panel, &QVideoCutManageDlg::emitPausePlay);
        driveWindow(m_panel, applyToAll, ok);
        m_panel->OnEdit();
        QCOMPARE(pauses.count(), 1);
        QCOMPARE(brightness(), expected);
        // The edited segment's range is its cut range either way.
        YwVideoConvertItem* edited = list()->GetItem(1);
        QCOMPARE(edited->trimStart(), 3 * kSecond);
        QCOMPARE(edited->trimEnd(), 5 * kSecond);
        QCOMPARE(edited->m_editConfig.trimStart, 3 * kSecond);
    }

    // A row's own edit button edits its row, whichever row is selected.
    void rowButtonEditsItsRow()
    {
        click("m_btnShowList");
        addThree();
        driveWindow(m_panel, false, true);
        QTest::mouseClick(part<QWidget>(*m_panel->rows().at(2), "m_btnEdit"), Qt::LeftButton);
        QCOMPARE(brightness(), (QList<int> { 0, 0, 40 }));
    }

    void editWithoutSelectionDoesNothing()
    {
        QSignalSpy pauses(m_panel, &QVideoCutManageDlg::emitPausePlay);
        m_panel->OnEdit();
        QCOMPARE(pauses.count(), 0);
    }

    // The lossless note: only in lossless mode, until confirmed with the box ticked.
    void losslessNote_data()
    {
        QTest::addColumn<bool>("lossless");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("encoding mode") << false << "" << false << "Y";
        QTest::newRow("OK ticked") << true << "tick ok" << true << "N";
        QTest::newRow("OK unticked") << true << "ok" << true << "Y";
        QTest::newRow("closed ticked") << true << "tick close" << true << "Y";
    }

    void losslessNote()
    {
        QFETCH(bool, lossless);
        QFETCH(QString, answer);
        QFETCH(bool, shown);
        QFETCH(QString, stored);
        QVideoSettingXml::SetItemValue("EDIT_REMIND_ITEM", "isEditRemind", "Y");
        AttributeSetting::shared()->bLossless = lossless;
        click("m_btnShowList");
        addThree();
        driveWindow(m_panel, false, true);
        bool seen = false;
        whenTrue(m_panel, [] { return qobject_cast<QEditTipDlg*>(QApplication::activeModalWidget()) != nullptr; },
            [&] {
                seen = true;
                auto* note = qobject_cast<QEditTipDlg*>(QApplication::activeModalWidget());
                if (answer.contains("tick")) {
                    auto* box = note->findChild<QCheckButton*>("m_chkNote");
                    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(6, box->height() / 2));
                }
                if (answer.contains("ok"))
                    QTest::mouseClick(note->findChild<QTextImageButton*>("m_btnOk"), Qt::LeftButton);
                else
                    QTest::mouseClick(note->closeButton(), Qt::LeftButton);
            });
        m_panel->OnEdit();
        QCoreApplication::processEvents();
        QCOMPARE(seen, shown);
        QCOMPARE(QVideoSettingXml::GetItemValue("EDIT_REMIND_ITEM", "isEditRemind", "Y"), stored);
        // The edit is taken whatever the note said.
        QCOMPARE(brightness(), (QList<int> { 0, 40, 0 }));
    }

    // A number typed into a box and followed by a click on "Apply to all", a button that takes no focus:
    // every segment gets the typed value held to the box's range, as the end of the typing holds it (below
    // the range the box waits for more digits; the crop sizes wait for the tab's delay). So too in a window
    // another one took the activation from (a note over it): the keys reach its focused box, while its
    // focus changes wait for it to turn active again.
    void typedValueIsAppliedToAll_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("expected"); // -1: the least the model keeps
        QTest::addColumn<bool>("active");
        const int subtitle = QVideoEditingDlg::TabSubtitle;
        const int adjust = QVideoEditingDlg::TabAdjust;
        QTest::newRow("subtitle scale below its range") << subtitle << "m_leScaleValue" << "1" << -1 << true;
        QTest::newRow("subtitle scale below its range, window not active")
            << subtitle << "m_leScaleValue" << "1" << -1 << false;
        QTest::newRow("subtitle scale in its range, window not active")
            << subtitle << "m_leScaleValue" << "60" << 60 << false;
        QTest::newRow("crop width below its range, window not active")
            << adjust << "m_leCropArea_W" << "1" << -1 << false;
        QTest::newRow("crop height below its range, window not active")
            << adjust << "m_leCropArea_H" << "2" << -1 << false;
        QTest::newRow("crop width in its range, window not active")
            << adjust << "m_leCropArea_W" << "100" << 100 << false;
    }

    void typedValueIsAppliedToAll()
    {
        QFETCH(int, tab);
        QFETCH(QString, box);
        QFETCH(QString, digits);
        QFETCH(int, expected);
        QFETCH(bool, active);
        click("m_btnShowList");
        addThree();
        QSize video;
        bool typing = false;
        bool deactivated = active;
        whenTrue(m_panel, [] { return loadedWindow() != nullptr; }, [&] {
            QVideoEditingDlg* dlg = loadedWindow();
            video = dlg->model()->getVideoSize();
            QTest::mouseClick(dlg->tabBar()->buttons().at(tab), Qt::LeftButton);
            QWidget* panel = tab == QVideoEditingDlg::TabAdjust ? static_cast<QWidget*>(dlg->adjustForm())
                                                                 : dlg->subtitleForm();
            auto* number = part<QYWNumberEdit>(*panel, qPrintable(box));
            QTest::mouseClick(number, Qt::LeftButton, {}, number->rect().center());
            QDialog note(dlg);
            if (!active) {
                note.setGeometry(dlg->geometry().topLeft().x(), dlg->geometry().topLeft().y(), 80, 40);
                note.show();
                QApplication::setActiveWindow(&note);
                deactivated = QTest::qWaitForWindowActive(&note, TestWait::kMs) && !dlg->isActiveWindow();
            }
            QTest::keyClick(dlg->windowHandle(), Qt::Key_A, Qt::ControlModifier);
            for (const QChar c : digits)
                QTest::keyClick(dlg->windowHandle(), c.toLatin1());
            typing = number->isTyping();
            QTest::mouseClick(part<QWidget>(*panel, "m_btnApplyToAll"), Qt::LeftButton);
            // The least crop follows the preview's size: read as the value was taken.
            const QSize least = dlg->model()->getCropMinSize();
            if (expected < 0)
                expected = box == "m_leScaleValue" ? number->minimum()
                    : box == "m_leCropArea_W"      ? least.width()
                                                   : least.height();
            QTest::mouseClick(part<QWidget>(*dlg, "m_btnCancel"), Qt::LeftButton);
        });
        m_panel->OnEdit();
        QVERIFY2(deactivated, "the note did not take the activation");
        QVERIFY2(typing, "the digits did not reach the box");
        QVERIFY(video.width() > 100 && video.height() > 100);
        for (int i = 0; i < list()->GetItemCount(); ++i) {
            const VEEditConfig& config = list()->GetItem(i)->m_editConfig;
            const int kept = box == "m_leScaleValue" ? config.subtitleStyle.scaleX
                : box == "m_leCropArea_W"            ? qRound(config.crop.cropWidth * video.width())
                                                     : qRound(config.crop.cropHeight * video.height());
            QVERIFY2(kept == expected,
                qPrintable(QString("segment %1 keeps %2, not %3").arg(i).arg(kept).arg(expected)));
        }
    }
};

QTEST_MAIN(tst_SegmentEdit)
#include "tst_SegmentEdit.moc"
