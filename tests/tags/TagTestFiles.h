#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class CTagStream;
struct TagField;

// Helpers of the tag library tests: files, UTF-32 text, independent readers, and the write
// sequence the program runs after a conversion (clear every block, add the program's fields
// to the file's main block, write, re-read the others).
class TagTestFiles
{
public:
    struct Field
    {
        int id;
        QString text;
        QByteArray bytes; // for the picture
    };

    static QByteArray read(const QString& path);
    static bool write(const QString& path, const QByteArray& bytes);
    static std::u32string u32(const QString& text);
    static QString text(const TagField& field);
    static QByteArray bytes(const TagField& field);

    // Kind by extension: "mp3", "aac" or "ape"; the probe must find the audio.
    static int writeProgramFields(CTagStream* stream, const QString& kind, const std::vector<Field>& fields);
    static int writeProgramFields(const QString& path, const std::vector<Field>& fields);
    static std::vector<Field> programFields(const QByteArray& cover);

    // Decoded audio's md5 from ffmpeg; empty when ffmpeg cannot decode the file.
    static QByteArray audioMd5(const QString& path);
    // ffprobe's format tags as "key=value" lines (keys lower case); exit code through ok.
    static QStringList ffprobeTags(const QString& path, bool* ok);
    // A script of tests/tags/scripts (the test fails naming it when it is missing).
    static QString script(const QString& name);
    // Runs a python script (from script(); sys.argv[1] is the path), mutagen at hand; its output.
    static QString mutagen(const QString& script, const QString& path, bool* ok);
    // Folder of TagLib's sample files, kept in the repository (NORVA_TAG_CORPUS overrides it).
    static QString corpusDir();
    // A sample file of the corpus, or a generated fixture, by name. A missing file fails the
    // running test with a message naming it; the path is returned all the same.
    static QString corpusFile(const QString& name);
    static QString fixture(const QString& name);
    // Fails the running test, naming the file, when it does not exist; whether it exists.
    static bool require(const QString& path);
    static QByteArray pngBytes(int size);

    // The program's write through the tag file: open by path, clear every field, add the fields
    // with block -1, write, close. The first result that is not 0 (Open, AddField or Write).
    static int programWrite(const QString& path, const std::vector<Field>& fields);
    // TagLib's reading: "KEY=value" lines (keys upper case) and "PICTURE=size" lines; ok is
    // false when TagLib cannot read the file.
    static QStringList taglib(const QString& path, bool* ok);
    // "ffmpeg -v error -i file -f null -" prints nothing and succeeds: the file plays to the end.
    static bool playsCleanly(const QString& path, QString* errors = nullptr);
    static QString md5Hex(const QByteArray& bytes);
};
