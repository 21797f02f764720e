/*
 * Follows a subtitle choice from the tab's controls through the shared QVideoEditingSettings model
 * into a converted file, then inspects that file. One test picks a subtitle file, converts, and
 * looks for light pixels before and during the cue; it then recolours the text through the style
 * dialog and converts again. The other ticks tracks in lossless mode and counts the subtitle
 * streams copied. In both, the configuration is read back from the model after each change and
 * handed to the converter in a callback, so a choice that never reached the model shows up as a
 * wrong output.
 */
#include "AttributeSetting.h"
#include "ConvertProbe.h"
#include "EditPreviewSink.h"
#include "FfprobeReader.h"
#include "FileDialogPick.h"
#include "ModalDriver.h"
#include "NorvaCodec.h"
#include "QCheckboxCombobox.h"
#include "QComboboxCheckbox.h"
#include "QMediaElementWindow.h"
#include "QSubtitleOperationForm.h"
#include "QSubtitleSettingDlg.h"
#include "QVideoEditingSettings.h"
#include "QYWBaseButton.h"
#include "TestEnv.h"
#include "YWConfigManager.h"
#include "YWPlayerManager.h"
#include "YwVideoConvertItem.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest/QTest>

namespace {

constexpr int kH264 = 28;

// Light pixels in the lower third, where a bottom subtitle is drawn.
int lightPixelsBelow(const QImage& picture)
{
    int n = 0;
    // The integer division puts the start of a 240 line frame at row 160. An empty image has no
    // rows and counts as 0.
    for (int y = picture.height() * 2 / 3; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
                ++n;
        }
    }
    return n;
}

} // namespace

