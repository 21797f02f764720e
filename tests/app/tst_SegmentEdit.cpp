#include "EditWindowWait.h"
#include "SegmentListRig.h"

#include "QCheckButton.h"
#include "QEditTipDlg.h"
#include "QEffectOperationForm.h"
#include "QVideoEditingDlg.h"
#include "QVideoEditingSettings.h"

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
};

QTEST_MAIN(tst_SegmentEdit)
#include "tst_SegmentEdit.moc"
