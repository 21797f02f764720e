/*
 * Finds the audio digests of many files by divide and retry. batch cuts the list into runs, and
 * solve tries each run as one ffmpeg process through runTogether; when that fails, it splits the
 * run by the inputs named in the errors, or in half, until single files go to
 * TagTestFiles::audioMd5. Indexes into the caller's path list travel through the recursion, so
 * results land in their places whatever the split. remember stores a batch in the static s_kept,
 * which lookup reads.
 */
#include "AudioDigests.h"

#include "TagTestFiles.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

QHash<QString, QByteArray> AudioDigests::s_kept;

QVector<QByteArray> AudioDigests::batch(const QStringList& paths)
{
    // Each input holds a few descriptors and a thread in ffmpeg: runs of at most 128.
    constexpr int kMaxInputs = 128;
    QVector<QByteArray> results(paths.size());
    // 300 paths give the index runs 0 to 127, 128 to 255 and 256 to 299.
    for (int first = 0; first < paths.size(); first += kMaxInputs) {
        QVector<int> chunk;
        for (int i = first; i < qMin(int(paths.size()), first + kMaxInputs); ++i)
            chunk << i;
        solve(paths, chunk, results);
    }
    return results;
}

void AudioDigests::solve(const QStringList& paths, const QVector<int>& which, QVector<QByteArray>& results)
{
    if (which.isEmpty())
        return;
    // The end of the recursion: a lone file takes its result from audioMd5, even when that is
    // empty for a file ffmpeg can't decode.
    if (which.size() == 1) {
        results[which[0]] = TagTestFiles::audioMd5(paths[which[0]]);
        return;
    }
    QVector<int> suspects;
    if (runTogether(paths, which, results, &suspects))
        return;
    // Inputs ffmpeg named in its errors run alone; the rest together again. Without a name
    // (or naming them all), halves.
    if (!suspects.isEmpty() && suspects.size() < which.size()) {
        // Suspects are fewer than the inputs here, so the rest is neither empty nor the whole run,
        // and the recursion shrinks.
        QVector<int> rest;
        for (int i : which) {
            if (suspects.contains(i))
                solve(paths, { i }, results);
            else
                rest << i;
        }
        solve(paths, rest, results);
        return;
    }
    // At least two inputs are left here, so neither half is empty: 5 split into 2 and 3.
    const int half = which.size() / 2;
    solve(paths, which.mid(0, half), results);
    solve(paths, which.mid(half), results);
}

bool AudioDigests::runTogether(
    const QStringList& paths, const QVector<int>& which, QVector<QByteArray>& results, QVector<int>* suspects)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    // The error rate is counted over all inputs together: 0 makes any decoding error fail the
    // run, where the single-file run fails only above two thirds.
    QStringList args = { QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"),
        QStringLiteral("-max_error_rate"), QStringLiteral("0") };
    for (int i : which)
        args << QStringLiteral("-i") << paths[i];
    // Output k takes the audio of input k alone and goes to k.md5, so the position in which ties a
    // digest to its path.
    for (int k = 0; k < which.size(); ++k) {
        args << QStringLiteral("-map") << QStringLiteral("%1:a").arg(k) << QStringLiteral("-f")
             << QStringLiteral("md5") << dir.filePath(QStringLiteral("%1.md5").arg(k));
    }
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), args);
    // Milliseconds: 2 inputs get 140000, and from 48 inputs on the cap of 600000 holds.
    const int timeout = qMin(600000, 120000 + 10000 * int(which.size()));
    if (!p.waitForFinished(timeout)) {
        // No suspects are given after a timeout, so solve goes on with halves.
        p.kill();
        p.waitForFinished(-1);
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // "path: reason", "... stream #k:s ...", "Stream map 'k:a' ...": k counts this run's inputs.
        static const QRegularExpression index(QStringLiteral("(?:#|')(\\d+):"));
        const QStringList lines = QString::fromUtf8(p.readAllStandardError()).split(QLatin1Char('\n'));
        QSet<int> named;
        for (const QString& line : lines) {
            for (int k = 0; k < which.size(); ++k) {
                if (line.startsWith(paths[which[k]] + QLatin1Char(':')))
                    named.insert(which[k]);
            }
            auto it = index.globalMatch(line);
            while (it.hasNext()) {
                // The number is a position in this run, not in paths: "#3:0" names which[3].
                const int k = it.next().captured(1).toInt();
                if (k >= 0 && k < which.size())
                    named.insert(which[k]);
            }
        }
        for (int i : which) {
            if (named.contains(i))
                *suspects << i;
        }
        return false;
    }
    // Digests are gathered first and copied only when the whole set is there, so a failed run
    // leaves results untouched.
    QVector<QByteArray> found;
    for (int k = 0; k < which.size(); ++k) {
        const QByteArray md5 = TagTestFiles::read(dir.filePath(QStringLiteral("%1.md5").arg(k))).trimmed();
        if (!md5.startsWith("MD5="))
            return false;
        found << md5;
    }
    for (int k = 0; k < which.size(); ++k)
        results[which[k]] = found[k];
    return true;
}

QString AudioDigests::key(const QString& path)
{
    // The folder is left out of the key, so a copy elsewhere under the same file name finds the
    // same digest.
    const QByteArray bytes = TagTestFiles::read(path);
    return QFileInfo(path).fileName() + QLatin1Char('/') + QString::number(bytes.size()) + QLatin1Char('/')
        + TagTestFiles::md5Hex(bytes);
}

void AudioDigests::remember(const QStringList& paths)
{
    // Keys are made from the files after the batch has run, so the files must not change during
    // this call.
    const QVector<QByteArray> digests = batch(paths);
    for (int i = 0; i < paths.size(); ++i)
        s_kept.insert(key(paths[i]), digests[i]);
}

QByteArray AudioDigests::lookup(const QString& path)
{
    // A changed file gets another key and so misses; the digest then made is not kept.
    const auto it = s_kept.constFind(key(path));
    if (it != s_kept.constEnd())
        return it.value();
    return TagTestFiles::audioMd5(path);
}