// A subtitle choice made in the tab reaches the output the program converts from the model's configuration.
class tst_SubtitleToOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        static const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
        // A failed check in initTestCase makes Qt Test skip the test functions, so neither
        // conversion runs without these global settings. The count of 2 in the next call must
        // match the array length.
        QVERIFY(NcSetGlobalFlags_Global(1, 1));
        QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
    }

    void pickedFileIsInTheOutputFromOneToTwoSeconds()
    {
        const QString source = TestEnv::fixture("h264_aac.mp4");
        QMediaElementWindow sourceWindow, previewWindow;
        YWPlayerManager player;
        player.setMediaOriginalWindow(&sourceWindow);
        player.setMediaPreviewWindow(&previewWindow);
        VEEditConfig opened;
        opened.outputWidth = 320;
        opened.outputHeight = 240;
        QVERIFY(player.setPlayFile(source, opened, 3));
        // Declared after the player and its two windows, and before the tab. Locals are destroyed
        // in reverse order, so the tab goes first, then the model, and the objects they were given
        // pointers to go last.
        QVideoEditingSettings model;
        new EditPreviewSink(&model, &player, &model);
        VEEditConfig config = opened;
        model.setEditConfig(config);
        QSubtitleOperationForm tab;
        tab.setEditSettings(&model);
        tab.resize(968, 205);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));

        const QString file = TestEnv::fixture("edit_cue.srt");
        // The handler is registered before the click because the dialog opens inside the click,
        // and the checks that follow rely on the file being chosen already.
        whenModal<QFileDialog>([file](QFileDialog* d) { pickFile(d, file); });
        QTest::mouseClick(tab.findChild<QYWBaseButton*>("m_btnSetFamily"), Qt::LeftButton);

        VEEditConfig edit;
        model.getEditConfig(edit);
        // -3 is the type for a subtitle file; which entry it is would be held separately in
        // subtitleListIndex.
        QCOMPARE(edit.programValue.subtlType, -3);
        QTemporaryDir dir;
        const QString output = dir.filePath("out.mp4");
        // The callback receives the converter's configuration handle. The size equals the output
        // size the model was opened with, and the edit settings go in through YWConfigManager.
        const ConvertProbe::Conversion run
            = ConvertProbe::convert(source, output, "mp4", false, 0, 3000000, [&](void* c) {
                  NcSetVideoCodec_ConvertConfig(c, kH264);
                  NcSetAudioCodec_ConvertConfig(c, -1);
                  NcSetVideoSize_ConvertConfig(c, 320, 240);
                  YWConfigManager::setEditConfig(c, edit);
              });
        QVERIFY(run.completed);
        // The frame at 0.5 s lies before the cue and the one at 1.5 s inside it. The first serves
        // as a baseline for bright pixels belonging to the picture itself: with 400 before, at
        // least 451 are needed during the cue.
        const int before = lightPixelsBelow(ConvertProbe::frameAt(output, 0.5));
        const int during = lightPixelsBelow(ConvertProbe::frameAt(output, 1.5));
        qInfo("light pixels under the picture: %d before, %d during", before, during);
        QVERIFY2(during > before + 50, qPrintable(QString("before %1, during %2").arg(before).arg(during)));

        // Red text through the style dialog on the same model.
        QSubtitleSettingDlg style;
        style.setEditSettings(&model);
        style.show();
        QVERIFY(QTest::qWaitForWindowExposed(&style));
        whenModal<QColorDialog>([](QColorDialog* d) {
            d->setCurrentColor(QColor(255, 0, 0));
            d->accept();
        });
        QTest::mouseClick(style.findChild<QYWBaseButton*>("m_btnTextColor"), Qt::LeftButton);
        QTest::mouseClick(style.findChild<QYWBaseButton*>("m_btnOK"), Qt::LeftButton);
        // The local copy is stale after the style change and has to be read again. It still holds
        // the chosen file, so the second conversion draws the same text.
        model.getEditConfig(edit);
        // The colour is a signed int laid out as ARGB; the cast lets it compare with ff for alpha,
        // ff for red and 00 for green and blue.
        QCOMPARE(uint32_t(edit.subtitleStyle.color), 0xffff0000u);
        const QString red = dir.filePath("red.mp4");
        QVERIFY(ConvertProbe::convert(source, red, "mp4", false, 0, 3000000, [&](void* c) {
            NcSetVideoCodec_ConvertConfig(c, kH264);
            NcSetAudioCodec_ConvertConfig(c, -1);
            NcSetVideoSize_ConvertConfig(c, 320, 240);
            YWConfigManager::setEditConfig(c, edit);
        }).completed);
        // Where the text was white it is red now (the source's own colours stay as they were).
        const QImage white = ConvertProbe::frameAt(output, 1.5);
        const QImage picture = ConvertProbe::frameAt(red, 1.5);
        int text = 0;
        int turnedRed = 0;
        for (int y = white.height() * 2 / 3; y < white.height(); ++y) {
            for (int x = 0; x < white.width(); ++x) {
                const QColor w = white.pixelColor(x, y);
                // The reverse of the test in lightPixelsBelow, so the pixels kept here are the
                // ones that function counts.
                if (w.red() <= 200 || w.green() <= 200 || w.blue() <= 200)
                    continue;
                ++text;
                const QColor r = picture.pixelColor(x, y);
                // The limits are wide because H.264 encoding is lossy and the red does not come
                // back exactly. The conditional applies to the whole && chain.
                turnedRed += r.red() > 150 && r.green() < 100 && r.blue() < 100 ? 1 : 0;
            }
        }
        qInfo("text pixels: %d, red now: %d", text, turnedRed);
        // More than half must have turned: 400 text pixels need at least 201. The strict
        // comparison also fails when no text pixel was found, since 0 > 0 is false.
        QVERIFY(turnedRed * 2 > text);
        QCOMPARE(lightPixelsBelow(picture), 0);
    }

    // In lossless mode the tracks ticked in the tab are the ones copied: both of track_labels.mkv.
    void tickedTracksAreCopiedInLossless()
    {
        const QString source = TestEnv::fixture("track_labels.mkv");
        YwVideoConvertItem item(nullptr);
        QVERIFY(item.setVideoPath(source, -1, false));
        AttributeSetting setting;
        // Lossless mode is set before resetTrackData, and the ticks are cleared after it, so the
        // reset cannot bring any back.
        setting.bLossless = true;
        item.setEditConfigBLossless(&setting);
        item.resetTrackData();
        // Start from none ticked, so what the output carries is what the tab chose.
        for (EVSubtitleTrack& t : item.m_editConfig.subtitleTracks)
            t.bChecked = false;
        item.m_editConfig.programValue.subtlType = -1;
        // Guards the test's premise: with an empty list the loops over the tracks would pass
        // without checking anything.
        QCOMPARE(item.m_editConfig.subtitleTracks.size(), 2);

        QVideoEditingSettings model;
        model.setEditConfig(item.m_editConfig);
        QSubtitleOperationForm tab;
        tab.setEditSettings(&model);
        tab.resize(968, 205);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        auto* combo = tab.findChild<QCheckboxCombobox*>("m_cbbSubtitleList");
        QVERIFY(combo);
        QVERIFY(combo->isMultiCheck());
        // The user ticks "All Subtitle" in the open list.
        combo->showPopup();
        // The lossless rows are none, all, then the tracks, so box 1 is "All Subtitle" and box 2
        // is the first track.
        QComboboxCheckbox* all = combo->checkbox(1);
        QVERIFY(all);
        // QTRY_VERIFY keeps processing events while it waits, which gives the popup time to appear
        // before the click.
        QTRY_VERIFY(all->isVisible());
        QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(all->width() / 2, all->height() / 2));
        combo->hidePopup();

        VEEditConfig edit;
        model.getEditConfig(edit);
        for (const EVSubtitleTrack& t : edit.subtitleTracks)
            QVERIFY(t.bChecked);
        QTemporaryDir dir;
        const QString output = dir.filePath("copy.mkv");
        const ConvertProbe::Conversion run = ConvertProbe::convert(source, output, "mkv", true, 0, 2000000,
            [&](void* c) { YWConfigManager::setEditConfig(c, edit); });
        QVERIFY(run.completed);
        // The streams are counted in the written file, independently of what the model says.
        QCOMPARE(ConvertProbe::streamCount(FfprobeReader::probe(output), "subtitle"), 2);

        // Unticking one leaves one.
        combo->showPopup();
        QComboboxCheckbox* first = combo->checkbox(2);
        QTRY_VERIFY(first->isVisible());
        QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(first->width() / 2, first->height() / 2));
        combo->hidePopup();
        // Read again after unticking, as the earlier copy still has both tracks ticked.
        model.getEditConfig(edit);
        const QString one = dir.filePath("one.mkv");
        QVERIFY(ConvertProbe::convert(source, one, "mkv", true, 0, 2000000, [&](void* c) {
            YWConfigManager::setEditConfig(c, edit);
        }).completed);
        QCOMPARE(ConvertProbe::streamCount(FfprobeReader::probe(one), "subtitle"), 1);
    }
};

// The tests show real widgets, so this macro is needed for the QApplication it creates.
QTEST_MAIN(tst_SubtitleToOutput)
#include "tst_SubtitleToOutput.moc"
