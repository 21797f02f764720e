#pragma once

#include <cstdint>

// Owns one convert configuration handle of the media library: the codec, picture, sound, subtitle and edit
// settings a converter or merger is opened with. Each setter calls the library function of the same name
// (prefix Nc) with the handle first; true when the library answered non-zero. Without a handle nothing is
// called and the answer is false. A borrowed view reaches a handle another owner keeps and never releases
// it. Used by one thread at a time.
class YWConvertConfigClass
{
public:
    YWConvertConfigClass();
    // Releases an owned handle.
    ~YWConvertConfigClass();
    YWConvertConfigClass(YWConvertConfigClass&& other) noexcept;
    YWConvertConfigClass& operator=(YWConvertConfigClass&& other) noexcept;
    YWConvertConfigClass(const YWConvertConfigClass&) = delete;
    YWConvertConfigClass& operator=(const YWConvertConfigClass&) = delete;

    // Calls reach handle (may be null); the view never releases it.
    static YWConvertConfigClass borrow(void* handle);

    // Drops a held handle first; callers test IsCreateConfig afterwards.
    void Create_ConvertConfig();
    // Releases an owned handle, forgets a borrowed one; safe to repeat.
    void Release_ConvertConfig();
    bool IsCreateConfig() const;
    // The handle for a converter's or merger's open, or null.
    void* getConfig() const;

    // A cover picture's bytes as a metadata value (copied), or null; free with ReleaseMetaDataBlob.
    static const char* CreateMetaDataBlob_ConvertConfig(const void* data, uint32_t size);
    static bool ReleaseMetaDataBlob_ConvertConfig(const char* blob);

