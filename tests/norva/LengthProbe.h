#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// A source's length as the library's handles report it, against what independent readers find in the file.
class LengthProbe
{
public:
    // About a picture or a packet of sound: where a reader's last whole packet may differ from ours by one
    // (a packet that ends exactly at the file's end, a picture's reordering).
    static constexpr qint64 kToleranceUs = 60000;

    // The end of the last whole packet as ffprobe reads the file, from the source's start (microseconds).
    // Packets cut off by the file's end are left out: flagged corrupt, or running past the end.
    static qint64 lastPacketEnd(const QString& path);
    // The end of the last packet ffprobe reads, in its order, before the first whose bytes are all zeros
    // (where a download stopped in a file its writer had made full size), from the source's start.
    static qint64 endBeforeZeros(const QString& path);
    // Both ask ffprobe once per program for a file whose size and times of change stay those it read.
    // The length of the sound ffmpeg decodes from a FLAC file with each frame's checksums checked (a frame
    // that fails them is dropped), rounded to microseconds.
    static qint64 verifiedLength(const QString& path);
    // A whole file's length as ffprobe reads it, from the source's start: its duration, to the microsecond,
    // where that ends with its packets (within kToleranceUs); else (a header counting from time zero while
    // the first packet comes later) its last whole packet's end, within kToleranceUs.
    struct Whole
    {
        qint64 length = 0;
        qint64 tolerance = 0;
    };
    static Whole wholeLength(const QString& path);
    // The containers the length readers know, each a fixture whole_<name> and the same with other bytes
    // after its media, appended_<name>.
    static QStringList wholeFixtures();

    // The length each handle gives a file: the info handle's, the player's and the converter's (-1 where
    // one does not open it).
    struct Lengths
    {
        qint64 info = -1;
        qint64 player = -1;
        qint64 converter = -1;
    };
    static Lengths lengthsOf(const QByteArray& path);

    // Settings of a conversion to H.264 and AAC (stereo, 44.1 kHz) in MP4.
    static void h264Aac(void* config);
    // Which of 440 and 880 Hz sounds in the quarter of a second from second on, in mono sound at rate (0 for
    // neither, or silence).
    static int toneAt(const QVector<float>& samples, int rate, double second);
};
