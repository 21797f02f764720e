/*
 * Works the Audio tab through its widgets and follows each change to the model's configuration, to
 * the sound the preview plays and to the converted file. Every test builds its own Rig and opens a
 * source before it shows the tab. The first tests compare combo rows, track flags and stored
 * values; the last four measure sound. For those, convert() writes a file from the model's current
 * configuration and bandLevel() measures it, while previewSound() records the player and
 * toneLevel() or crossingFrequency() analyses the samples. File and preview are measured on
 * different scales, so the checks use differences between two levels of the same kind.
 */
#include "ConvertProbe.h"
#include "EditPreviewSink.h"
#include "FfprobeReader.h"
#include "FileDialogPick.h"
#include "NorvaCodec.h"
#include "QAudioOperationForm.h"
#include "QCheckboxCombobox.h"
#include "QHorizontalListFrom.h"
#include "QHorizontalListItem.h"
#include "QMediaForm.h"
#include "QVideoEditingSettings.h"
#include "QYWBaseSlider.h"
#include "QYWCheckBox.h"
#include "QYWComboBoxItem.h"
#include "QYWLineEdit.h"
#include "TestEnv.h"
#include "TestWait.h"
#include "YWConfigManager.h"
#include "YWPlayerClass.h"
#include "YWPlayerManager.h"
#include "ui_QAudioOperationForm.h"

#include <QFileDialog>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cmath>

// The Audio tab on the real model, preview player and preview panel: what the preview plays (read back
// from the player's record of the samples it handed to its output device) and what the converter makes
// of the model's configuration. multi_audio_subs.mkv has an English 440 Hz and a German 880 Hz track;
// edit_quad.mp4 a 1 kHz and a 5 kHz tone; player_counter.mp4 a 440 Hz tone (used as music).

