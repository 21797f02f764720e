/*
 * Runs ffmpeg to its end and turns the outcome into a bool.
 */
#include "BenchMaterial.h"

#include <QProcess>

#include <cstdio>

bool BenchMaterial::ffmpeg(const QStringList& args, const QString& stdoutFile)
{
    QProcess p;
    if (!stdoutFile.isEmpty())
        p.setStandardOutputFile(stdoutFile);
    p.start("ffmpeg", QStringList { "-nostdin", "-v", "error", "-y" } + args);
    // The wait is capped at 3600000 ms, one hour; a tool that cannot start also lands here, since
    // waitForFinished then returns false.
    if (!p.waitForFinished(3600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", p.readAllStandardError().constData());
        return false;
    }
    return true;
}
