/*
 * Helpers for tag tests: they make files with known tags, read them back with independent tools
 * and check that the audio still decodes. Tags are written either block by block on a stream
 * (writeProgramFields) or through the IAudioTagFile interface (programWrite), both from the same
 * Field list, which programFields can supply. The readers run ffprobe, Python scripts or a TagLib
 * helper as separate processes and return their output as text. Paths to test data go through
 * require, which fails the running test when a file is missing.
 */
#include "TagTestFiles.h"

#include "AudioStreamProbe.h"
#include "CApeTagBlock.h"
#include "CFileTagStream.h"
#include "CId3v1TagBlock.h"
#include "CId3v2TagBlock.h"
#include "CTagFieldList.h"
#include "IAudioTagFile.h"
#include "TagField.h"
#include "TestEnv.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QVector>
#include <QtTest/QTest>

#include <memory>

QByteArray TagTestFiles::read(const QString& path)
{
    // A file that can't be opened gives the same empty array as an empty file.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool TagTestFiles::write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

std::u32string TagTestFiles::u32(const QString& text)
{
    // One element per code point: a character outside the basic plane, two units in a QString,
    // becomes one here.
    const QVector<uint> units = text.toUcs4();
    return std::u32string(units.begin(), units.end());
}

QString TagTestFiles::text(const TagField& field)
{
    // Field lengths are in bytes and text is UTF-32, so a length of 16 is 4 characters. A field of
    // another kind gives an empty string.
    if (!field.data || field.kind != 0)
        return QString();
    return QString::fromUcs4(static_cast<const uint*>(field.data), field.length / 4);
}

QByteArray TagTestFiles::bytes(const TagField& field)
{
    if (!field.data)
        return QByteArray();
    return QByteArray(static_cast<const char*>(field.data), field.length);
}

int TagTestFiles::writeProgramFields(
    CTagStream* stream, const QString& kind, const std::vector<Field>& fields)
{
    // Stays -1 for an unknown kind as well as for a stream without audio of its kind, so both
    // leave before a tag block is made.
    int64_t probe = -1;
    if (kind == QLatin1String("mp3"))
        probe = FindMpegAudioStart(stream);
    else if (kind == QLatin1String("aac"))
        probe = FindAdtsAudioStart(stream);
    else if (kind == QLatin1String("ape"))
        probe = FindApeAudioStart(stream);
    if (probe < 0)
        return -1;
    int r1 = 0, r2 = 0, r6 = 0;
    std::unique_ptr<CTagBlock> ape(new CApeTagBlock(stream, &r6));
    std::unique_ptr<CTagBlock> v1(new CId3v1TagBlock(stream, &r1));
    std::unique_ptr<CTagBlock> v2(new CId3v2TagBlock(stream, &r2));
    if (r6 < 0 || r1 < 0 || r2 < 0)
        return -1;
    // All three blocks are emptied, but only main gets new fields; the other two are written
    // without any, so no old values stay beside the new ones.
    for (CTagBlock* block : { ape.get(), v1.get(), v2.get() })
        block->GetFields()->ClearFields();
    CTagBlock* main = kind == QLatin1String("ape") ? ape.get() : v2.get();
    const int slot = kind == QLatin1String("ape") ? kTagSlotApe : kTagSlotId3v2;
    for (const Field& f : fields) {
        if (f.id == kTagPicture) {
            main->GetFields()->AddField(
                slot, f.id, kTagKindBinary, f.bytes.size(), const_cast<char*>(f.bytes.data()));
        } else {
            std::u32string t = u32(f.text);
            main->GetFields()->AddField(slot, f.id, kTagKindText, int(t.size() * 4), &t[0]);
        }
    }
    int result = 0;
    // ID3v2 goes last because it lies at the front of the file: a change in its size moves
    // everything behind it, and the other two blocks must then be reloaded to match.
    for (CTagBlock* block : { v1.get(), ape.get(), v2.get() }) {
        if (block->Write() < 0)
            result = -1;
        if (result < 0)
            return -1;
        if (block == v2.get()) {
            if (v1->Reload() < 0 || ape->Reload() < 0)
                return -1;
        }
    }
    return result;
}

int TagTestFiles::writeProgramFields(const QString& path, const std::vector<Field>& fields)
{
    // The kind comes from the file's suffix in lower case, so "a.MP3" is handled as mp3.
    const std::u32string name = u32(path);
    int result = -1;
    CFileTagStream stream(name.c_str(), CFileTagStream::kReadWrite, &result);
    if (result < 0)
        return -1;
    return writeProgramFields(&stream, QFileInfo(path).suffix().toLower(), fields);
}

std::vector<TagTestFiles::Field> TagTestFiles::programFields(const QByteArray& cover)
{
    // The texts cover two-, three- and four-byte UTF-8 characters. The comment's literal is split
    // after \x9f because the following "e" would otherwise be read as one more hex digit.
    std::vector<Field> fields = {
        { kTagTitle, QString::fromUtf8("Caf\xc3\xa9 \xf0\x9f\x8e\xb5 title"), {} },
        { kTagArtist, QString::fromUtf8("\xe5\xbc\xa0\xe4\xb8\x89"), {} },
        { kTagAlbum, QStringLiteral("The Album"), {} },
        { kTagGenre, QStringLiteral("Jazz"), {} },
        { kTagYear, QStringLiteral("2021"), {} },
        { kTagTrack, QStringLiteral("4/9"), {} },
        { kTagComment,
            QString::fromUtf8("Stra\xc3\x9f"
                              "e comment"),
            {} },
        { kTagCopyright, QStringLiteral("(c) Us"), {} },
    };
    if (!cover.isEmpty())
        fields.push_back({ kTagPicture, QString(), cover });
    return fields;
}

QByteArray TagTestFiles::audioMd5(const QString& path)
{
    int code = -1;
    const QByteArray out = TestEnv::run(QStringLiteral("ffmpeg"),
        { QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"),
            path, QStringLiteral("-map"), QStringLiteral("0:a"), QStringLiteral("-f"), QStringLiteral("md5"),
            QStringLiteral("-") },
        &code);
    // The output is one "MD5=..." line, trimmed just as AudioDigests trims its files, so the two
    // can be compared directly. A failed run gives an empty array.
    return code == 0 ? out.trimmed() : QByteArray();
}

QStringList TagTestFiles::ffprobeTags(const QString& path, bool* ok)
{
    int code = -1;
    const QByteArray out = TestEnv::run(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
            QStringLiteral("format_tags"), QStringLiteral("-of"),
            QStringLiteral("default=noprint_wrappers=1:nokey=0"), path },
        &code);
    if (ok)
        *ok = code == 0;
    QStringList lines;
    for (const QString& line : QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int eq = line.indexOf(QLatin1Char('='));
        // Only the key is put in lower case and freed of its prefix: "TAG:ARTIST=Bob" becomes
        // "artist=Bob".
        QString key = line.left(eq).toLower();
        if (key.startsWith(QLatin1String("tag:")))
            key = key.mid(4);
        lines << key + line.mid(eq);
    }
    return lines;
}