namespace {

constexpr int kH264 = 28;
constexpr int kAac = 86018;

// One complete set of player, preview panel, model and tab, so no state passes from one test to
// the next.
struct Rig
{
    Rig()
        : preview(&player)
    {
        new EditPreviewSink(&model, &player, &model);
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
        // Decides how the track list behaves: several tracks can be ticked in lossless mode, one
        // is chosen when encoding.
        config.m_bLossless = lossless;
        for (const QString& name : tracks) {
            EVAudioTrack t;
            t.bChecked = checked;
            t.trackInfo.displayName = name.toStdString();
            config.audioTracks.append(t);
        }
        config.programValue.audioType = audioType;
        // Counts tracks, not combo rows. When encoding, index 1 is the second track and stands in
        // row 2, after "No Audio".
        config.programValue.audioListIndex = index;
        source = TestEnv::fixture(fixture);
        // When the player refuses the file, the model is left untouched.
        if (!player.setPlayFile(source, config, 3))
            return false;
        model.setConfigSettings(config);
        return true;
    }
    Ui_QAudioOperationForm* ui() const { return tab.form(); }
    QCheckboxCombobox* combo() const { return tab.form()->m_cbbAudioList; }
    // Joins text and tick, such as "English+", so one list comparison covers the wording, the
    // order and the ticks.
    QStringList rows() const
    {
        QStringList r;
        for (int i = 0; i < combo()->count(); ++i)
            r << combo()->itemText(i) + (combo()->itemCheckState(i) ? "+" : "");
        return r;
    }
    // The model's view of the ticks, one flag per track. The "No Audio" and "All Audio" rows have
    // no entry here, so flag 0 belongs to the first track.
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
    // Declared first because the preview panel is built on its address; it is also destroyed last.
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
    // volumedetect reports through ffmpeg's log, so the level must be at least info. The band-pass
    // runs twice to fall off more steeply and keep neighbours such as 440 and 880 Hz apart.
    p.start("ffmpeg",
        { "-nostdin", "-v", "info", "-i", file, "-vn", "-af",
            QString("bandpass=f=%1:width_type=q:w=8,bandpass=f=%1:width_type=q:w=8,volumedetect").arg(hz),
            "-f", "null", "-" });
    if (!p.waitForFinished(TestWait::kMs))
        return 0;
    // The log goes to standard error. A line "mean_volume: -21.3 dB" gives -21.3.
    const QRegularExpressionMatch m = QRegularExpression("mean_volume: (-?[0-9.]+) dB")
                                          .match(QString::fromUtf8(p.readAllStandardError()));
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

// The preview's sound: the source played from its start, then the last kSpanUs of the samples the player
// handed to its output (as heard: the segment's volume is the player's), mixed to mono. The lead-in leaves
// the encoder's priming and any edit still on its way to the player's thread out of the span.
constexpr int64_t kLeadUs = 400000;
// With the lead-in, playback has to reach 400000 + 600000 microseconds, one second into the
// source.
constexpr int64_t kSpanUs = 600000;

// Mono samples in 16-bit units, up to 32768 in size. No samples and rate 0 mean that the recording
// failed.
struct Sound
{
    QVector<double> samples;
    int rate = 0;
};

Sound previewSound(Rig& r)
{
    Sound sound;
    YWPlayerClass* p = r.player.getPlayerClass();
    // Recording and its length are set before playback starts, so that the samples are on record
    // when they are asked for.
    if (!p || !p->HasAudio_Player() || !p->EnableAudioWaveData_Player(1)
        || !p->SetTimeInterval_Player(kSpanUs))
        return sound;
    // Stops whatever an earlier step left playing, so each recording starts from position 0.
    p->Pause_Player();
    if (!p->Seek_Player(0) || !p->Play_Player())
        return sound;
    // Waits for the position, not for a fixed time, and keeps events running meanwhile. A source
    // that ends sooner also ends the wait.
    const bool reached = QTest::qWaitFor(
        [&] { return p->GetPlayTime_Player() >= uint64_t(kLeadUs + kSpanUs) || p->IsCompleted_Player(); },
        TestWait::kMs);
    unsigned char* wav = reached ? p->GetAudioOutputData_Player(1) : nullptr;
    // Pauses after a timeout too, so the player does not run on into the next step.
    p->Pause_Player();
    if (!wav)
        return sound;
    const unsigned size = p->GetAudioWaveDataSize_Player(wav);
    const auto read32 = [&](int at) { return qFromLittleEndian<quint32>(wav + at); };
    // A plain WAV header is 44 bytes, with the channel count at 22, the rate at 24 and the data
    // size at 40. The size test has to come first: it guards the reads, and size - 44 is unsigned
    // and would wrap. Anything but mono, or a data size beyond the buffer, leaves the sound empty.
    if (size >= 44 && read32(40) <= size - 44 && qFromLittleEndian<quint16>(wav + 22) == 1) {
        sound.rate = int(read32(24));
        // Two bytes per sample: 0.6 s at 48000 Hz are 57600 bytes, or 28800 samples.
        const unsigned count = read32(40) / 2;
        for (unsigned i = 0; i < count; ++i)
            sound.samples << qFromLittleEndian<qint16>(wav + 44 + 2 * i);
    }
    // The samples have been copied by now; the buffer goes back through the player's own release
    // call.
    p->FreeAudioWaveData_Player(wav);
    return sound;
}

// Level in dB (full scale 0) of the tone at hz: a Goertzel filter over a Hann window.
double toneLevel(const Sound& s, double hz)
{
    const int n = s.samples.size();
    // The window divides by n - 1 and the angle by the rate, so both must be ruled out as zero;
    // -200 stands for no usable sound.
    if (n < 2 || s.rate <= 0)
        return -200;
    // The tone's angle per sample: 1000 Hz at 48000 Hz is 1/48 of a turn.
    const double w = 2 * M_PI * hz / s.rate;
    const double coeff = 2 * std::cos(w);
    // The filter needs just its last two states, which after the loop hold the sum for this one
    // frequency.
    double prev = 0;
    double prev2 = 0;
    for (int i = 0; i < n; ++i) {
        // The window fades both ends to zero. Without it a tone cut off in mid-cycle would spill
        // into other frequencies and blur the 440 to 880 Hz comparison.
        const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * i / (n - 1));
        const double v = s.samples[i] * hann + coeff * prev - prev2;
        prev2 = prev;
        prev = v;
    }
    const double magnitude = std::sqrt(prev * prev + prev2 * prev2 - coeff * prev * prev2);
    // The window halves a tone's sum; a full-scale sine then reads 0 dB.
    const double amplitude = 2 * magnitude / (0.5 * n);
    // The lower bound keeps silence from reaching log10(0); it ends near -210 dB instead. An
    // amplitude of 16384, half of full scale, reads -6.02 dB.
    return 20 * std::log10(std::max(amplitude, 1e-6) / 32768.0);
}

// Frequency of a single tone from its zero crossings.
double crossingFrequency(const Sound& s)
{
    int crossings = 0;
    for (int i = 1; i < s.samples.size(); ++i)
        crossings += (s.samples[i - 1] < 0) != (s.samples[i] < 0);
    // A tone crosses zero twice per cycle: 528 crossings in 28800 samples at 48000 Hz are 264
    // cycles in 0.6 s, or 440 Hz. This holds only where one tone dominates.
    return s.samples.isEmpty() ? 0 : crossings / 2.0 * s.rate / s.samples.size();
}

// Text for failure messages, so a failed comparison shows the measured levels and whether anything
// was recorded.
QString levels(const Sound& s, std::initializer_list<int> tones)
{
    QStringList parts;
    for (int hz : tones)
        parts << QString("%1 Hz: %2 dB").arg(hz).arg(toneLevel(s, hz), 0, 'f', 1);
    return QString("%1 samples at %2 Hz; ").arg(s.samples.size()).arg(s.rate) + parts.join(", ");
}

// Reads the model anew on each call, so calls before and after a change in the tab give two
// comparable files. Returns the path, or an empty string when the conversion did not complete.
QString convert(const Rig& r, const QString& output)
{
    VEEditConfig edit;
    r.model.getEditConfig(edit);
    const ConvertProbe::Conversion run
        = ConvertProbe::convert(r.source, output, "mp4", false, 0, 0, [&](void* config) {
              NcSetVideoCodec_ConvertConfig(config, kH264);
              NcSetAudioCodec_ConvertConfig(config, kAac);
              // The size that open() put into the configuration, 320x240.
              NcSetVideoSize_ConvertConfig(config, edit.outputWidth, edit.outputHeight);
              YWConfigManager::setEditConfig(config, edit);
          });
    return run.completed ? output : QString();
}

void typeInto(QLineEdit* field, const QString& text)
{
    // The field first becomes empty and then changes with each key. In the volume field "50"
    // therefore stores 0, 5 and 50 in turn, and the last one counts.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

void clickReset(QAudioOperationForm& tab)
{
    // The button belongs to the strip inside the tab, so it is looked up there. QVERIFY returns
    // without a value, which is why this helper is void.
    QWidget* button = tab.form()->m_buttonFrom->findChild<QWidget*>("m_btnReset");
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once per
// row.
class tst_QAudioOperationForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowsPerModeAndChoice_data();
    void rowsPerModeAndChoice();
    void losslessTicks();
    void singleChoiceTicksBeforeTheCurrentRow();
    void longEntriesShowWhole_data();
    void longEntriesShowWhole();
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
    // A queued signal can carry only argument types known to the meta-type system, and this
    // pointer type is not until it is registered.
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
    QTest::newRow("encoding, second track")
        << false << 2 << false << 0 << 1 << QStringList { "No Audio", "English", "Deutsch+" } << 2;
    // With no track to choose, "No Audio" is ticked here although the type is 0; in lossless mode
    // it takes type -1, as the next two rows show.
    QTest::newRow("encoding, no tracks") << false << 0 << false << 0 << 0 << QStringList { "No Audio+" } << 0;
    QTest::newRow("lossless, no tracks") << true << 0 << false << 0 << 0 << QStringList { "No Audio" } << 0;
    QTest::newRow("lossless, no tracks, no audio")
        << true << 0 << false << -1 << 0 << QStringList { "No Audio+" } << 0;
    QTest::newRow("lossless, all checked")
        << true << 2 << true << 0 << 1 << QStringList { "No Audio", "All Audio+", "English+", "Deutsch+" }
        << 2;
    // An index past the tracks selects nothing and ticks nothing; it does not fall back to another
    // track.
    QTest::newRow("encoding, index past the list")
        << false << 2 << false << 0 << 9 << QStringList { "No Audio", "English", "Deutsch" } << -1;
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
    // mid(0, tracks) takes the first names: 0 gives an empty list, 2 gives both.
    QVERIFY(r.open("multi_audio_subs.mkv", lossless, QStringList { "English", "Deutsch" }.mid(0, tracks),
        checked, audioType, index));
    // Copied before the tab is shown, so a write made while showing would be noticed as well.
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
    // Setting the state and then emitting the signal plays a click by hand: the box has already
    // changed when the tab hears of it. Row 3 is the second track, after "No Audio", "All Audio"
    // and the first track.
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
        // boxWas is the state before the click, so the box is given the opposite one. In the
        // second round the click unticks "All Audio", and the tab has to tick it again.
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
    // Loading makes the first track current but leaves the stored flags alone; they change with
    // the first choice.
    QCOMPARE(r.flags(), (QVector<bool> { false, false }));
    QStringList order;
    // Both signals write to one list, which records their order.
    connect(r.combo(), &QCheckboxCombobox::emitStateChange, this,
        [&](int row, int state) { order << QString("tick %1 %2").arg(row).arg(state); });
    connect(r.combo(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        [&](int row) { order << QString("current %1").arg(row); });
    r.combo()->setFocus();
    QTest::keyClick(r.combo(), Qt::Key_Down);
    QCOMPARE(r.combo()->currentIndex(), 2);
    // "current 2" as the last entry shows that every tick was reported before it.
    QVERIFY2(!order.isEmpty() && order.last() == "current 2", qPrintable(order.join(", ")));
    QCOMPARE(r.flags(), (QVector<bool> { false, true }));
    QCOMPARE(r.choice().audioType, 0);
    QCOMPARE(r.choice().audioListIndex, 1);
    QTest::keyClick(r.combo(), Qt::Key_Up);
    // From row 2, two steps up pass the first track and end on "No Audio".
    QTest::keyClick(r.combo(), Qt::Key_Up);
    QCOMPARE(r.combo()->currentIndex(), 0);
    QCOMPARE(r.choice().audioType, -1);
}

void tst_QAudioOperationForm::longEntriesShowWhole_data()
{
    QTest::addColumn<bool>("lossless");
    QTest::addColumn<QString>("shown");
    const QString english = QStringLiteral("English (AAC stereo, 48 kHz) - the director's commentary");
    const QString german = QStringLiteral("Deutsch (AAC stereo, 48 kHz)");
    // The tooltip joins all ticked rows with semicolons, "All Audio" included.
    QTest::newRow("ticked tracks, lossless") << true << "All Audio;" + english + ";" + german;
    // Both tracks are flagged here too, yet single choice names the current one alone.
    QTest::newRow("one track, encoding") << false << english;
}

// A track name longer than the box: the closed box cuts it short, its tooltip names it whole, and the open
// list is as wide as its longest entry, each row showing its whole name.
void tst_QAudioOperationForm::longEntriesShowWhole()
{
    QFETCH(bool, lossless);
    QFETCH(QString, shown);
    const QString english = QStringLiteral("English (AAC stereo, 48 kHz) - the director's commentary");
    Rig r;
    QVERIFY(
        r.open("multi_audio_subs.mkv", lossless, { english, "Deutsch (AAC stereo, 48 kHz)" }, true, 0, 0));
    r.tab.show();
    QCheckboxCombobox* c = r.combo();
    QCOMPARE(c->toolTip(), shown);
    c->showPopup();
    QListWidget* list = c->popupList();
    QVERIFY(list);
    // The popup may take a moment to appear, and the row sizes below count only once it is laid
    // out.
    QTRY_VERIFY(list->window()->isVisible());
    const QFontMetrics metrics(c->comboItem(0)->font());
    for (int i = 0; i < c->count(); ++i) {
        QYWComboBoxItem* row = c->comboItem(i);
        const QMargins m = row->drawTextMargins();
        // The width a row needs: its text in the row's own font plus the margins at both ends.
        const int needed = m.left() + metrics.horizontalAdvance(c->itemText(i)) + m.right();
        QVERIFY2(row->width() >= needed,
            qPrintable(QStringLiteral("%1: %2 < %3").arg(c->itemText(i)).arg(row->width()).arg(needed)));
        // A row wholly inside the viewport can be read without scrolling in either direction.
        QVERIFY(list->viewport()->rect().contains(row->geometry()));
    }
    QVERIFY(list->window()->width() > c->width());
    c->hidePopup();
}

void tst_QAudioOperationForm::volumeAndWeight()
{
    Rig r;
    QVERIFY(r.open("edit_quad.mp4", false, { "Sound" }, true));
    r.tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&r.tab, TestWait::kMs));
    // Three quarters of the slider: 150 in both sections.
    emit r.ui()->m_sliderVolume->sendProgressValue(0.75);
    QCOMPARE(r.ui()->m_leVolumeValue->text(), QString("150"));
    QCOMPARE(r.model.getEditConfig()->audio.volume, 150);
    QCOMPARE(r.model.getEditConfig()->backgroundAudio.volume, 150);
    // Just below a whole number truncates.
    emit r.ui()->m_sliderVolume->sendProgressValue(0.6049);
    // 0.6049 of 200 is 120.98, stored as 120.
    QCOMPARE(r.model.getEditConfig()->audio.volume, 120);
    typeInto(r.ui()->m_leVolumeValue, "250");
    // 200 is the top of the range. The field, the slider and both model sections must all hold the
    // limited value, not the typed 250.
    QCOMPARE(r.ui()->m_leVolumeValue->text(), QString("200"));
    QCOMPARE(r.ui()->m_sliderVolume->value(), 200.0);
    QCOMPARE(r.model.getEditConfig()->audio.volume, 200);
    QCOMPARE(r.model.getEditConfig()->backgroundAudio.volume, 200);
    r.ui()->m_leVolumeValue->selectAll();
    QTest::keyClick(r.ui()->m_leVolumeValue, Qt::Key_Backspace);
    // An empty field counts as 0.
    QCOMPARE(r.model.getEditConfig()->audio.volume, 0);
    typeInto(r.ui()->m_leBgVoiceValue, "150");
    // The weight ends at 100, half the volume's range.
    QCOMPARE(r.ui()->m_leBgVoiceValue->text(), QString("100"));
    QCOMPARE(r.model.getEditConfig()->backgroundAudio.weight, 100);
    // A real drag to the slider's left end.
    QYWBaseSlider* weight = r.ui()->m_sliderBgVoice;
    const int y = weight->height() / 2;
    QTest::mousePress(weight, Qt::LeftButton, {}, QPoint(weight->width() / 2, y));
    // Built by hand so that the move carries the held left button, as a drag does. x = -30 lies
    // outside the widget, so the weight must stop at 0 and not go below.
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
    // Typed between the two packs, so that the second pick has a changed volume to preserve.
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
    // When encoding, reset chooses the first track; in lossless mode it ticks every track.
    QTest::newRow("encoding") << false << QStringList { "English", "Deutsch" }
                              << QVector<bool> { true, false } << 0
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
    // Opens with no track checked and audio off, so the expected state can only come from the
    // reset.
    QVERIFY(r.open("multi_audio_subs.mkv", lossless, tracks, false, -1, 0));
    r.tab.show();
    // Moves the weight off its default and picks a pack, so that reset has something to undo.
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
    // No tile is marked after a reset, not even "None", which is tile 0.
    QCOMPARE(r.ui()->m_effectsList->getCurrentIndex(), -1);
    QCOMPARE(r.model.getEditConfig()->audio.equalize.count, 0);
}

void tst_QAudioOperationForm::musicPickedOrRefused()
{
    QTemporaryDir dir;
    const QString silentVideo = TestEnv::fixture("player_counter_video.mp4");
    const QString junk = dir.filePath("noise.mp3");
    {
        // The inner block closes the file, so its bytes are on disk before the dialog offers it.
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(3000, 'x'));
    }
    // The umlaut and the space test that the path survives the way through the dialog and the
    // model's std::string.
    const QString music = dir.filePath("mü sic.mp4");
    QVERIFY(QFile::copy(TestEnv::fixture("player_counter.mp4"), music));
    Rig r;
    QVERIFY(r.open("edit_quad.mp4", false, { "Sound" }, true));
    r.model.setIsWatermarkAudioStartTime(true);
    // The trim start of 500000 has to reappear as the start of the music picked afterwards.
    r.model.trimTimeChange(500000, 1500000);
    r.tab.show();
    auto pick = [&](const QString& path, bool refusal) {
        bool refused = false;
        // The click below does not return while the file dialog is open, so the code that serves
        // the dialog is queued first and runs inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            QFileDialog* dialog = nullptr;
            QTRY_VERIFY((dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())));
            if (refusal) {
                // Queued before the file is picked, because the refusal opens another modal window
                // that also needs an answer. Comparing with dialog makes the wait look past the
                // file dialog itself.
                QTimer::singleShot(0, [&] {
                    QDialog* box = nullptr;
                    QTRY_VERIFY(
                        (box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) && box != dialog);
                    refused = true;
                    box->reject();
                });
            }
            pickFile(dialog, path);
        });
        QTest::mouseClick(r.ui()->m_btnSetBgVoice, Qt::LeftButton);
        // Works both ways: an expected refusal must come, and good music must not cause one.
        QCOMPARE(refused, refusal);
    };
    pick(music, false);
    QCOMPARE(QString::fromStdString(r.model.getEditConfig()->backgroundAudio.file), music);
    QCOMPARE(r.ui()->m_leBgVoicePath->text(), music);
    QCOMPARE(r.model.getEditConfig()->backgroundAudio.showStart, quint64(500000));
    for (const QString& bad : { junk, silentVideo }) {
        pick(bad, true);
        // A refused file leaves the earlier music in place.
        QCOMPARE(QString::fromStdString(r.model.getEditConfig()->backgroundAudio.file), music);
    }
}

