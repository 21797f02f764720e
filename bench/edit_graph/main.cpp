// A 20 s 1080p30 H.264/AAC source encoded with crop, a quarter turn, colour adjustment, one image overlay
// and burned-in subtitles, once by the bench runner (one process over the media library, bench/runner)
// and once by the ffmpeg command-line tool with the same filters (same sizes, positions and style) and
// the same encoder settings (libx264 veryfast Baseline 4 Mb/s, AAC 128 kb/s), whole process against
// whole process, start-up included on both sides, in alternating order. Prints each side's medians and
// the paired ratios runner/ffmpeg (median, min, max) of wall and processor time, the same ratios of each
// side's own timing of its work stage (the runner from its start call, ffmpeg's -benchmark), and how
// close the two outputs are (packet counts, the video's PSNR).
//
// Usage: bench_edit_graph [work folder] [runs]   (default or "": a temporary folder, removed at the end; 3
// runs)

#include "BenchCost.h"
#include "BenchOutputs.h"
#include "BenchProcess.h"
#include "BenchRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {
const QString kRunner = QStringLiteral(BENCH_RUNNER);
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir temp;
    const QString dir = argc > 1 && argv[1][0] ? QString::fromLocal8Bit(argv[1]) : temp.path();
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    QDir().mkpath(dir);

    const QString source = dir + "/edit_source_1080p30.mp4";
    const QString overlay = dir + "/edit_overlay.png";
    const QString subtitles = dir + "/edit_subtitles.srt";
    if (!QFileInfo::exists(source)) {
        std::printf("making the 20 s 1080p30 source...\n");
        if (!BenchCost::runTool("ffmpeg",
                { "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                    "testsrc2=size=1920x1080:rate=30:duration=20", "-f", "lavfi", "-i",
                    "sine=frequency=440:sample_rate=44100:duration=20", "-c:v", "libx264", "-preset",
                    "veryfast", "-g", "60", "-pix_fmt", "yuv420p", "-b:v", "8M", "-c:a", "aac", "-b:a",
                    "128k", "-ac", "2", source })
            || !BenchCost::runTool("ffmpeg",
                { "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                    "testsrc2=size=400x200,format=rgba,colorchannelmixer=aa=0.8", "-frames:v", "1",
                    overlay })) {
            std::fprintf(stderr, "could not make the source\n");
            return 1;
        }
        QFile srt(subtitles);
        if (!srt.open(QIODevice::WriteOnly))
            return 1;
        for (int i = 0; i < 10; ++i)
            srt.write(QString("%1\n00:00:%2,000 --> 00:00:%3,500\nSubtitle line number %1\n\n")
                          .arg(i + 1)
                          .arg(i * 2, 2, 10, QChar('0'))
                          .arg(i * 2 + 1, 2, 10, QChar('0'))
                          .toUtf8());
    }
    const QString ours = dir + "/edit_ours.mp4";
    const QString theirs = dir + "/edit_ffmpeg.mp4";
    // The same chain as the edit graph builds for the runner's edit settings: crop 1536x864 at (192, 108), a
    // clockwise quarter turn, colour, the overlay at 10 % of the 864x1536 picture with alpha 200, then the
    // subtitles with the default style.
    const QString style = "FontName=DejaVu Sans,FontSize=18.000000,PrimaryColour=&H00FFFFFF,"
                          "SecondaryColour=&H00FFFFFF,OutlineColour=&H00000000,BackColour=&H7F000000,Bold=0,"
                          "Italic=0,Underline=0,StrikeOut=0,ScaleX=1.000000,ScaleY=1.000000,Spacing=0.000000,"
                          "BorderStyle=1,Outline=1.000000,Shadow=0.500000,Alignment=2,MarginL=19,MarginR=19,"
                          "MarginV=14";
    const QString graph
        = QString("[0:v]crop=w=1536:h=864:x=192:y=108:exact=1,transpose=dir=clock,setsar=sar=1,"
                  "eq=brightness=0.078431:contrast=1.100000:saturation=1.200000[v0];"
                  "movie=filename='%1',format=pix_fmts=rgba,colorchannelmixer=aa=0.784314[o];"
                  "[v0][o]overlay=x=86:y=154[v1];"
                  "[v1]subtitles=filename='%2':stream_index=0:force_style='%3',fps=30/1,"
                  "format=pix_fmts=yuv420p[v]")
              .arg(overlay, subtitles, style);

    QList<BenchProcess> a, b;
    BenchProcess::alternate(
        runs,
        [&] {
            QFile::remove(ours);
            a << BenchProcess::run(kRunner, { "edit", source, ours, overlay, subtitles });
        },
        [&] {
            QFile::remove(theirs);
            b << BenchProcess::ffmpeg({ "-i", source, "-filter_complex", graph, "-map", "[v]", "-map", "0:a",
                "-c:v", "libx264", "-preset", "veryfast", "-profile:v", "baseline", "-b:v",
                QString::number(BenchRunner::kVideoBitRate), "-c:a", "aac", "-b:a",
                QString::number(BenchRunner::kAudioBitRate), "-ac",
                QString::number(BenchRunner::kAudioChannels), "-ar",
                QString::number(BenchRunner::kAudioSampleRate), theirs });
        });
    BenchProcess::reportPaired("edit encode 20 s 1080p", "runner", a, "ffmpeg", b,
        "the runner from its start call, ffmpeg's -benchmark; both after opening the input");
    BenchOutputs::compare("runner", ours, "ffmpeg", theirs);
    return 0;
}
