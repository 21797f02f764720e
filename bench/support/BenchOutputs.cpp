/*
 * Compares two media files by running ffprobe and ffmpeg on them and parsing the text they print.
 * For each stream kind the packet counts come first, then digests of the undecoded packet data;
 * only video without matching digests is decoded for a PSNR, which is the costly step. The
 * findings gather in one string, printed after the durations.
 */
#include "BenchOutputs.h"

#include "BenchProcess.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {
// Packets of the first stream of a kind ("v", "a"); -1 when there is none.
int packets(const QString& file, const char* kind)
{
    const BenchProcess p = BenchProcess::run(QStringLiteral("ffprobe"),
        { "-v", "error", "-select_streams", QStringLiteral("%1:0").arg(kind), "-count_packets",
            "-show_entries", "stream=nb_read_packets", "-of", "csv=p=0", file });
    // Output that is not a number, such as the empty text for a missing stream, leaves this false
    // and gives -1, the same as a failed run.
    bool number = false;
    const int n = p.out.trimmed().toInt(&number);
    return p.ok && number ? n : -1;
}

double duration(const QString& file)
{
    const BenchProcess p = BenchProcess::run(QStringLiteral("ffprobe"),
        { "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", file });
    return p.ok ? p.out.trimmed().toDouble() : -1;
}

// The digest of the first stream of a kind's packet data.
QByteArray digest(const QString& file, const char* kind)
{
    const BenchProcess p = BenchProcess::run(QStringLiteral("ffmpeg"),
        { "-nostdin", "-v", "error", "-i", file, "-map", QStringLiteral("0:%1:0").arg(kind), "-c", "copy",
            "-f", "md5", "-" });
    return p.ok ? p.out.trimmed() : QByteArray();
}

// The mean PSNR over the pictures both have, in order: infinite when they are the same, negative when
// none was measured.
double psnr(const QString& a, const QString& b)
{
    const BenchProcess p = BenchProcess::run(QStringLiteral("ffmpeg"),
        { "-nostdin", "-hide_banner", "-v", "info", "-i", a, "-i", b, "-lavfi", "[0:v][1:v]psnr", "-f",
            "null", "-" });
    // The filter prints its summary to the error output at info level, hence -v info above.
    // "average:" has 8 characters, so "average:41.25 min:..." yields "41.25" from at + 8.
    const int at = p.err.lastIndexOf("average:");
    bool number = false;
    const double db = at < 0 ? 0 : p.err.mid(at + 8).split(' ').value(0).toDouble(&number);
    if (!number && p.err.mid(at + 8).startsWith("inf"))
        return std::numeric_limits<double>::infinity();
    return number ? db : -1;
}
} // namespace

void BenchOutputs::compare(const char* nameA, const QString& a, const char* nameB, const QString& b)
{
    QString line;
    for (const char* kind : { "v", "a" }) {
        const int na = packets(a, kind);
        const int nb = packets(b, kind);
        // A kind that neither file has is skipped; one that a single file lacks is still reported,
        // with -1 as its count.
        if (na < 0 && nb < 0)
            continue;
        const QByteArray da = digest(a, kind);
        const QByteArray db = digest(b, kind);
        // Two failed digests are both empty and would compare equal, so an empty one counts as a
        // difference.
        const bool same = !da.isEmpty() && da == db;
        line += QStringLiteral("; %1 %2/%3 packets, ")
                    .arg(kind[0] == 'v' ? QStringLiteral("video") : QStringLiteral("audio"))
                    .arg(na)
                    .arg(nb);
        line += same ? QStringLiteral("bitstream identical") : QStringLiteral("bitstream differs");
        if (!same && kind[0] == 'v' && na > 0 && nb > 0) {
            const double db = psnr(a, b);
            if (std::isinf(db))
                line += QStringLiteral(" (decoded pictures identical)");
            else if (db < 0)
                line += QStringLiteral(" (pictures not compared)");
            else
                line += QStringLiteral(" (PSNR %1 dB, picture by picture in order)").arg(db, 0, 'f', 2);
        }
    }
    std::printf("    output check, %s/%s: duration %.3f/%.3f s%s\n", nameA, nameB, duration(a), duration(b),
        qPrintable(line));
}