// Track 2 chosen in the tab: the preview plays the 880 Hz track, and it is the output's one audio stream.
void tst_QAudioOperationForm::chosenTrackReachesTheOutput()
{
    Rig r;
    QVERIFY(r.open("multi_audio_subs.mkv", false, { "English", "Deutsch" }, false, 0, 0));
    r.tab.show();
    r.combo()->setFocus();
    const Sound first = previewSound(r);
    // Establishes the first track's 440 Hz, so that the later 880 Hz is known to come from the
    // choice.
    QVERIFY2(qAbs(crossingFrequency(first) - 440) < 10, qPrintable(levels(first, { 440, 880 })));
    QTest::keyClick(r.combo(), Qt::Key_Down);
    QCOMPARE(r.choice().audioListIndex, 1);
    const Sound second = previewSound(r);
    QVERIFY2(
        qAbs(crossingFrequency(second) - 880) < 10, qPrintable(QString::number(crossingFrequency(second))));
    // 20 dB is ten times the amplitude, so a mix of both tracks would not pass.
    QVERIFY2(toneLevel(second, 880) > toneLevel(second, 440) + 20, qPrintable(levels(second, { 440, 880 })));
    QTemporaryDir dir;
    const QString out = convert(r, dir.filePath("track2.mp4"));
    QVERIFY(!out.isEmpty());
    QCOMPARE(ConvertProbe::streamCount(FfprobeReader::probe(out), "audio"), 1);
    const double at880 = bandLevel(out, 880);
    const double at440 = bandLevel(out, 440);
    QVERIFY2(at880 > at440 + 20, qPrintable(QString("880: %1 dB, 440: %2 dB").arg(at880).arg(at440)));
}

