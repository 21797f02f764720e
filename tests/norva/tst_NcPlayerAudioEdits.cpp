// The player's sound through the edit graph: what plays is what a conversion with the same edits writes
// (volume, equaliser, music, rate), speed keeps the pitch, and seeks keep sound and music in step. Heard
// through the wave blocks of real players on the dummy sound device; lengths through the graph stage
// itself, where no real-time wait is needed.
#include "NcAudioOutput.h"
#include "NcPlayer.h"
#include "NcPlayerAudioEdits.h"

#include "TestEnv.h"
#include "TestWait.h"

#include <QDir>
#include <QFile>
#include <QVector>
#include <QtEndian>
#include <QtTest/QTest>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

namespace {
std::string fixture(const QString& name)
{
    return TestEnv::fixture(name).toStdString();
}

struct Heard
{
    QVector<double> samples; // mono, -1 .. 1
    int rate = 0;
    // The source time the block ends at, for one taken paused (pausedBlock); the device may have taken
    // up to one of its buffers (some 25 ms) more than the clock says.
    qint64 endUs = 0;
    static constexpr qint64 kDeviceLeadUs = 30000;

    qint64 startUs() const { return rate > 0 ? endUs - qint64(samples.size()) * 1000000 / rate : endUs; }
    // The samples heard at source times from fromUs to toUs.
    Heard part(qint64 fromUs, qint64 toUs) const
    {
        Heard p;
        p.rate = rate;
        const auto index = [&](qint64 us) {
            return int(std::clamp<qint64>((us - startUs()) * rate / 1000000, 0, samples.size()));
        };
        p.samples = samples.mid(index(fromUs), index(toUs) - index(fromUs));
        p.endUs = startUs() + qint64(index(toUs)) * 1000000 / std::max(rate, 1);
        return p;
    }
    // The longest part clear of these source times (where the sound changes), by the device's lead.
    Heard steady(const QVector<qint64>& changes) const
    {
        QVector<qint64> cuts { startUs() - kDeviceLeadUs };
        for (qint64 c : changes) {
            if (c > startUs() - kDeviceLeadUs && c < endUs + kDeviceLeadUs)
                cuts.append(c);
        }
        cuts.append(endUs + kDeviceLeadUs);
        Heard best;
        for (int i = 0; i + 1 < cuts.size(); ++i) {
            const Heard p = part(cuts[i] + kDeviceLeadUs, cuts[i + 1] - kDeviceLeadUs);
            if (p.samples.size() > best.samples.size())
                best = p;
        }
        return best;
    }

