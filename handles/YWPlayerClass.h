#pragma once

#include <QObject>

#include <cstdint>

// Owns one player handle of the media library. Each method calls the library function of the same name
// (prefix Nc) with the handle first and its own arguments after; a bool answer is true when the library
// answered non-zero. Without a handle nothing is called and the answer is false, 0, 0.0 or null. The
// wrapper keeps no media state and holds no lock: its owner calls it from one thread at a time (the GUI
// thread, or the thread an import opens a file on while nothing else uses the object), while the frame
// callbacks run on the library's playback thread.
class YWPlayerClass : public QObject
{
    Q_OBJECT

public:
    typedef unsigned (*FrameCallback)(void* user, void* frame);

    explicit YWPlayerClass(QObject* parent = nullptr);
    // Stops, closes and releases the handle.
    ~YWPlayerClass() override;

    // ---- Handle and open ----
    // Stop, close and release; the object can take a new handle afterwards.
    void Release_Player();
    // Close and release without the stop first: the close itself ends a playback, and no callback runs
    // once it returns. For an owner that lends the handle to a panel which stops it as it needs.
    void CloseAndRelease_Player();
    // Drops a held handle first; callers test IsCreatePlayer afterwards. false asks the library for
    // its create flag -3, which it treats as -1.
    void Create_Player(bool flag);
    // A second, independent player of an open player's source; drops a held handle first.
    bool Reference_Player(void* other);
    // Calls a handle another owner holds, as if open; drops a held handle first. Release_Player then only
    // forgets it: the owner stops, closes and releases it.
    void Borrow_Player(void* handle);
    // UTF-8 path; a and b the processed picture's size, c and d reserved (0).
    bool OpenEx_Player(const char* path, unsigned a, unsigned b, unsigned c, unsigned d);
    bool OpenDVD_ExPlayer(const char* path, unsigned a, unsigned b, unsigned c, unsigned d);
    bool IsCreatePlayer() const;
    // The result of the last open or reference of the handle held now.
    bool IsOpenPlayerSuccess() const;
    void* getPlayer() const;

    // ---- Queries ----
    uint64_t GetDuration_Player() const;
    uint64_t GetPlayTime_Player() const;
    uint64_t GetVideoTime_Player() const;
    // Width in the low 32 bits, height in the high ones.
    uint64_t GetVideoSize_Player() const;
    // Display aspect terms, packed as the size is.
    uint64_t GetVideoAspectRatio_Player() const;
    // The source has sound, or pictures, or both.
    bool HasVideoAndAudio_Player() const;
    // The source has sound but no sound device could be opened for it.
    bool IsAudioRendererOpenFailed_Player() const;
    // The current processed picture as a BMP file; free with FreeVideoImage_Player.
    unsigned char* CaptureVideoImage_Player(unsigned width, unsigned height, unsigned reserved);
    // The latest wave block as a WAV file image; free with FreeAudioWaveData_Player.
    unsigned char* GetAudioWaveData_Player(unsigned channels);
    // The same block as heard, after the volumes; free with FreeAudioWaveData_Player.
    unsigned char* GetAudioOutputData_Player(unsigned channels);
    // Byte count of a wave block, header included.
    unsigned GetAudioWaveDataSize_Player(const unsigned char* data) const;
    // Where the current overlay slot's text or image lies, as fractions of the processed picture.
    double GetWatermarkTextWidth_Player() const;
    double GetWatermarkTextHeight_Player() const;
    double GetWatermarkTextPosX_Player() const;
    double GetWatermarkTextPosY_Player() const;
    double GetWatermarkImageWidth_Player() const;
    double GetWatermarkImageHeight_Player() const;
    double GetWatermarkImagePosX_Player() const;
    double GetWatermarkImagePosY_Player() const;

    // ---- Transport and state ----
    bool Play_Player();
    bool Pause_Player();
    bool Stop_Player();
    bool Close_Player();
    bool Seek_Player(unsigned long long time);
    bool BeginAsyncSeek_Player(unsigned long long window);
    bool EndAsyncSeek_Player();
    // Asks a seek running on another thread to end early.
    bool CancelSeek_Player();
    bool FrameStep_Player(int direction);
    bool KeyFrameStep_Player(int direction);
    bool ChangeSpeed_Player(int percent);
    bool SetTimeInterval_Player(unsigned long long interval);
    bool IsCompleted_Player() const;
    bool IsPause_Player() const;
    bool HasVideo_Player() const;
    bool HasAudio_Player() const;

    // ---- Pictures and wave data ----
    bool SetVideoFrameHandle_Player(FrameCallback callback, void* user);
    bool SetOriginalVideoFrameHandle_Player(FrameCallback callback, void* user);
    bool ShowVideoFrame_Player();
    bool UpdateVideoFrame_Player();
    bool RefreshVideoFrame_Player();
    bool BeginSettings_Player();
    bool EndSettings_Player();
    bool FreeVideoImage_Player(unsigned char* image);
    bool EnableAudioWaveData_Player(unsigned enable);
    bool FreeAudioWaveData_Player(unsigned char* data);

    // ---- Picture adjustment ----
    bool SetVideoRotate_Player(unsigned degrees);
    bool SetVideoMirror_Player(unsigned mirror);
    bool SetVideoPadAndColor_Player(unsigned pad, unsigned color);
    bool SetVideoCrop_Player(double x, double y, double width, double height);
    bool SetVideoAspectRatio_Player(unsigned x, unsigned y);
    bool SetVideoSaturation_Player(unsigned percent);
    bool SetVideoContrast_Player(unsigned percent);
    bool SetVideoHue_Player(unsigned hue);
    bool SetVideoYOffset_Player(unsigned brightness);