// Volume 50 %: the preview and the output both about 6 dB below 100 %.
void tst_QAudioOperationForm::volumeHalvesTheLevel()
{
    Rig r;
    QVERIFY(r.open("edit_quad.mp4", false, { "Sound" }, true));
    r.tab.show();
    QTemporaryDir dir;
    const QString full = convert(r, dir.filePath("full.mp4"));
    // Both full-level measurements are taken before the volume is typed, as each reads the state
    // of its moment.
    const Sound playedFull = previewSound(r);
    typeInto(r.ui()->m_leVolumeValue, "50");
    const QString half = convert(r, dir.filePath("half.mp4"));
    const Sound playedHalf = previewSound(r);
    QVERIFY(!full.isEmpty() && !half.isEmpty());
    const double drop = bandLevel(full, 1000) - bandLevel(half, 1000);
    // Half the amplitude is 20 * log10(0.5) = -6.02 dB. The subtraction cancels the tone's own
    // level, and 1 dB is left for the encoder and the filter.
    QVERIFY2(qAbs(drop - 6.02) < 1.0, qPrintable(QString::number(drop)));
    const double playedDrop = toneLevel(playedFull, 1000) - toneLevel(playedHalf, 1000);
    QVERIFY2(qAbs(playedDrop - 6.02) < 1.0,
        qPrintable(levels(playedFull, { 1000, 5000 }) + " / " + levels(playedHalf, { 1000, 5000 })));
}

