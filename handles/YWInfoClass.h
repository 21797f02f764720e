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
    // Closes and releases an owned handle.
    ~YWInfoClass() override;

    // Closes and releases an owned handle, forgets a borrowed one; safe to repeat.
    void Release_Info();
    // Makes a handle only when there is none; callers test IsCreateInfo afterwards.
    void Create_Info();
    // Calls reach handle (may be null), which another owner keeps open; a release only forgets it.
    // Drops a held handle first.
    void Borrow_Info(void* handle);
    bool IsCreateInfo() const;
    // The handle, for helpers that read pictures from it; null without one.
    void* getInfo() const { return m_handle; }

    // UTF-8 paths. A failed open keeps the handle for another try.
    bool Open_Info(const char* path);
    bool OpenDVD_Info(const char* path);
    // The source a player handle has open.
    bool OpenWithPlayer_Info(void* player);
    // A source held in memory (the bytes are copied), such as a cover picture in a format Qt cannot read.
    bool OpenMemory_Info(const void* data, uint64_t size);

    bool HasVideo_Info() const;
    int GetVideoWidth_Info() const;
    int GetVideoHeight_Info() const;
    uint64_t GetDuration_Info() const;
    // The library's bytes (copy them at once), or null; "cover_image" gives an NcMetaDataBlob.
    const char* GetMetaData_Info(const char* key) const;
    // The bytes and byte count of an NcMetaDataBlob that GetMetaData_Info answered; null and 0 for null.
    static const unsigned char* GetMetaDataBlobData_Info(const void* blob);
    static uint32_t GetMetaDataBlobSize_Info(const void* blob);

    // The picture kinds GetVideoImage_Info makes.
    static constexpr unsigned kImageBmp = 0;
    static constexpr unsigned kImageEncoded = 1;
    // A picture at a time (microseconds) of a kind (kImageBmp, or kImageEncoded: JPEG), scaled to width x
    // height (0 for the source's size); free with FreeVideoImage_Info.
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

    // ---- Programs and tracks: the selected one's properties, read after the Set..Index call ----
    const char* GetFormatName_Info() const;
    bool CanSeek_Info() const;
    int GetProgrCount_Info() const;
    const char* GetProgrName_Info() const;
    bool HasAudio_Info() const;
    int GetVideoCount_Info() const;
    int GetAudioCount_Info() const;
    bool SetVideoIndex_Info(unsigned index);
    bool SetSubtlFileEx_Info(const char* path, unsigned track, unsigned reserved);
    int GetVideoAspectRatioX_Info() const;
    int GetVideoAspectRatioY_Info() const;
    int GetVideoFrameRateNum_Info() const;
    int GetVideoFrameRateDen_Info() const;
    int GetVideoCodecId_Info() const;
    const char* GetVideoCodecName_Info() const;
    const char* GetVideoLanguage_Info() const;
    const char* GetVideoTrackTitle_Info() const;
    const unsigned char* GetVideoExtraData_Info() const;
    unsigned GetVideoExtraDataSize_Info() const;
    int GetVideoTrackParamA_Info() const;
    int GetVideoTrackParamB_Info() const;
    int GetVideoTrackParamC_Info() const;
    uint64_t GetVideoTrackValue64_Info() const;
    int GetAudioCodecId_Info() const;
    const char* GetAudioCodecName_Info() const;
    const char* GetAudioLanguage_Info() const;
    const char* GetAudioTrackTitle_Info() const;
    const unsigned char* GetAudioExtraData_Info() const;
    unsigned GetAudioExtraDataSize_Info() const;
    int GetAudioTrackParamA_Info() const;
    int GetAudioTrackParamB_Info() const;
    int GetAudioTrackParamC_Info() const;
    int GetAudioTrackParamD_Info() const;
    int GetAudioTrackParamE_Info() const;
    uint64_t GetAudioTrackValue64_Info() const;
    int GetSubtlCodecId_Info() const;
    const char* GetSubtlCodecName_Info() const;
    const char* GetSubtlLanguage_Info() const;
    const char* GetSubtlTrackTitle_Info() const;
    const unsigned char* GetSubtlExtraData_Info() const;
    unsigned GetSubtlExtraDataSize_Info() const;
    uint64_t GetSubtlTrackValue64_Info() const;

private:
    void* m_handle = nullptr;
    bool m_owned = false;
};
