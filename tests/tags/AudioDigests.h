#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// Decoded audio's md5 of many files in few ffmpeg runs, each result the one
// TagTestFiles::audioMd5 gives for that file alone (ffmpeg's start costs more than decoding
// a small file). Results are kept by file name and content, so a test that prepares its files
// up front reads them back row by row.
class AudioDigests
{
public:
    // What TagTestFiles::audioMd5 returns for each path, in order. A run over several inputs
    // counts only when it succeeds with no decoding error at all (one input's errors must not
    // hide in the others' error rate); the inputs of a failed run are retried in smaller runs,
    // down to the single-file run, so each result is exactly the single-file one.
    static QVector<QByteArray> batch(const QStringList& paths);

    // Digests of these files as they are now, kept for lookup().
    static void remember(const QStringList& paths);
    // The kept digest of a file of the same name and bytes; otherwise ffmpeg on this file alone.
    static QByteArray lookup(const QString& path);

private:
    static void solve(const QStringList& paths, const QVector<int>& which, QVector<QByteArray>& results);
    static bool runTogether(const QStringList& paths, const QVector<int>& which, QVector<QByteArray>& results,
        QVector<int>* suspects);
    static QString key(const QString& path);

    static QHash<QString, QByteArray> s_kept;
};