// Music at weight 100: the preview and the output play the music's 440 Hz tone, not the source's tones.
void tst_QAudioOperationForm::musicAtFullWeightReplacesTheSource()
{
    Rig r;
    QVERIFY(r.open("edit_quad.mp4", false, { "Sound" }, true));
    r.tab.show();
    VEAudioBackgroundSettings music;
    // Reads the stored settings first, so that only the file changes and the other fields keep
    // their values.
    r.model.getAudioBackgroundSettings(music);
    music.file = TestEnv::fixture("player_counter.mp4").toStdString();
    r.model.setAudioBackgroundSettings(music, true);
    typeInto(r.ui()->m_leBgVoiceValue, "100");
    const Sound played = previewSound(r);
    // The source's 1 kHz tone has to be at least 20 dB down, so music merely mixed over it would
    // fail.
    QVERIFY2(
        toneLevel(played, 440) > toneLevel(played, 1000) + 20, qPrintable(levels(played, { 440, 1000 })));
    QVERIFY2(
        qAbs(crossingFrequency(played) - 440) < 10, qPrintable(QString::number(crossingFrequency(played))));
    QTemporaryDir dir;
    const QString out = convert(r, dir.filePath("music.mp4"));
    QVERIFY(!out.isEmpty());
    const double tone = bandLevel(out, 440);
    const double source = bandLevel(out, 1000);
    QVERIFY2(tone > source + 20, qPrintable(QString("440: %1 dB, 1000: %2 dB").arg(tone).arg(source)));
}