    double rms() const
    {
        double sum = 0;
        for (double v : samples)
            sum += v * v;
        return samples.isEmpty() ? 0 : std::sqrt(sum / samples.size());
    }
    // Amplitude of one frequency (Goertzel over a Hann window).
    double level(double frequency) const
    {
        const int n = samples.size();
        const double w = 2 * M_PI * frequency / rate;
        const double coeff = 2 * std::cos(w);
        double s1 = 0, s2 = 0, window = 0;
        for (int i = 0; i < n; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * i / (n - 1));
            window += hann;
            const double s0 = samples[i] * hann + coeff * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
        return 2 * std::sqrt(std::max(power, 0.0)) / window;
    }
    // The loudest of these frequencies.
    double loudestOf(std::initializer_list<double> candidates) const
    {
        double best = 0, bestLevel = -1;
        for (double f : candidates) {
            if (level(f) > bestLevel) {
                bestLevel = level(f);
                best = f;
            }
        }
        return best;
    }
};

// The steps fixture's tone at a time of it (440, 660, 880, then 1320 Hz, one second each), and where it
// changes.
double stepTone(qint64 us)
{
    return us < 1000000 ? 440 : us < 2000000 ? 660 : us < 3000000 ? 880 : 1320;
}
const QVector<qint64> kStepChanges { 1000000, 2000000, 3000000 };

double dB(double ratio)
{
    return 20 * std::log10(std::max(ratio, 1e-12));
}

// The last 100 ms the player played, mixed to mono.
Heard lastBlock(NcPlayer& player)
{
    Heard heard;
    unsigned char* block = player.waveData(1);
    if (!block)
        return heard;
    const unsigned size = player.waveSize(block);
    heard.rate = static_cast<int>(qFromLittleEndian<quint32>(block + 24));
    for (unsigned at = 44; at + 1 < size; at += 2)
        heard.samples.append(qFromLittleEndian<qint16>(block + at) / 32768.0);
    player.freeWave(block);
    return heard;
}

// Pauses the player and takes the last block it played, with the source time it ends at: on a loaded
// machine the test may come to look well after the position it waited for.
Heard pausedBlock(NcPlayer& player)
{
    if (!player.pause())
        return {};
    Heard heard = lastBlock(player);
    heard.endUs = qint64(player.playTime());
    return heard;
}

// The position published by the first round of the playback thread that began after this call; 0 when
// none came. Each round ends by publishing the position; the first change seen may come from a round that
// began before the call, the second cannot.
quint64 nextRoundPosition(NcPlayer& player)
{
    quint64 seen = player.playTime();
    for (int change = 0; change < 2; ++change) {
        if (!QTest::qWaitFor([&] { return player.playTime() != seen; }, TestWait::kMs))
            return 0;
        seen = player.playTime();
    }
    return seen;
}

// Writes the sound edits into the player's edit record, as its setters do: the sound takes them with the
// picture's next snapshot.
void setSound(NcPlayer& player, const NcEditSettings& s)
{
    player.edits().edit([&](NcConvertConfig& c) {
        c.volume = s.volume;
        c.rate = s.rate;
        c.eqFrequencies = s.eqFrequencies;
        c.eqGains = s.eqGains;
        c.backgrounds = s.backgrounds;
        return true;
    });
}

// Plays path from the start with these edits and speed until the clock passes untilUs, then pauses and
// takes the last block heard.
Heard listen(const QString& path, const NcEditSettings& edits, int speed = 100, qint64 untilUs = 1000000)
{
    NcPlayer player;
    // Edits set before the open stay for it.
    setSound(player, edits);
    if (!player.open(fixture(path), false, 0, 0) || !player.enableWave(true)
        || !player.setTimeInterval(100000) || !player.changeSpeed(speed) || !player.play())
        return {};
    if (!QTest::qWaitFor([&] { return player.playTime() > quint64(untilUs); }, TestWait::kMs))
        return {};
    return pausedBlock(player);
}

NcEditSettings withMusic(const QString& file, int weight, uint64_t showStart = 0)
{
    NcEditSettings s;
    NcEditSettings::BackgroundAudio music;
    music.file = fixture(file);
    music.weight = weight;
    music.volume = 100;
    music.showStart = showStart;
    s.backgrounds.push_back(music);
    return s;
}
} // namespace

class tst_NcPlayerAudioEdits : public QObject
{
    Q_OBJECT

private slots:
    void volumeScalesTheLevel()
    {
        const Heard plain = listen("edit_quad.mp4", NcEditSettings());
        NcEditSettings half;
        half.volume = 50;
        const Heard edited = listen("edit_quad.mp4", half);
        QVERIFY(plain.rms() > 0.05);
        const double change = dB(edited.rms() / plain.rms());
        QVERIFY2(std::fabs(change + 6.02) <= 1, qPrintable(QString::number(change)));
    }

