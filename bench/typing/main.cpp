// Typing a start time into the cut bar of the main window, on a 3-minute 1080p H.264 source with a key
// frame every 10 s. Ten characters per round ("0:2:47.915" and the like) go to the start editor at a
// steady typing pace while the player stands paused; for each keystroke it measures
//   - keystroke to shown text: from the moment the key was due until the editor has taken it and the
//     event loop is free again (a key due while the GUI thread is busy waits in the queue: that counts);
//   - keystroke to shown picture: from the moment the key was due until the video surface has handled a
//     picture at the time of this keystroke or a later one (coalesced seeks skip the ones in between);
// and the time from the last keystroke of a round to the picture of the time finally typed. A keystroke
// that reports a time in the same picture as the time asked before it (a digit that leaves the time as
// it was, or moves it by less than a frame) asks for no new picture, whether that one is shown already
// or on its way: it is counted apart from the real seeks. Each round also lists its seeking keystrokes
// as key@time-asked(s):picture-lag(ms), those asking for no new picture as [key@time].
// Prints medians and maxima in milliseconds. Target: a real seek's picture within 100 ms (median) and
// 300 ms (worst).
//
// Usage: bench_typing [folder [pace-ms]]   (folder keeps the generated source, made again when missing;
//   without one a temporary folder, removed at the end; pace 150 ms by default)
// Needs an OpenGL-capable display for the video surface: run under xvfb-run when there is none.

#include "BenchHome.h"
#include "BenchSource.h"
#include "BenchStats.h"
#include "MainWindow.h"
#include "NorvaCodec.h"
#include "QCustomTimeEdit.h"
#include "QPlayObject.h"
#include "QTimeEditEx.h"
#include "QVideoCutDlg.h"
#include "QVideoPlayDlg.h"
#include "QYWVideoShowWidget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const uint64_t kFrame = 40000; // 25 pictures per second
const char* const kRounds[] = { "0:2:47.915", "0:1:33.270", "0:0:58.640", "0:2:12.385", "0:1:05.720",
    "0:2:39.160", "0:0:21.805", "0:1:52.430" };

struct Picture
{
    qint64 at; // ns since the bench started
    uint64_t time; // the picture's media time
};

struct Report
{
    int key; // the keystroke that made it
    uint64_t time; // the time it reported
};

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

using BenchStats::maximum;
using BenchStats::median;

// A picture shows a target when it is the picture at, just before or just after it.
bool shows(uint64_t picture, uint64_t target)
{
    return picture <= target + kFrame + 1000 && target <= picture + kFrame + 1000;
}