// An equaliser pack: its band louder in the preview and in the output.
void tst_QAudioOperationForm::equaliserPackChangesItsBand()
{
    Rig r;
    QVERIFY(r.open("edit_quad.mp4", false, { "Sound" }, true));
    r.tab.show();
    QTemporaryDir dir;
    const QString plain = convert(r, dir.filePath("plain.mp4"));
    const Sound playedPlain = previewSound(r);
    // "Treble Boost": +5 dB at 4 kHz, +7 dB at 8 kHz; 1 kHz about flat.
    QTest::mouseClick(r.ui()->m_effectsList->item(2), Qt::LeftButton);
    QVERIFY(r.model.getEditConfig()->audio.equalize.count > 0);
    const QString boosted = convert(r, dir.filePath("treble.mp4"));
    const Sound playedBoosted = previewSound(r);
    QVERIFY(!plain.isEmpty() && !boosted.isEmpty());
    const double high = bandLevel(boosted, 5000) - bandLevel(plain, 5000);
    const double low = bandLevel(boosted, 1000) - bandLevel(plain, 1000);
    // The second condition rules out a plain gain: 5 dB on everything would give high = 5 and low
    // = 5, and fail.
    QVERIFY2(high > 3 && high > low + 2, qPrintable(QString("5 kHz %1 dB, 1 kHz %2 dB").arg(high).arg(low)));
    // The preview boosts the same band by about as much.
    const double playedHigh = toneLevel(playedBoosted, 5000) - toneLevel(playedPlain, 5000);
    const double playedLow = toneLevel(playedBoosted, 1000) - toneLevel(playedPlain, 1000);
    // The last term ties the preview to the file: the boost at 5 kHz may differ by less than 1.5
    // dB between them.
    QVERIFY2(playedHigh > 3 && playedHigh > playedLow + 2 && qAbs(playedHigh - high) < 1.5,
        qPrintable(levels(playedPlain, { 1000, 5000 }) + " / " + levels(playedBoosted, { 1000, 5000 })));
}

QTEST_MAIN(tst_QAudioOperationForm)
#include "tst_QAudioOperationForm.moc"
