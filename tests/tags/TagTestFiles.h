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
    // Runs a python snippet with mutagen (sys.argv[1] is the path); its output.
    static QString mutagen(const QString& script, const QString& path, bool* ok);
    // Folder of TagLib's sample files.
    static QString corpusDir();
    static QByteArray pngBytes(int size);
};
