#include "ConvertProbe.h"
#include "FfprobeReader.h"
#include "NorvaCodec.h"
#include "QAudioOperationForm.h"
#include "QCheckboxCombobox.h"
#include "QHorizontalListFrom.h"
#include "QHorizontalListItem.h"
#include "QMediaForm.h"
#include "QVideoEditingSettings.h"
#include "QYWBaseSlider.h"
#include "QYWCheckBox.h"
#include "QYWLineEdit.h"
#include "TestEnv.h"
#include "YWConfigManager.h"
#include "YWPlayerManager.h"
#include "ui_QAudioOperationForm.h"

#include <QFileDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// The Audio tab on the real model, preview player and preview panel, and what the converter makes of the
// model's configuration. multi_audio_subs.mkv has an English 440 Hz and a German 880 Hz track;
// edit_quad.mp4 a 1 kHz and a 5 kHz tone; player_counter.mp4 a 440 Hz tone (used as music).

namespace {

constexpr int kH264 = 28;
constexpr int kAac = 86018;

struct Rig
{
    Rig()
        : preview(&player)
    {
        model.setPlayerManager(&player);
        preview.resize(720, 300);
        preview.show();
        tab.setEditSettings(&model);
        tab.resize(1040, 202);
    }
    // Opens a source with the given track names in the model's list, all checked or none.
    bool open(const char* fixture, bool lossless, const QStringList& tracks, bool checked, int audioType = 0,
        int index = 0)
    {
        VEEditConfig config;
        config.outputWidth = 320;
        config.outputHeight = 240;
        config.m_bLossless = lossless;
        for (const QString& name : tracks) {
            EVAudioTrack t;
            t.bChecked = checked;
            t.trackInfo.displayName = name.toStdString();
            config.audioTracks.append(t);
        }
        config.programValue.audioType = audioType;
        config.programValue.audioListIndex = index;
        source = TestEnv::fixture(fixture);
        if (!player.setPlayFile(source, config, 3))
            return false;
        model.setConfigSettings(config);
        return true;
    }
    Ui_QAudioOperationForm* ui() const { return tab.form(); }
    QCheckboxCombobox* combo() const { return tab.form()->m_cbbAudioList; }
    QStringList rows() const
    {
        QStringList r;
        for (int i = 0; i < combo()->count(); ++i)
            r << combo()->itemText(i) + (combo()->itemCheckState(i) ? "+" : "");
        return r;
    }
    QVector<bool> flags()
    {
        QVector<bool> f;
        for (const EVAudioTrack& t : model.getEditConfig()->audioTracks)
            f << t.bChecked;
        return f;
    }
    VEProgramValueInfo choice() const
    {
        VEProgramValueInfo c;
        model.getProgramValueInfo(c);
        return c;
    }
    YWPlayerManager player;
    QMediaForm preview;
    QVideoEditingSettings model;
    QAudioOperationForm tab;
    QString source;
};

// Mean level in dB of the output's sound in a narrow band around hz.
double bandLevel(const QString& file, int hz)
{
    QProcess p;
    p.start("ffmpeg",
        { "-nostdin", "-v", "info", "-i", file, "-vn", "-af",
            QString("bandpass=f=%1:width_type=q:w=8,bandpass=f=%1:width_type=q:w=8,volumedetect").arg(hz), "-f",
            "null", "-" });
    if (!p.waitForFinished(60000))
        return 0;
    const QRegularExpressionMatch m
        = QRegularExpression("mean_volume: (-?[0-9.]+) dB").match(QString::fromUtf8(p.readAllStandardError()));
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

QString convert(const Rig& r, const QString& output)
{
    VEEditConfig edit;
    r.model.getEditConfig(edit);
    const ConvertProbe::Conversion run
        = ConvertProbe::convert(r.source, output, "mp4", false, 0, 0, [&](void* config) {
              NcSetVideoCodec_ConvertConfig(config, kH264);
              NcSetAudioCodec_ConvertConfig(config, kAac);
              NcSetVideoSize_ConvertConfig(config, edit.outputWidth, edit.outputHeight);
              YWConfigManager::setEditConfig(config, edit);
          });
    return run.completed ? output : QString();
}

void typeInto(QLineEdit* field, const QString& text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void clickReset(QAudioOperationForm& tab)
{
    QWidget* button = tab.form()->m_buttonFrom->findChild<QWidget*>("m_btnReset");
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class tst_QAudioOperationForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsPerModeAndChoice_data();
    void rowsPerModeAndChoice();
    void losslessTicks();
    void singleChoiceTicksBeforeTheCurrentRow();
    void volumeAndWeight();
    void packWithoutEqualiser();
    void resetPerMode_data();
    void resetPerMode();
    void musicPickedOrRefused();
    void chosenTrackReachesTheOutput();
    void volumeHalvesTheLevel();
    void musicAtFullWeightReplacesTheSource();
    void equaliserPackChangesItsBand();
};

void tst_QAudioOperationForm::initTestCase()
{
    TestEnv::isolateHome();
    qRegisterMetaType<unsigned char*>("unsigned char*");
    static const int formats[] = { NC_FRAME_FORMAT_YUV420P, NC_FRAME_FORMAT_BGRA };
    QVERIFY(NcSetGlobalFlags_Global(1, 1));
    QVERIFY(NcSetVideoFrameFormats_Global(formats, 2));
}

void tst_QAudioOperationForm::rowsPerModeAndChoice_data()
{
    QTest::addColumn<bool>("lossless");
    QTest::addColumn<int>("tracks");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("audioType");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("current");
    QTest::newRow("encoding, second track") << false << 2 << false << 0 << 1
                                            << QStringList { "No Audio", "English", "Deutsch+" } << 2;
    QTest::newRow("encoding, no tracks") << false << 0 << false << 0 << 0 << QStringList { "No Audio+" } << 0;
    QTest::newRow("lossless, no tracks") << true << 0 << false << 0 << 0 << QStringList { "No Audio" } << 0;
    QTest::newRow("lossless, no tracks, no audio") << true << 0 << false << -1 << 0 << QStringList { "No Audio+" } << 0;
    QTest::newRow("lossless, all checked") << true << 2 << true << 0 << 1
                                           << QStringList { "No Audio", "All Audio+", "English+", "Deutsch+" } << 2;
    QTest::newRow("encoding, index past the list") << false << 2 << false << 0 << 9
                                                   << QStringList { "No Audio", "English", "Deutsch" } << -1;
}

void tst_QAudioOperationForm::rowsPerModeAndChoice()
{
    QFETCH(bool, lossless);
    QFETCH(int, tracks);
    QFETCH(bool, checked);
    QFETCH(int, audioType);
    QFETCH(int, index);
    QFETCH(QStringList, rows);
    QFETCH(int, current);
    Rig r;
    QVERIFY(r.open("multi_audio_subs.mkv", lossless, QStringList { "English", "Deutsch" }.mid(0, tracks), checked,
        audioType, index));
    const VEEditConfig before = *r.model.getEditConfig();
    r.tab.show();
    QCOMPARE(r.rows(), rows);
    QCOMPARE(r.combo()->currentIndex(), current);
    // Loading writes nothing.
    QCOMPARE(*r.model.getEditConfig(), before);
}

void tst_QAudioOperationForm::losslessTicks()
{
    Rig r;
    QVERIFY(r.open("multi_audio_subs.mkv", true, { "English", "Deutsch" }, true, 0, 0));
    r.tab.show();
    QCheckboxCombobox* c = r.combo();
    // Untick one track: "All Audio" unticks; the flags follow.
    c->setCheckState(3, false);
    emit c->emitClickCheckbox(3);
    QCOMPARE(r.rows(), (QStringList { "No Audio", "All Audio", "English+", "Deutsch" }));
    QCOMPARE(r.flags(), (QVector<bool> { true, false }));
    QCOMPARE(r.choice().audioType, 0);
    QCOMPARE(r.choice().audioListIndex, 0);
    // The last ticked track: "No Audio" ticks, no audio chosen.
    c->setCheckState(2, false);
    emit c->emitClickCheckbox(2);
    QCOMPARE(r.rows(), (QStringList { "No Audio+", "All Audio", "English", "Deutsch" }));
    QCOMPARE(r.choice().audioType, -1);
    // "All Audio" clicked while unticked and again while ticked: every track stays ticked.
    for (bool boxWas : { false, true }) {
        c->setCheckState(1, !boxWas);
        emit c->emitClickCheckbox(1);
        QCOMPARE(r.rows(), (QStringList { "No Audio", "All Audio+", "English+", "Deutsch+" }));
        QCOMPARE(r.flags(), (QVector<bool> { true, true }));
        QCOMPARE(r.choice().audioType, 0);
        QCOMPARE(r.choice().audioListIndex, 0);
    }
}

// In single choice the combo reports the new ticks before the current row, so the first checked track
// is the chosen one.
void tst_QAudioOperationForm::singleChoiceTicksBeforeTheCurrentRow()
{
    Rig r;
    QVERIFY(r.open("multi_audio_subs.mkv", false, { "English", "Deutsch" }, false, 0, 0));
    r.tab.show();
    QCOMPARE(r.combo()->currentIndex(), 1);
    QCOMPARE(r.flags(), (QVector<bool> { false, false }));
    QStringList order;
    connect(r.combo(), &QCheckboxCombobox::emitStateChange, this,
        [&](int row, int state) { order << QString("tick %1 %2").arg(row).arg(state); });
    connect(r.combo(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        [&](int row) { order << QString("current %1").arg(row); });
    r.combo()->setFocus();
    QTest::keyClick(r.combo(), Qt::Key_Down);
    QCOMPARE(r.combo()->currentIndex(), 2);
    QVERIFY2(!order.isEmpty() && order.last() == "current 2", qPrintable(order.join(", ")));
    QCOMPARE(r.flags(), (QVector<bool> { false, true }));
    QCOMPARE(r.choice().audioType, 0);
    QCOMPARE(r.choice().audioListIndex, 1);
    QTest::keyClick(r.combo(), Qt::Key_Up);
    QTest::keyClick(r.combo(), Qt::Key_Up);
    QCOMPARE(r.combo()->currentIndex(), 0);
    QCOMPARE(r.choice().audioType, -1);
}

void tst_QAudioOperationForm::volumeAndWeight()
{
    Rig r;
    QVERIFY(r.open("edit_quad.mp4", false, { "Sound" }, true));
    r.tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r.tab));
    // Three quarters of the slider: 150 in both sections.
    emit r.ui()->m_sliderVolume->sendProgressValue(0.75);
    QCOMPARE(r.ui()->m_leVolumeValue->text(), QString("150"));
    QCOMPARE(r.model.getEditConfig()->audio.volume, 150);
    QCOMPARE(r.model.getEditConfig()->backgroundAudio.volume, 150);
    // Just below a whole number truncates.
    emit r.ui()->m_sliderVolume->sendProgressValue(0.6049);
    QCOMPARE(r.model.getEditConfig()->audio.volume, 120);
    typeInto(r.ui()->m_leVolumeValue, "250");
    QCOMPARE(r.ui()->m_leVolumeValue->text(), QString("200"));
    QCOMPARE(r.ui()->m_sliderVolume->value(), 200.0);
    QCOMPARE(r.model.getEditConfig()->audio.volume, 200);
    QCOMPARE(r.model.getEditConfig()->backgroundAudio.volume, 200);
    r.ui()->m_leVolumeValue->selectAll();
    QTest::keyClick(r.ui()->m_leVolumeValue, Qt::Key_Backspace);
    QCOMPARE(r.model.getEditConfig()->audio.volume, 0);
    typeInto(r.ui()->m_leBgVoiceValue, "150");
    QCOMPARE(r.ui()->m_leBgVoiceValue->text(), QString("100"));
    QCOMPARE(r.model.getEditConfig()->backgroundAudio.weight, 100);
    // A real drag to the slider's left end.
    QYWBaseSlider* weight = r.ui()->m_sliderBgVoice;
    const int y = weight->height() / 2;
    QTest::mousePress(weight, Qt::LeftButton, {}, QPoint(weight->width() / 2, y));
    QMouseEvent move(QEvent::MouseMove, QPoint(-30, y), weight->mapToGlobal(QPoint(-30, y)), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(weight, &move);
    QTest::mouseRelease(weight, Qt::LeftButton, {}, QPoint(-30, y));
    QCOMPARE(r.model.getEditConfig()->backgroundAudio.weight, 0);
    QCOMPARE(r.ui()->m_leBgVoiceValue->text(), QString("0"));
    // Repeat.
    QVERIFY(r.ui()->m_cbxRepeat->isChecked());
    QTest::mouseClick(r.ui()->m_cbxRepeat, Qt::LeftButton);
    QCOMPARE(r.model.getEditConfig()->backgroundAudio.loop, 0);
}

void tst_QAudioOperationForm::packWithoutEqualiser()
{
    Rig r;
    QVERIFY(r.open("edit_quad.mp4", false, { "Sound" }, true));
    r.tab.show();
    QHorizontalListFrom* packs = r.ui()->m_effectsList;
    QVERIFY(packs->count() >= 3);
    QTest::mouseClick(packs->item(1), Qt::LeftButton);
    QCOMPARE(r.model.getEditConfig()->audio.effectIndex, 1);
    QVERIFY(r.model.getEditConfig()->audio.equalize.count > 0);
    typeInto(r.ui()->m_leVolumeValue, "80");
    // "None" has no bands: none stored, its rate and index, the volume as shown.
    QTest::mouseClick(packs->item(0), Qt::LeftButton);
    const VEAudioSettings a = r.model.getEditConfig()->audio;
    QCOMPARE(a.effectIndex, 0);
    QCOMPARE(a.equalize.count, 0);
    QCOMPARE(a.rate, 100);
    QCOMPARE(a.volume, 80);
}

void tst_QAudioOperationForm::resetPerMode_data()
{
    QTest::addColumn<bool>("lossless");
    QTest::addColumn<QStringList>("tracks");
    QTest::addColumn<QVector<bool>>("flags");
    QTest::addColumn<int>("audioType");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("encoding") << false << QStringList { "English", "Deutsch" } << QVector<bool> { true, false } << 0
                              << QStringList { "No Audio", "English+", "Deutsch" };
    // The only track stays: "No Audio" would leave the output without sound.
    QTest::newRow("lossless, one track") << true << QStringList { "English" } << QVector<bool> { true } << 0
                                         << QStringList { "No Audio", "All Audio+", "English+" };
    QTest::newRow("lossless, three tracks")
        << true << QStringList { "A", "B", "C" } << QVector<bool> { true, true, true } << 0
        << QStringList { "No Audio", "All Audio+", "A+", "B+", "C+" };
}

void tst_QAudioOperationForm::resetPerMode()
{
    QFETCH(bool, lossless);
    QFETCH(QStringList, tracks);
    QFETCH(QVector<bool>, flags);
    QFETCH(int, audioType);
    QFETCH(QStringList, rows);
    Rig r;
    QVERIFY(r.open("multi_audio_subs.mkv", lossless, tracks, false, -1, 0));
    r.tab.show();
    typeInto(r.ui()->m_leBgVoiceValue, "90");
    QTest::mouseClick(r.ui()->m_effectsList->item(2), Qt::LeftButton);
    clickReset(r.tab);
    QCOMPARE(r.flags(), flags);
    QCOMPARE(r.choice().audioType, audioType);
    QCOMPARE(r.choice().audioListIndex, 0);
    QCOMPARE(r.rows(), rows);
    QCOMPARE(r.ui()->m_leBgVoiceValue->text(), QString("50"));
    QVERIFY(r.ui()->m_cbxRepeat->isChecked());
    QVERIFY(r.ui()->m_leBgVoicePath->text().isEmpty());
    QCOMPARE(r.ui()->m_effectsList->getCurrentIndex(), -1);
    QCOMPARE(r.model.getEditConfig()->audio.equalize.count, 0);
}

void tst_QAudioOperationForm::musicPickedOrRefused()
{
    QTemporaryDir dir;
    const QString silentVideo = TestEnv::fixture("player_counter_video.mp4");
    const QString junk = dir.filePath("noise.mp3");
    {
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(3000, 'x'));
    }
    const QString music = dir.filePath("mü sic.mp4");
    QVERIFY(QFile::copy(TestEnv::fixture("player_counter.mp4"), music));
    Rig r;
    QVERIFY(r.open("edit_quad.mp4", false, { "Sound" }, true));
    r.model.setIsWatermarkAudioStartTime(true);
    r.model.trimTimeChange(500000, 1500000);
    r.tab.show();
    auto pick = [&](const QString& path, bool refusal) {
        bool refused = false;
        QTimer::singleShot(0, [&] {
            QFileDialog* dialog = nullptr;
            QTRY_VERIFY((dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())));
            if (refusal) {
                QTimer::singleShot(0, [&] {
                    QDialog* box = nullptr;
                    QTRY_VERIFY((box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) && box != dialog);
                    refused = true;
                    box->reject();
                });
            }
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();
        });
        QTest::mouseClick(r.ui()->m_btnSetBgVoice, Qt::LeftButton);
        QCOMPARE(refused, refusal);
    };
    pick(music, false);
    QCOMPARE(QString::fromStdString(r.model.getEditConfig()->backgroundAudio.file), music);
    QCOMPARE(r.ui()->m_leBgVoicePath->text(), music);
    QCOMPARE(r.model.getEditConfig()->backgroundAudio.showStart, quint64(500000));
    for (const QString& bad : { junk, silentVideo }) {
        pick(bad, true);
        QCOMPARE(QString::fromStdString(r.model.getEditConfig()->backgroundAudio.file), music);
    }
}

// Track 2 chosen in the tab: the output's one audio stream is the 880 Hz track.
void tst_QAudioOperationForm::chosenTrackReachesTheOutput()
{
    Rig r;
    QVERIFY(r.open("multi_audio_subs.mkv", false, { "English", "Deutsch" }, false, 0, 0));
    r.tab.show();
    r.combo()->setFocus();
    QTest::keyClick(r.combo(), Qt::Key_Down);
    QCOMPARE(r.choice().audioListIndex, 1);
    QTemporaryDir dir;
    const QString out = convert(r, dir.filePath("track2.mp4"));
    QVERIFY(!out.isEmpty());
    QCOMPARE(ConvertProbe::streamCount(FfprobeReader::probe(out), "audio"), 1);
    const double at880 = bandLevel(out, 880);
    const double at440 = bandLevel(out, 440);
    QVERIFY2(at880 > at440 + 20, qPrintable(QString("880: %1 dB, 440: %2 dB").arg(at880).arg(at440)));
}

void tst_QAudioOperationForm::volumeHalvesTheLevel()
{
    Rig r;
    QVERIFY(r.open("edit_quad.mp4", false, { "Sound" }, true));
    r.tab.show();
    QTemporaryDir dir;
    const QString full = convert(r, dir.filePath("full.mp4"));
    typeInto(r.ui()->m_leVolumeValue, "50");
    const QString half = convert(r, dir.filePath("half.mp4"));
    QVERIFY(!full.isEmpty() && !half.isEmpty());
    const double drop = bandLevel(full, 1000) - bandLevel(half, 1000);
    QVERIFY2(qAbs(drop - 6.02) < 1.0, qPrintable(QString::number(drop)));
}

void tst_QAudioOperationForm::musicAtFullWeightReplacesTheSource()
{
    Rig r;
    QVERIFY(r.open("edit_quad.mp4", false, { "Sound" }, true));
    r.tab.show();
    VEAudioBackgroundSettings music;
    r.model.getAudioBackgroundSettings(music);
    music.file = TestEnv::fixture("player_counter.mp4").toStdString();
    r.model.setAudioBackgroundSettings(music, true);
    typeInto(r.ui()->m_leBgVoiceValue, "100");
    QTemporaryDir dir;
    const QString out = convert(r, dir.filePath("music.mp4"));
    QVERIFY(!out.isEmpty());
    const double tone = bandLevel(out, 440);
    const double source = bandLevel(out, 1000);
    QVERIFY2(tone > source + 20, qPrintable(QString("440: %1 dB, 1000: %2 dB").arg(tone).arg(source)));
}

void tst_QAudioOperationForm::equaliserPackChangesItsBand()
{
    Rig r;
    QVERIFY(r.open("edit_quad.mp4", false, { "Sound" }, true));
    r.tab.show();
    QTemporaryDir dir;
    const QString plain = convert(r, dir.filePath("plain.mp4"));
    // "Treble Boost": +5 dB at 4 kHz, +7 dB at 8 kHz; 1 kHz about flat.
    QTest::mouseClick(r.ui()->m_effectsList->item(2), Qt::LeftButton);
    QVERIFY(r.model.getEditConfig()->audio.equalize.count > 0);
    const QString boosted = convert(r, dir.filePath("treble.mp4"));
    QVERIFY(!plain.isEmpty() && !boosted.isEmpty());
    const double high = bandLevel(boosted, 5000) - bandLevel(plain, 5000);
    const double low = bandLevel(boosted, 1000) - bandLevel(plain, 1000);
    QVERIFY2(high > 3 && high > low + 2, qPrintable(QString("5 kHz %1 dB, 1 kHz %2 dB").arg(high).arg(low)));
}

QTEST_MAIN(tst_QAudioOperationForm)
#include "tst_QAudioOperationForm.moc"
