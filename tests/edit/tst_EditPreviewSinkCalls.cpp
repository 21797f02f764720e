// The edit model's announcements on their way to the preview player, against the recording stand-in of the
// media library: what one request makes the player do.

#include "EditPreviewSink.h"
#include "NcRecorder.h"
#include "QVideoEditingSettings.h"
#include "YWPlayerManager.h"

#include <QSignalSpy>
#include <QtTest/QTest>

class tst_EditPreviewSinkCalls : public QObject
{
    Q_OBJECT

private slots:
    void init() { NcRecorder::reset(); }

    // The music plays at the source's volume: one request keeps the number in both sections, is announced
    // once, and the preview takes it for the source and the music alike, without loading the music again.
    // The same volume again is no change: no announcement, no call.
    void aVolumeIsOneAnnouncementForTheSourceAndTheMusic()
    {
        qRegisterMetaType<QVideoEditingSettings::Section>();
        YWPlayerManager player;
        QVideoEditingSettings model;
        EditPreviewSink sink(&model, &player);
        VEEditConfig config;
        config.outputWidth = 64;
        config.outputHeight = 48;
        QVERIFY(player.setPlayFile("/a.mp4", config, 3));
        NcRecorder::reset();
        QSignalSpy sections(&model, &QVideoEditingSettings::sectionChanged);

        QVERIFY(model.requestVolume(150));
        QCOMPARE(sections.count(), 1);
        QCOMPARE(sections.at(0).at(0).value<QVideoEditingSettings::Section>(), QVideoEditingSettings::Volume);
        QCOMPARE(model.getEditConfig()->audio.volume, 150);
        QCOMPARE(model.getEditConfig()->backgroundAudio.volume, 150);
        const QStringList calls = NcRecorder::calls();
        const QString log = calls.join('\n');
        QVERIFY2(calls.contains("NcSetAudioVolume_Player(150)"), qPrintable(log));
        const int music = calls.indexOf("NcSetAudioBackgroundIndex_Player(0)");
        QVERIFY2(music >= 0, qPrintable(log));
        QVERIFY2(calls.indexOf("NcSetAudioBackgroundVolume_Player(150)", music) > music, qPrintable(log));
        QCOMPARE(NcRecorder::count("NcSetAudioBackgroundFile_Player"), 0);

        NcRecorder::reset();
        QVERIFY(!model.requestVolume(150));
        QCOMPARE(sections.count(), 1);
        QVERIFY2(NcRecorder::calls().isEmpty(), qPrintable(NcRecorder::calls().join('\n')));
    }
};

QTEST_MAIN(tst_EditPreviewSinkCalls)
#include "tst_EditPreviewSinkCalls.moc"
