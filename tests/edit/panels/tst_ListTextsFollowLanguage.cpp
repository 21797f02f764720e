// Lists whose texts were made when the source was opened, shown after the program's language changed:
// a source probed while German is in force, its Audio, Subtitle and Trim tabs opened once Japanese is.
// The track names and the chapter list's entry for the range in force read in Japanese.
#include "NorvaCodec.h"
#include "QAudioOperationForm.h"
#include "QCheckboxCombobox.h"
#include "QSubtitleOperationForm.h"
#include "QTrimOperationForm.h"
#include "QVideoEditingSettings.h"
#include "ShippedTranslation.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YWInfoManager.h"
#include "YwVideoConvertItem.h"

#include <QTranslator>
#include <QtTest/QTest>

namespace {

QStringList rows(const QCheckboxCombobox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

class tst_ListTextsFollowLanguage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TestEnv::isolateHome();
        NcSetGlobalFlags_Global(1, 1);
    }

    // h264_aac.mp4's tracks carry "und"; the item keeps its records from the probe.
    void audioTrackNames()
    {
        YwVideoConvertItem item(nullptr);
        {
            ShippedTranslation german("de");
            QVERIFY(german.installed());
            QVERIFY(item.setVideoPath(TestEnv::fixture("h264_aac.mp4"), -1, false));
        }
        ShippedTranslation japanese("ja");
        QVERIFY(japanese.installed());
        QVideoEditingSettings model;
        model.setConfigSettings(item.m_editConfig);
        QAudioOperationForm tab;
        tab.setEditSettings(&model);
        tab.resize(1040, 202);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab, TestWait::kMs));
        tab.loadingSetting();
        auto* combo = tab.findChild<QCheckboxCombobox*>("m_cbbAudioList");
        QVERIFY(combo);
        QCOMPARE(rows(combo).mid(combo->count() - 1), QStringList({ "不明 (aac)" }));
    }

    // A subtitle track marked "und", as the probe records it.
    void subtitleTrackNames()
    {
        VEEditConfig config;
        {
            ShippedTranslation german("de");
            QVERIFY(german.installed());
            YwVideoConvertItem item(nullptr);
            QVERIFY(item.setVideoPath(TestEnv::fixture("h264_aac.mp4"), -1, false));
            config = item.m_editConfig;
        }
        EVSubtitleTrack track;
        track.trackInfo.kind = SubtitleTrackInfo::EmbeddedTrack;
        track.trackInfo.index = 0;
        track.trackInfo.codecName = "mov_text";
        track.trackInfo.language = "Undefined";
        track.trackInfo.displayName = "Undefined (mov_text)";
        config.subtitleTracks.prepend(track);
        config.programValue.subtlType = -1;

        ShippedTranslation japanese("ja");
        QVERIFY(japanese.installed());
        QVideoEditingSettings model;
        model.setConfigSettings(config);
        QSubtitleOperationForm tab;
        tab.setEditSettings(&model);
        tab.resize(1040, 202);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab, TestWait::kMs));
        tab.loadingSetting();
        auto* combo = tab.findChild<QCheckboxCombobox*>("m_cbbSubtitleList");
        QVERIFY(combo);
        QVERIFY2(rows(combo).contains("不明 (mov_text)"), qPrintable(rows(combo).join(" | ")));
    }

    // The chapter list is kept with the segment once the edit window was accepted; its first entry names
    // the range in force.
    void currentChapterEntry()
    {
        VEEditConfig config;
        {
            ShippedTranslation german("de");
            QVERIFY(german.installed());
            YWInfoManager info;
            info.createrPlayer();
            QVERIFY(info.setMediaFile(TestEnv::fixture("h264_aac.mp4"), 0, false));
            config.chapters = info.getChapterInfo();
        }
        QCOMPARE(config.chapters.size(), 4);
        QCOMPARE(QString::fromStdString(config.chapters.at(0).text), QString("Aktuell, 00:00:00-00:00:10"));

        ShippedTranslation japanese("ja");
        QVERIFY(japanese.installed());
        QVideoEditingSettings model;
        model.setConfigSettings(config);
        QTrimOperationForm tab;
        tab.setEditSettings(&model);
        tab.resize(903, 193);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab, TestWait::kMs));
        tab.loadingSetting();
        auto* chapters = tab.findChild<QCheckboxCombobox*>("m_cbbChater");
        QVERIFY(chapters);
        QCOMPARE(chapters->itemText(0), QString("現在, 00:00:00-00:00:10"));
        // Choosing a chapter rewrites the entry in the model in the language shown.
        chapters->setCurrentIndex(2);
        QCOMPARE(chapters->itemText(0), QString("現在, 00:00:03-00:00:07"));
        QCOMPARE(QString::fromStdString(model.getEditConfig()->chapters.at(0).title), QString("現在"));
        QCOMPARE(
            QString::fromStdString(model.getEditConfig()->chapters.at(0).text), QString("現在, 00:00:03-00:00:07"));
    }
};

QTEST_MAIN(tst_ListTextsFollowLanguage)
#include "tst_ListTextsFollowLanguage.moc"