    // ---- Overlay slots ----
    bool SetVideoWatermarkMaxCount_Player(unsigned count);
    bool SetWatermarkIndex_Player(unsigned index);
    bool SetWatermarkBorderAlpha_Player(unsigned alpha);

    // ---- Image overlay of the current slot ----
    bool SetWatermarkImageFile_Player(const char* path);
    bool SetWatermarkImageMaskFile_Player(const char* path);
    bool SetWatermarkImageMirror_Player(unsigned mirror);
    bool SetWatermarkImageShowTime_Player(unsigned long long start, unsigned long long end);
    bool SetWatermarkImageSplitTime_Player(unsigned long long start, unsigned long long end);
    bool SetWatermarkImageMixMode_Player(unsigned mode);
    bool SetWatermarkImagePosition_Player(double x, double y);
    bool SetWatermarkImageSize_Player(double width, double height);
    bool SetWatermarkImageAngle_Player(int degrees);
    bool SetWatermarkImageAlpha_Player(unsigned alpha);
    bool SetWatermarkImageScale_Player(unsigned x, unsigned y);
    bool SetWatermarkImageLoop_Player(unsigned loop);
    bool SetWatermarkImageCrop_Player(double x, double y, double width, double height);
    bool EnableWatermarkImageBorder_Player(int enable);

    // ---- Text overlay of the current slot ----
    bool SetWatermarkText_Player(const char* text);
    bool SetWatermarkTextShowTime_Player(unsigned long long start, unsigned long long end);
    bool SetWatermarkTextLayerTopmost_Player(unsigned topmost);
    bool SetWatermarkTextScale_Player(unsigned x, unsigned y);
    bool SetWatermarkTextFont_Player(const char* family);
    bool SetWatermarkTextSize_Player(unsigned size);
    bool SetWatermarkTextBold_Player(unsigned bold);
    bool SetWatermarkTextItalic_Player(unsigned italic);
    bool SetWatermarkTextUnderline_Player(unsigned underline);
    bool SetWatermarkTextStrikeout_Player(unsigned strikeout);
    bool SetWatermarkTextColor_Player(unsigned color);
    bool SetWatermarkTextShadowColor_Player(unsigned color);
    bool SetWatermarkTextOutlineColor_Player(unsigned color);
    bool SetWatermarkTextShadowOffset_Player(double offset);
    bool SetWatermarkTextOutlineSize_Player(double size);
    bool SetWatermarkTextAngle_Player(int degrees);
    bool EnableWatermarkTextBorder_Player(unsigned enable);
    bool SetWatermarkTextAlpha_Player(unsigned alpha);
    bool SetWatermarkTextPosition_Player(double x, double y);
    bool SetWatermarkTextSpacingH_Player(double spacing);
    bool SetWatermarkTextSpacingV_Player(double spacing);

    // ---- Subtitle style ----
    bool SetSubtlAlpha_Player(unsigned alpha);
    bool SetSubtlScale_Player(unsigned x, unsigned y);
    bool SetSubtlDelay_Player(long long delay);
    bool SetSubtlTextFont_Player(const char* family);
    bool SetSubtlTextSize_Player(unsigned size);
    bool SetSubtlTextBold_Player(unsigned bold);
    bool SetSubtlTextItalic_Player(unsigned italic);
    bool SetSubtlTextUnderline_Player(unsigned underline);
    bool SetSubtlTextStrikeout_Player(unsigned strikeout);
    bool SetSubtlTextColor_Player(unsigned color);
    bool SetSubtlTextShadowColor_Player(unsigned color);
    bool SetSubtlTextOutlineColor_Player(unsigned color);
    bool SetSubtlTextShadowOffset_Player(double offset);
    bool SetSubtlTextOutlineSize_Player(double size);
    bool SetSubtlTextAlign_Player(unsigned align);
    bool SetSubtlTextSpacingH_Player(double spacing);
    bool SetSubtlTextSpacingV_Player(double spacing);
    bool SetSubtlTextMarginH_Player(double margin);
    bool SetSubtlTextMarginV_Player(double margin);

    // ---- Tracks ----
    // Track indices take -1 (all bits set) for none.
    bool SetProgrIndex_Player(unsigned index);
    bool SetAudioIndex_Player(unsigned index);
    bool SetSubtlIndex_Player(unsigned index);
    bool SetSubtlFile_Player(const char* path);
    bool EnableClosedCaption_Player(unsigned enable);

    // ---- Sound ----
    bool SetAudioEqualize_Player(double* frequencies, double* gains, unsigned count);
    bool SetAudioRate_Player(unsigned long long percent);
    bool SetAudioVolume_Player(unsigned long long percent);
    bool SetAudioRendererVolume_Player(unsigned long long percent);

    // ---- Background sound of the current slot ----
    bool SetAudioBackgroundIndex_Player(unsigned index);
    bool SetAudioBackgroundFile_Player(const char* path);
    bool SetAudioBackgroundLoop_Player(unsigned loop);
    bool SetAudioBackgroundMixMode_Player(unsigned mode);
    bool SetAudioBackgroundVolume_Player(unsigned percent);
    bool SetAudioBackgroundWeight_Player(unsigned percent);
    bool SetAudioBackgroundShowTime_Player(unsigned long long start, unsigned long long end);
    bool SetAudioBackgroundSplitTime_Player(unsigned long long start, unsigned long long end);

private:
    template <typename Function, typename... Args> bool call(Function function, Args... args) const;
    template <typename Result, typename Function, typename... Args>
    Result ask(Result none, Function function, Args... args) const;

    void* m_handle = nullptr;
    bool m_open = false;
    bool m_borrowed = false;
};