    void equaliserShapesTheTones_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("gain");
        QTest::newRow("1 kHz +12 dB") << 1000.0 << 12.0;
        QTest::newRow("1 kHz -12 dB") << 1000.0 << -12.0;
        QTest::newRow("5 kHz +9 dB") << 5000.0 << 9.0;
    }

    void equaliserShapesTheTones()
    {
        QFETCH(double, frequency);
        QFETCH(double, gain);
        // The fixture's tones are at equal level: their ratio is the band's gain.
        const Heard plain = listen("edit_quad.mp4", NcEditSettings());
        QVERIFY2(std::fabs(dB(plain.level(1000) / plain.level(5000))) < 1,
            qPrintable(QString::number(dB(plain.level(1000) / plain.level(5000)))));
        NcEditSettings eq;
        eq.eqFrequencies = { frequency };
        eq.eqGains = { gain };
        const Heard edited = listen("edit_quad.mp4", eq);
        const double ratio = dB(edited.level(1000) / edited.level(5000));
        const double expected = frequency == 1000.0 ? gain : -gain;
        QVERIFY2(std::fabs(ratio - expected) <= 1.5, qPrintable(QString::number(ratio)));
    }

    void musicWeightSharesTheSound_data()
    {
        QTest::addColumn<int>("weight");
        QTest::newRow("weight 100: music only") << 100;
        QTest::newRow("weight 0: source only") << 0;
        QTest::newRow("weight 50: both at half") << 50;
    }

    void musicWeightSharesTheSound()
    {
        QFETCH(int, weight);
        const Heard plain = listen("edit_quad.mp4", NcEditSettings());
        // The music's tone says which part of it plays with the source: the one at the same time.
        const Heard heard = listen("edit_quad.mp4", withMusic("edit_tone_steps.wav", weight), 100, 700000);
        const Heard edited = heard.steady(kStepChanges);
        QVERIFY2(edited.rate > 0 && edited.samples.size() >= edited.rate / 50,
            qPrintable(QString::number(heard.endUs)));
        const double source = dB(edited.level(1000) / plain.level(1000));
        const double music = dB(edited.level(stepTone(edited.endUs)) / 0.5);
        if (weight == 100) {
            QVERIFY2(source < -40, qPrintable(QString::number(source)));
            QVERIFY2(std::fabs(music) < 1, qPrintable(QString::number(music)));
        } else if (weight == 0) {
            QVERIFY2(std::fabs(source) < 1, qPrintable(QString::number(source)));
            QVERIFY2(music < -40, qPrintable(QString::number(music)));
        } else {
            QVERIFY2(std::fabs(source + 6.02) < 1, qPrintable(QString::number(source)));
            QVERIFY2(std::fabs(music + 6.02) < 1, qPrintable(QString::number(music)));
        }
    }

    void speedKeepsThePitchAndRateShiftsIt_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("rate");
        QTest::addColumn<double>("heard"); // where the 1 kHz tone is heard
        QTest::newRow("speed 200") << 200 << 100 << 1000.0;
        QTest::newRow("speed 50") << 50 << 100 << 1000.0;
        QTest::newRow("rate 150") << 100 << 150 << 1500.0;
    }

    void speedKeepsThePitchAndRateShiftsIt()
    {
        QFETCH(int, speed);
        QFETCH(int, rate);
        QFETCH(double, heard);
        NcEditSettings s;
        s.rate = rate;
        const Heard edited = listen("edit_quad.mp4", s, speed, 1000000);
        QVERIFY(!edited.samples.isEmpty());
        // A speed that shifted the pitch would put the tone at 2 kHz (or 500 Hz).
        QCOMPARE(edited.loudestOf({ 500, 1000, 1500, 2000 }), heard);
    }

    void lengthFollowsSpeedNotRate_data()
    {
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("rate");
        QTest::addColumn<double>("factor"); // the played length over the source's
        QTest::newRow("speed 200 halves it") << 200 << 100 << 0.5;
        QTest::newRow("speed 50 doubles it") << 50 << 100 << 2.0;
        QTest::newRow("rate 150 keeps it") << 100 << 150 << 1.0;
        QTest::newRow("rate 50 at speed 400") << 400 << 50 << 0.25;
    }

    void lengthFollowsSpeedNotRate()
    {
        QFETCH(int, speed);
        QFETCH(int, rate);
        QFETCH(double, factor);
        NcAudioOutput output;
        output.open(44100, 1); // paused: nothing is taken from the queue
        QCOMPARE(output.sampleRate(), 44100);
        NcPlayerAudioEdits edits;
        NcEditSettings s;
        s.rate = rate;
        edits.setEdits(s);
        edits.acknowledge(speed);
        edits.restart(0);
        nc::FramePtr frame = nc::makeFrame();
        frame->format = AV_SAMPLE_FMT_FLTP;
        frame->sample_rate = 44100;
        av_channel_layout_default(&frame->ch_layout, 1);
        frame->nb_samples = 1024;
        QVERIFY(av_frame_get_buffer(frame.get(), 0) >= 0);
        const int frames = 86; // about 2 s
        for (int n = 0; n < frames; ++n) {
            QVERIFY(av_frame_make_writable(frame.get()) >= 0);
            float* data = reinterpret_cast<float*>(frame->data[0]);
            for (int i = 0; i < 1024; ++i)
                data[i] = 0.5f * std::sin(2 * M_PI * 1000 * (n * 1024 + i) / 44100.0);
            const int64_t pts = int64_t(n) * 1024 * 1000000 / 44100;
            QVERIFY(edits.take(frame.get(), pts, speed, 0, output));
        }
        edits.drain(0, output);
        QVERIFY(edits.active());
        const double source = frames * 1024 / 44100.0;
        const double played = output.queuedUs() / 1e6;
        QVERIFY2(std::fabs(played - source * factor) < 0.03, qPrintable(QString::number(played)));
        // The clock runs at the speed: the queued sound ends where the source does (short of the tail the
        // tempo change keeps at the end, some milliseconds of output).
        QVERIFY2(std::fabs(output.endPts() / 1e6 - source) < 0.03 * speed / 100,
            qPrintable(QString::number(output.endPts())));
    }

    void seeksKeepSoundAndMusicInStep_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("musicWeight"); // -1: no music, a volume edit instead
        QTest::addColumn<qint64>("target");
        // The steps fixture as the source: its tone says where it plays.
        QTest::newRow("source forward") << "edit_tone_steps.wav" << -1 << qint64(2500000);
        QTest::newRow("source back") << "edit_tone_steps.wav" << -1 << qint64(500000);
        // As music shown from 0.5 s of the source: from 1.3 s it plays its own 0.8 s on (its 660 Hz from
        // 1.5 s); before 0.5 s the source's 1 kHz plays alone.
        QTest::newRow("music at its offset") << "edit_quad.mp4" << 100 << qint64(1300000);
        QTest::newRow("before the music") << "edit_quad.mp4" << 100 << qint64(200000);
    }

    void seeksKeepSoundAndMusicInStep()
    {
        QFETCH(QString, source);
        QFETCH(int, musicWeight);
        QFETCH(qint64, target);
        constexpr qint64 kMusicFrom = 500000;
        NcEditSettings s
            = musicWeight >= 0 ? withMusic("edit_tone_steps.wav", musicWeight, kMusicFrom) : NcEditSettings();
        if (musicWeight < 0)
            s.volume = 80;
        NcPlayer player;
        QVERIFY(player.open(fixture(source), false, 0, 0));
        setSound(player, s);
        QVERIFY(player.enableWave(true));
        // A second of sound is looked at: all of it from the seek on must be the target's.
        QVERIFY(player.setTimeInterval(1000000));
        QVERIFY(player.play());
        QTRY_VERIFY_WITH_TIMEOUT(player.playTime() > 1200000, TestWait::kMs);
        QVERIFY(player.seek(uint64_t(target), false));
        // What plays from here on is the target's alone: it is recorded afresh, and more of it is waited
        // for than a seek could leave of the old position's sound queued (some 300 ms).
        QVERIFY(player.enableWave(true));
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const Heard played = lastBlock(player);
                return played.rate > 0 && played.samples.size() >= played.rate / 2;
            }(),
            TestWait::kMs);
        const Heard heard = pausedBlock(player);
        // Laid out back from where the player stands, all of it lies at or after the target.
        QVERIFY2(heard.startUs() >= target - Heard::kDeviceLeadUs,
            qPrintable(QString("sound from %1 us on").arg(heard.startUs())));
        // Where the tone changes, and which it is at a source time.
        QVector<qint64> changes = kStepChanges;
        if (musicWeight >= 0) {
            changes = { kMusicFrom };
            for (qint64 c : kStepChanges)
                changes.append(kMusicFrom + c);
        }
        const auto tone = [&](qint64 us) {
            if (musicWeight < 0)
                return stepTone(us);
            return us < kMusicFrom ? 1000.0 : stepTone(us - kMusicFrom);
        };
        // And every 20 ms of it clear of the changes has the tone of its time.
        constexpr qint64 kSliceUs = 20000;
        int checked = 0;
        for (qint64 at = heard.startUs(); at + kSliceUs <= heard.endUs; at += kSliceUs) {
            const Heard slice = heard.part(at, at + kSliceUs).steady(changes);
            if (slice.samples.size() < heard.rate * kSliceUs / 1000000 - 1)
                continue;
            ++checked;
            QVERIFY2(slice.loudestOf({ 440, 660, 880, 1000, 1320 }) == tone(at),
                qPrintable(QString("at %1 us heard %2, expected %3 (block ends at %4 us)")
                               .arg(at)
                               .arg(slice.loudestOf({ 440, 660, 880, 1000, 1320 }))
                               .arg(tone(at))
                               .arg(heard.endUs)));
        }
        QVERIFY2(checked >= 10, qPrintable(QString::number(checked)));
    }

    void aChangeWhilePlayingIsHeardAtOnce_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("edited from unedited") << 100 << 50;
        QTest::newRow("unedited from edited") << 50 << 100;
        QTest::newRow("edited from edited") << 30 << 150;
    }

    void aChangeWhilePlayingIsHeardAtOnce()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        NcEditSettings s;
        s.volume = from;
        NcPlayer player;
        setSound(player, s);
        QVERIFY(player.open(fixture("edit_tone_steps.wav"), false, 0, 0));
        QVERIFY(player.enableWave(true));
        QVERIFY(player.setTimeInterval(100000));
        QVERIFY(player.play());
        QTRY_VERIFY_WITH_TIMEOUT(player.playTime() > 1200000, TestWait::kMs);
        // The edits set before the open are heard from the first sound on.
        const double fullScale = 0.5 / std::sqrt(2.0);
        const double was = dB(lastBlock(player).rms() / fullScale);
        QVERIFY2(std::fabs(was - dB(from / 100.0)) < 1,
            qPrintable(QString("%1 dB before the change, expected %2").arg(was).arg(dB(from / 100.0))));
        s.volume = to;
        setSound(player, s);
        // The sound takes the change once its snapshot is built and handed to the playback thread as a
        // command, which that thread takes before its next round. That round replaces what is queued past
        // 60 ms from its clock (nothing was made again in the moments before, which would put it off a
        // round), so 150 to 250 ms after it the sound must be the new one. Counted from the events, not
        // from the call: on a loaded machine the build and the round may come late.
        QVERIFY(player.edits().waitBuilt(player.edits().requested()));
        const quint64 changed = nextRoundPosition(player);
        QVERIFY(changed > 0);
        QTRY_VERIFY_WITH_TIMEOUT(player.playTime() > changed + 250000, TestWait::kMs);
        const Heard heard = lastBlock(player);
        const double level = dB(heard.rms() / fullScale);
        const double expected = dB(to / 100.0);
        QVERIFY2(std::fabs(level - expected) < 1,
            qPrintable(QString("%1 dB, expected %2").arg(level).arg(expected)));
    }

    void onlyTheSoundsOwnEditsCountAsAChange()
    {
        NcPlayerAudioEdits edits;
        QVERIFY(!edits.changePending(100));
        NcEditSettings s;
        s.brightness = 40; // the picture's
        s.watermarks.resize(1);
        edits.setEdits(s);
        QVERIFY(!edits.changePending(100));
        QVERIFY(edits.changePending(200));
        s.eqFrequencies = { 1000 };
        s.eqGains = { std::nan("") };
        edits.setEdits(s);
        QVERIFY(edits.changePending(100));
        edits.acknowledge(100);
        QVERIFY(!edits.changePending(100));
        edits.setEdits(s); // the same again, its NaN band included
        QVERIFY(!edits.changePending(100));
        s.backgrounds.resize(1);
        s.backgrounds[0].showStart = 1;
        edits.setEdits(s);
        QVERIFY(edits.changePending(100));
    }

    void dropFromKeepsWhatComesBefore_data()
    {
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("end");
        // Two chunks of 100 ms at 1:1, from 1 s, and one at double speed after them (200 ms of source).
        QTest::newRow("inside the first") << qint64(1050000) << qint64(1050000);
        QTest::newRow("between chunks") << qint64(1100000) << qint64(1100000);
        QTest::newRow("inside the fast one") << qint64(1300000) << qint64(1300000);
        QTest::newRow("after the end") << qint64(2000000) << qint64(1400000);
        QTest::newRow("before the start") << qint64(0) << qint64(1000000);
    }

    void dropFromKeepsWhatComesBefore()
    {
        QFETCH(qint64, from);
        QFETCH(qint64, end);
        NcAudioOutput output;
        output.open(44100, 1);
        output.clear(1000000);
        const std::vector<int16_t> samples(4410, 1000);
        const double us = 1000000.0 / 44100;
        output.push(samples.data(), 4410, 1000000, us);
        output.push(samples.data(), 4410, 1100000, us);
        output.push(samples.data(), 4410, 1200000, 2 * us);
        QCOMPARE(output.dropFrom(from), end);
        QVERIFY(std::llabs(output.endPts() - end) <= 1);
        // Output time left: the fast chunk counts half its source time.
        const qint64 outputUs = end <= 1200000 ? end - 1000000 : 200000 + (end - 1200000) / 2;
        QVERIFY2(
            std::llabs(output.queuedUs() - outputUs) <= 50, qPrintable(QString::number(output.queuedUs())));
    }

    void editsFromAnotherThreadDuringSeeksTheLatestWins()
    {
        const Heard plain = listen("edit_quad.mp4", NcEditSettings());
        NcPlayer player;
        QVERIFY(player.open(fixture("edit_quad.mp4"), false, 0, 0));
        QVERIFY(player.enableWave(true));
        QVERIFY(player.setTimeInterval(100000));
        QVERIFY(player.play());
        std::atomic<bool> done { false };
        std::thread setter([&] {
            for (int n = 0; !done; ++n) {
                NcEditSettings s;
                switch (n % 4) {
                case 0:
                    s.volume = 30;
                    break;
                case 1:
                    s.eqFrequencies = { 1000, 5000 };
                    s.eqGains = { 12, -12 };
                    break;
                case 2:
                    s = withMusic("edit_tone_steps.wav", 70, 300000);
                    break;
                default:
                    s.rate = 150;
                }
                setSound(player, s);
                // Paced so that the player builds some of these graphs, not only the last.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        for (int i = 0; i < 40; ++i) {
            QVERIFY(player.seek(uint64_t((i * 370000) % 1800000), false));
            if (i % 8 == 0)
                QVERIFY(player.changeSpeed(i % 16 ? 200 : 100));
        }
        done = true;
        setter.join();
        QVERIFY(player.changeSpeed(100));
        NcEditSettings last;
        last.volume = 50;
        setSound(player, last);
        // Handed to the playback thread before the seek is asked for: the sound from the target has them.
        QVERIFY(player.edits().waitBuilt(player.edits().requested()));
        QVERIFY(player.seek(200000, false));
        QVERIFY(player.play());
        QTRY_VERIFY_WITH_TIMEOUT(player.playTime() > 600000, TestWait::kMs);
        const Heard heard = lastBlock(player);
        const double change = dB(heard.rms() / plain.rms());
        QVERIFY2(std::fabs(change + 6.02) <= 1, qPrintable(QString::number(change)));
    }

    void aSoundFormatChangeMidStreamKeepsTheEdits()
    {
        // 44.1 kHz mono at 440 Hz, then 48 kHz stereo at 880 Hz from 2 s: a new graph for the new format.
        NcEditSettings eq;
        eq.eqFrequencies = { 880 };
        eq.eqGains = { 12 };
        const Heard plain = listen("player_size_change.ts", NcEditSettings(), 100, 2600000);
        const Heard edited = listen("player_size_change.ts", eq, 100, 2600000);
        QCOMPARE(plain.loudestOf({ 440, 880 }), 880.0);
        // The edits hold after the change. The graph mixes the two channels down to the one-channel device
        // as a conversion to mono does, in floating point without normalising: up to 3 dB more than the
        // unedited path, which normalises.
        const double boost = dB(edited.level(880) / plain.level(880));
        QVERIFY2(boost >= 12 - 1.5 && boost <= 12 + 3.01 + 1.5, qPrintable(QString::number(boost)));
    }

    void aGraphThatCannotBeBuiltLeavesTheSoundUnprocessed()
    {
        // Music set while it was there, gone when the graph is built: the source plays on unedited.
        const QString copy = QDir::temp().filePath("tst_NcPlayerAudioEdits_gone.wav");
        QFile::remove(copy);
        QVERIFY(QFile::copy(TestEnv::fixture("edit_tone_steps.wav"), copy));
        NcEditSettings s = withMusic("edit_tone_steps.wav", 100);
        s.backgrounds[0].file = copy.toStdString();
        s.volume = 50;
        QVERIFY(QFile::remove(copy));
        const Heard plain = listen("edit_quad.mp4", NcEditSettings());
        const Heard heard = listen("edit_quad.mp4", s);
        QVERIFY(!heard.samples.isEmpty());
        QVERIFY2(std::fabs(dB(heard.rms() / plain.rms())) < 1, qPrintable(QString::number(heard.rms())));
    }
};

QTEST_GUILESS_MAIN(tst_NcPlayerAudioEdits)
#include "tst_NcPlayerAudioEdits.moc"
