#pragma once

#include "VEAudioTagInfo.h"
#include "VEChapterInfo.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

class YWInfoClass;

// Answers what the edit window asks about a source once, when it opens a segment: picture size (through
// the info wrapper), a cover or first-picture thumbnail, the tags and the chapter list, as Qt values and
// edit records. Used by one thread at a time; a failure shows only as false, a null image, an empty list
// or empty tags.
class YWInfoManager : public QObject
{
    Q_OBJECT

public:
    explicit YWInfoManager(QObject* parent = nullptr);
    ~YWInfoManager() override;

    // Makes the info handle unless there is one (no player is involved, whatever the name says).
    void createrPlayer();
    // Opens a file, or with disc a disc folder, and selects the program. The path is remembered
    // whatever happens; false when it does not exist, there is no handle, the open fails or the
    // program is refused.
    bool setMediaFile(const QString& path, unsigned int program, bool disc);
    // Describes the source an open player handle plays.
    bool setPlayer(void* player);
    YWInfoClass* getInfoClass() const;
    // The path last given to setMediaFile.
    QString mediaFile() const;

    // The cover, else the picture at time 0, its shorter side scaled down to size; null without either.
    QImage getThumbnail(int size) const;
    // Empty without chapters; else an entry 0 for the whole source, then one per chapter from 1.
    QList<VEChapterInfo> getChapterInfo() const;
    VEAudioTagInfo getAudioTagInfo() const;

    // "hh:mm:ss" of a time in microseconds; the hours take as many digits as they need.
    static QString timeToString(unsigned long long time);
    // The shorter side scaled down to size (never up), the aspect ratio kept.
    static QImage scaleImage(const QImage& image, int size);
    // From the library's cover record (data pointer and byte count), format from the bytes.
    static QImage scaleImageFromChar(const char* record, int size);
    // From a BMP the info handle made; bytes whose size disagrees with what the library allocated
    // give a null image.
    QImage scaleImageFromUChar(const unsigned char* bmp, int size) const;

private:
    bool hasHandle() const;

    YWInfoClass* m_info = nullptr;
    QString m_path;
};