QString TagTestFiles::mutagen(const QString& script, const QString& path, bool* ok)
{
    int code = -1;
    const QByteArray out = TestEnv::run(QStringLiteral("/usr/bin/python3"), { script, path }, &code);
    // The output is returned even when the script fails, so a caller that needs success must pass
    // ok.
    if (ok)
        *ok = code == 0;
    return QString::fromUtf8(out);
}

QString TagTestFiles::script(const QString& name)
{
    const QString path = TestEnv::sourceDir() + QStringLiteral("/tests/tags/scripts/") + name;
    // A missing file marks the test as failed, but the path is still returned and the caller runs
    // on.
    require(path);
    return path;
}

QString TagTestFiles::corpusDir()
{
    // The environment variable takes the place of the corpus folder in the source tree when it is
    // set and not empty.
    const QByteArray env = qgetenv("NORVA_TAG_CORPUS");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    return TestEnv::sourceDir() + QStringLiteral("/tests/data/taglib");
}

QString TagTestFiles::corpusFile(const QString& name)
{
    const QString path = corpusDir() + QLatin1Char('/') + name;
    require(path);
    return path;
}

QString TagTestFiles::fixture(const QString& name)
{
    const QString path = TestEnv::fixturesDir() + QLatin1Char('/') + name;
    require(path);
    return path;
}

bool TagTestFiles::require(const QString& path)
{
    if (QFileInfo(path).isFile())
        return true;
    const QByteArray message = "missing test data file " + QFile::encodeName(path);
    // qFail records the failure without leaving the test function; a caller that must stop has to
    // test the return value.
    QTest::qFail(message.constData(), __FILE__, __LINE__);
    return false;
}

QByteArray TagTestFiles::pngBytes(int size)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // The filler depends only on the position, so equal sizes give equal bytes: position 8 gets
    // 255, position 9 gets 286 cut to a byte, 30. Only the signature is that of a PNG; there is no
    // picture to decode.
    while (png.size() < size)
        png.append(char(png.size() * 31 + 7));
    // Cuts the signature itself when size is below 8.
    png.resize(size);
    return png;
}

int TagTestFiles::programWrite(const QString& path, const std::vector<Field>& fields)
{
    IAudioTagFile* file = CreateAudioTagFile();
    if (!file)
        return -1;
    const std::u32string name = u32(path);
    // The cast needs a wchar_t of 4 bytes, as on Linux.
    int result = file->Open(reinterpret_cast<const wchar_t*>(name.c_str()));
    if (result == 0)
        result = file->ClearFields();
    for (const Field& f : fields) {
        // The first nonzero result stops the adding and skips Write, and is what the caller gets.
        if (result != 0)
            break;
        if (f.id == kTagPicture) {
            result = file->AddField(TagField {
                -1, f.id, kTagKindBinary, int(f.bytes.size()), const_cast<char*>(f.bytes.data()) });
        } else {
            std::u32string t = u32(f.text);
            result = file->AddField(TagField { -1, f.id, kTagKindText, int(t.size() * 4), &t[0] });
        }
    }
    if (result == 0)
        result = file->Write();
    // Reached on failure too, so the object is closed and destroyed on each path after its
    // creation.
    file->Close();
    DestroyAudioTagFile(file);
    return result;
}

QStringList TagTestFiles::taglib(const QString& path, bool* ok)
{
    int code = -1;
    // The helper program is expected in the same folder as the test's own executable.
    const QByteArray out = TestEnv::run(
        QCoreApplication::applicationDirPath() + QStringLiteral("/taglib_tags"), { path }, &code);
    if (ok)
        *ok = code == 0;
    return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool TagTestFiles::playsCleanly(const QString& path, QString* errors)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"),
        { QStringLiteral("-nostdin"), QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"),
            path, QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-") });
    // On a timeout errors is left as it was.
    if (!p.waitForFinished(120000))
        return false;
    const QByteArray err = p.readAllStandardError() + p.readAllStandardOutput();
    if (errors)
        *errors = QString::fromUtf8(err);
    // An exit code of 0 is not enough: ffmpeg can report decoding errors and still end normally,
    // so its output must be empty too.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && err.trimmed().isEmpty();
}

QString TagTestFiles::md5Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}