void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    const BenchHome home;
    QApplication app(argc, argv);
    QTemporaryDir temp;
    const QString folder = argc > 1 && argv[1][0] ? QString::fromLocal8Bit(argv[1]) : temp.path();
    const int pace = argc > 2 ? std::max(1, atoi(argv[2])) : 150;
    QDir().mkpath(folder);
    const QString path = BenchSource::make1080p(folder, 180);
    if (path.isEmpty())
        fail("could not make the source");

    MainWindow window;
    window.resize(1280, 800);
    window.show();
    window.addImportFile(path);
    auto* bar = window.findChild<QVideoCutDlg*>();
    auto* panel = window.findChild<QVideoPlayDlg*>();
    if (!bar || !panel || !bar->getItemInfo())
        fail("the source was not imported");
    // The panel drives a player the bench holds, as the import lends its own: the bench can then ask
    // which picture was shown.
    QPlayObject owner;
    if (!owner.SetVideoFile(path, 0, 0) || !panel->SetVideoPlay(path, owner.m_player))
        fail("the player did not open the source");
    void* player = owner.m_player;
    panel->OnBtnPause();
    auto* surface = panel->findChild<QYWVideoShowWidget*>();
    auto* start = bar->findChild<QCustomTimeEdit*>(QStringLiteral("m_startTimeEdit"));
    if (!surface || !start)
        fail("no video surface or start editor");
    QTimeEditEx* editor = start->editor();

    QElapsedTimer clock;
    clock.start();
    std::vector<Picture> pictures;
    // Queued after the surface's own handler of the same signal: the picture has just been drawn.
    auto drawn = [&] { pictures.push_back({ clock.nsecsElapsed(), NcGetVideoTime_Player(player) }); };
    QObject::connect(surface, &QYWVideoShowWidget::emitDrawYUVImageData, &app, drawn, Qt::QueuedConnection);
    QObject::connect(surface, &QYWVideoShowWidget::emitDrawImageData, &app, drawn, Qt::QueuedConnection);
    int key = -1;
    std::vector<Report> reports;
    QObject::connect(start, &QCustomTimeEdit::emitTimeChange, &app, [&](uint64_t t) {
        reports.push_back({ key, t });
    });

    auto waitForPicture = [&](uint64_t target, qint64 after, int timeoutMs) {
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            for (const Picture& p : pictures) {
                if (p.at >= after && shows(p.time, target))
                    return p.at;
            }
            if (waited.elapsed() > timeoutMs)
                return qint64(-1);
            QTest::qWait(1);
        }
    };

    std::vector<double> textLags, pictureLags, settles;
    int seekingKeys = 0;
    int samePictureKeys = 0;
    for (const char* typed : kRounds) {
        // From the start of the source, with the player still.
        const qint64 resetAt = clock.nsecsElapsed();
        emit start->emitTimeChange(0);
        if (waitForPicture(0, resetAt, 15000) < 0) {
            std::fprintf(stderr, "%zu pictures, last at %llu, player at %llu\n", pictures.size(),
                pictures.empty() ? 0ULL : (unsigned long long)pictures.back().time,
                (unsigned long long)NcGetVideoTime_Player(player));
            fail("no picture at the start");
        }
        QTest::qWait(300);
        window.activateWindow();
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Home);
        QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(editor, Qt::Key_Right, Qt::ShiftModifier);
        QApplication::processEvents();
        pictures.clear();
        reports.clear();

        const int count = int(strlen(typed));
        std::vector<qint64> due(size_t(count), 0);
        const qint64 first = clock.nsecsElapsed();
        for (key = 0; key < count; ++key) {
            due[size_t(key)] = first + qint64(key) * pace * 1000000;
            while (clock.nsecsElapsed() < due[size_t(key)])
                QTest::qWait(1);
            QTest::keyClick(editor, typed[key]);
            QApplication::processEvents();
            textLags.push_back(ms(clock.nsecsElapsed() - due[size_t(key)]));
        }
        if (reports.empty())
            fail("typing reported no time");
        const uint64_t final = reports.back().time;
        if (start->getCurrentTime() != final)
            fail("the editor does not hold the time typed last");
        const qint64 lastKey = due.back();
        const qint64 settled = waitForPicture(final, lastKey, 15000);
        if (settled < 0)
            fail("the picture of the time typed last never came");
        settles.push_back(ms(settled - lastKey));
        QString keyLine;
        for (int k = 0; k < count; ++k) {
            // The keystrokes that sought: the picture of their own time or of a later keystroke's.
            if (std::none_of(reports.begin(), reports.end(), [k](const Report& r) { return r.key == k; }))
                continue;
            const auto own
                = std::find_if(reports.rbegin(), reports.rend(), [k](const Report& r) { return r.key == k; });
            // The picture asked for before this key (the round's start picture when none was): a key whose
            // time falls in that same picture asks for nothing new, whether it is shown or on its way.
            uint64_t before = 0;
            for (const Report& r : reports) {
                if (r.key < k)
                    before = r.time;
            }
            const bool samePicture = own->time / kFrame == before / kFrame;
            qint64 shown = -1;
            for (const Picture& p : pictures) {
                if (samePicture || p.at < due[size_t(k)])
                    continue;
                const bool current = std::any_of(reports.begin(), reports.end(),
                    [&](const Report& r) { return r.key >= k && shows(p.time, r.time); });
                if (current) {
                    shown = p.at;
                    break;
                }
            }
            const double target = double(own->time) / 1e6;
            if (samePicture) {
                ++samePictureKeys;
                keyLine += QString::asprintf(" [%c@%.3f]", typed[k], target);
                continue;
            }
            ++seekingKeys;
            if (shown >= 0)
                pictureLags.push_back(ms(shown - due[size_t(k)]));
            keyLine += shown >= 0
                ? QString::asprintf(" %c@%.3f:%.0f", typed[k], target, ms(shown - due[size_t(k)]))
                : QString::asprintf(" %c@%.3f:-", typed[k], target);
        }
        std::printf("  typed %s: %zu times reported, last %.3f s, picture %.1f ms after the last key\n",
            typed, reports.size(), double(final) / 1e6, settles.back());
        // Each seeking keystroke: the key, the time it reported (s) and its picture's lag (ms); in brackets,
        // with no lag, those that asked for no new picture.
        std::printf("    keys%s\n", qPrintable(keyLine));
        std::fflush(stdout);
    }

    std::printf("typing into the start editor, 3-minute 1080p source, %d ms between keys, %d rounds (ms)\n",
        pace, int(sizeof kRounds / sizeof *kRounds));
    std::printf("  keystroke -> shown text      median %8.1f  max %8.1f  (%zu keys)\n", median(textLags),
        maximum(textLags), textLags.size());
    std::printf(
        "  keystroke -> shown picture   median %8.1f  max %8.1f  (real seeks: %zu of %d keys asking for "
        "another picture)\n",
        median(pictureLags), maximum(pictureLags), pictureLags.size(), seekingKeys);
    std::printf("  keys asking for the picture already shown or on its way: %d (not counted above)\n",
        samePictureKeys);
    const bool met = !pictureLags.empty() && median(pictureLags) <= 100 && maximum(pictureLags) <= 300;
    std::printf("  target: real seeks' picture median <= 100, max <= 300: %s\n", met ? "met" : "MISSED");
    std::printf(
        "  last keystroke -> final picture  median %8.1f  max %8.1f\n", median(settles), maximum(settles));
    return 0;
}