    bool SetVideoCodec_ConvertConfig(int codecId);
    bool SetAudioCodec_ConvertConfig(int codecId);
    bool SetEncodeFlagA_ConvertConfig(int flag);
    bool SetEncodeFlagB_ConvertConfig(int flag);
    bool SetVideoCodecOption_ConvertConfig(int option);
    bool SetVideoProfile_ConvertConfig(int profile);
    bool SetVideoSize_ConvertConfig(int width, int height);
    bool SetVideoFrameRate_ConvertConfig(int num, int den);
    bool SetVideoBitRate_ConvertConfig(unsigned bitsPerSecond);
    bool SetAudioBitRate_ConvertConfig(unsigned bitsPerSecond);
    bool SetAudioChannels_ConvertConfig(int channels);
    bool SetAudioSampleRate_ConvertConfig(int sampleRate);
    bool SetVideoQuality_ConvertConfig(int quality);
    bool SetAudioQuality_ConvertConfig(int quality);
    bool SetOptionString_ConvertConfig(const char* options);
    bool SetProgrIndex_ConvertConfig(int index);
    bool SetAudioIndex_ConvertConfig(int index);
    bool SetAudioTrackMask_ConvertConfig(uint64_t mask);
    bool SetAudioTrackString_ConvertConfig(const char* text);
    bool SetSubtlIndex_ConvertConfig(int index);
    bool SetSubtlTrackMask_ConvertConfig(uint64_t mask);
    bool SetSubtlTrackString_ConvertConfig(const char* text);
    bool SetSubtlFile_ConvertConfig(const char* path);
    bool SetSubtlCodec_ConvertConfig(int codecId);
    bool SetVideoYOffset_ConvertConfig(int value);
    bool SetVideoSaturation_ConvertConfig(int value);
    bool SetVideoContrast_ConvertConfig(int value);
    bool SetVideoHue_ConvertConfig(int value);
    bool SetVideoAspectRatio_ConvertConfig(int x, int y);
    bool SetVideoRotate_ConvertConfig(int degrees);
    bool SetVideoMirror_ConvertConfig(int mirror);
    bool SetVideoPadAndColor_ConvertConfig(int pad, int color);
    bool SetVideoCrop_ConvertConfig(double x, double y, double width, double height);
    bool SetVideoWatermarkMaxCount_ConvertConfig(int count);
    bool SetWatermarkIndex_ConvertConfig(int slot);
    bool SetWatermarkImageFile_ConvertConfig(const char* path);
    bool SetWatermarkImageMaskFile_ConvertConfig(const char* path);
    bool SetWatermarkImageMirror_ConvertConfig(int mirror);
    bool SetWatermarkImagePosition_ConvertConfig(double x, double y);
    bool SetWatermarkImageScale_ConvertConfig(int x, int y);
    bool SetWatermarkImageAngle_ConvertConfig(int degrees);
    bool SetWatermarkImageAlpha_ConvertConfig(int alpha);
    bool SetWatermarkImageMixMode_ConvertConfig(int mode);
    bool SetWatermarkImageSize_ConvertConfig(double width, double height);
    bool SetWatermarkImageLoop_ConvertConfig(int loop);
    bool SetWatermarkImageCrop_ConvertConfig(double x, double y, double width, double height);
    bool SetWatermarkText_ConvertConfig(const char* text);
    bool SetWatermarkTextAlpha_ConvertConfig(int alpha);
    bool SetWatermarkTextPosition_ConvertConfig(double x, double y);
    bool SetWatermarkTextAngle_ConvertConfig(int degrees);
    bool SetWatermarkTextBold_ConvertConfig(int on);
    bool SetWatermarkTextSize_ConvertConfig(int size);
    bool SetWatermarkTextFont_ConvertConfig(const char* font);
    bool SetWatermarkTextColor_ConvertConfig(int color);
    bool SetWatermarkTextOutlineColor_ConvertConfig(int color);
    bool SetWatermarkTextOutlineSize_ConvertConfig(double size);
    bool SetWatermarkTextShadowColor_ConvertConfig(int color);
    bool SetWatermarkTextShadowOffset_ConvertConfig(double offset);
    bool SetWatermarkTextItalic_ConvertConfig(int on);
    bool SetWatermarkTextUnderline_ConvertConfig(int on);
    bool SetWatermarkTextStrikeout_ConvertConfig(int on);
    bool SetWatermarkTextScale_ConvertConfig(int x, int y);
    bool SetWatermarkTextLayerTopmost_ConvertConfig(int on);
    bool SetWatermarkTextSpacingH_ConvertConfig(double spacing);
    bool SetWatermarkTextSpacingV_ConvertConfig(double spacing);
    bool SetSubtlAlpha_ConvertConfig(int alpha);
    bool SetSubtlScale_ConvertConfig(int x, int y);
    bool SetSubtlDelay_ConvertConfig(int64_t delay);
    bool SetSubtlTextFont_ConvertConfig(const char* font);
    bool SetSubtlTextBold_ConvertConfig(int on);
    bool SetSubtlTextItalic_ConvertConfig(int on);
    bool SetSubtlTextUnderline_ConvertConfig(int on);
    bool SetSubtlTextStrikeout_ConvertConfig(int on);
    bool SetSubtlTextSize_ConvertConfig(int size);
    bool SetSubtlTextColor_ConvertConfig(int color);
    bool SetSubtlTextShadowColor_ConvertConfig(int color);
    bool SetSubtlTextOutlineColor_ConvertConfig(int color);
    bool SetSubtlTextShadowOffset_ConvertConfig(double offset);
    bool SetSubtlTextOutlineSize_ConvertConfig(double size);
    bool SetSubtlTextMarginH_ConvertConfig(double margin);
    bool SetSubtlTextMarginV_ConvertConfig(double margin);
    bool SetSubtlTextAlign_ConvertConfig(int align);
    bool SetSubtlTextSpacingH_ConvertConfig(double spacing);
    bool SetSubtlTextSpacingV_ConvertConfig(double spacing);
    bool SetAudioBackgroundIndex_ConvertConfig(int slot);
    bool SetAudioBackgroundFile_ConvertConfig(const char* path);
    bool SetAudioBackgroundLoop_ConvertConfig(int loop);
    bool SetAudioBackgroundMixMode_ConvertConfig(int mode);
    bool SetAudioBackgroundVolume_ConvertConfig(int volume);
    bool SetAudioBackgroundWeight_ConvertConfig(int weight);
    bool SetAudioBackgroundShowTime_ConvertConfig(uint64_t start, uint64_t end);
    bool SetAudioBackgroundSplitTime_ConvertConfig(uint64_t start, uint64_t end);
    bool SetAudioVolume_ConvertConfig(int percent);
    bool SetAudioRate_ConvertConfig(int percent);
    bool ChangeSpeed_ConvertConfig(int percent);
    bool SetAudioEqualize_ConvertConfig(const double* frequencies, const double* gains, int count);
    bool EnableClosedCaption_ConvertConfig(int enable);
    bool SetMetaData_ConvertConfig(const char* key, const char* value);

private:
    void* m_handle = nullptr;
    bool m_owned = false;
};
