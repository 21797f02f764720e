#pragma once

#include <QString>
#include <QStringList>

// The files a bench works on, made by the ffmpeg tool.
class BenchMaterial
{
public:
    // ffmpeg with these arguments after -nostdin -v error -y; its standard output into stdoutFile when
    // given (an output written through a pipe). False, with its errors printed, when it fails.
    static bool ffmpeg(const QStringList& args, const QString& stdoutFile = QString());
};
