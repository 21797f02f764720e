#pragma once

#include <QObject>

#include <cstdint>

// Owns one media-info handle of the media library. Each method calls the library function of the same
// name (prefix Nc) with the handle first; without a handle it calls nothing and answers false, 0, null
// or, for the chapter title, an empty string. Used by one thread at a time.
class YWInfoClass : public QObject
{
    Q_OBJECT

public:
    explicit YWInfoClass(QObject* parent = nullptr);
    // Closes and releases the handle.
    ~YWInfoClass() override;

    void Release_Info();
    // Makes a handle only when there is none; callers test IsCreateInfo afterwards.
    void Create_Info();
    bool IsCreateInfo() const;

    // UTF-8 paths. A failed open keeps the handle for another try.
    bool Open_Info(const char* path);
    bool OpenDVD_Info(const char* path);
    // The source a player handle has open.
    bool OpenWithPlayer_Info(void* player);

    bool HasVideo_Info() const;
    int GetVideoWidth_Info() const;
    int GetVideoHeight_Info() const;
    uint64_t GetDuration_Info() const;
    // The library's bytes (copy them at once), or null; "cover_image" gives an NcMetaDataBlob.
    const char* GetMetaData_Info(const char* key) const;

    // A picture at a time (microseconds) of a kind (0 BMP, 1 JPEG), scaled to width x height (0 for the
    // source's size); free with FreeVideoImage_Info.
    unsigned char* GetVideoImage_Info(
        unsigned long long time, unsigned kind, unsigned width, unsigned height, unsigned reserved);
    // Byte count of a picture from GetVideoImage_Info as the library allocated it; 0 for other bytes.
    unsigned GetVideoImageSize_Info(const unsigned char* image) const;
    bool FreeVideoImage_Info(unsigned char* image);

    int GetSubtlCount_Info() const;
    // -1 (all bits set) selects none.
    bool SetProgrIndex_Info(unsigned index);
    bool SetAudioIndex_Info(unsigned index);
    bool SetSubtlIndex_Info(unsigned index);
    // A subtitle file (UTF-8 path) as the edit graph reads it: false when it holds no subtitle it can decode.
    bool SetSubtlFile_Info(const char* path);
    bool EnableClosedCaption_Info(unsigned enable);

    int GetChapterCount_Info() const;
    uint64_t GetChapterStartTime_Info(unsigned index) const;
    uint64_t GetChapterDuration_Info(unsigned index) const;
    // Never null: an empty string when the library has no title.
    const char* GetChapterTitle_Info(unsigned index) const;

private:
    void* m_handle = nullptr;
};
