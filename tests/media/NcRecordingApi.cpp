#include "NcRecorder.h"

#include "NorvaCodec.h"

#include <QString>
#include <QStringList>

// A recording stand-in for the media library's converter, configuration and merger calls. Linked
// into a test executable, these definitions take the place of the library's, so the calls the code
// under test makes become visible: each is recorded as "Name(arguments)" without its handle
// argument, and answers what the test scripted (1, or a fresh handle, by default).

namespace {

QString str(const char* value)
{
    return value ? QString::fromUtf8(value) : QStringLiteral("null");
}

QString number(double value)
{
    return QString::number(value);
}

QString values(const double* array, int count)
{
    if (!array)
        return QStringLiteral("null");
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << number(array[i]);
    return "[" + list.join(' ') + "]";
}

void* handle(const char* name)
{
    return NcRecorder::next(name, 1) ? NcRecorder::newHandle() : nullptr;
}

} // namespace

extern "C" {

NC_API void* NcCreate_ConvertConfig(void)
{
    NcRecorder::record("NcCreate_ConvertConfig", QStringList());
    return handle("NcCreate_ConvertConfig");
}

NC_API int NcRelease_ConvertConfig(void* config)
{
    NcRecorder::record("NcRelease_ConvertConfig", QStringList());
    return NcRecorder::next("NcRelease_ConvertConfig", 1);
}

NC_API int NcSetVideoCodec_ConvertConfig(void* config, int codecId)
{
    NcRecorder::record("NcSetVideoCodec_ConvertConfig", QStringList() << QString::number(codecId));
    return NcRecorder::next("NcSetVideoCodec_ConvertConfig", 1);
}

NC_API int NcSetAudioCodec_ConvertConfig(void* config, int codecId)
{
    NcRecorder::record("NcSetAudioCodec_ConvertConfig", QStringList() << QString::number(codecId));
    return NcRecorder::next("NcSetAudioCodec_ConvertConfig", 1);
}

NC_API int NcSetEncodeFlagA_ConvertConfig(void* config, int flag)
{
    NcRecorder::record("NcSetEncodeFlagA_ConvertConfig", QStringList() << QString::number(flag));
    return NcRecorder::next("NcSetEncodeFlagA_ConvertConfig", 1);
}

NC_API int NcSetEncodeFlagB_ConvertConfig(void* config, int flag)
{
    NcRecorder::record("NcSetEncodeFlagB_ConvertConfig", QStringList() << QString::number(flag));
    return NcRecorder::next("NcSetEncodeFlagB_ConvertConfig", 1);
}

NC_API int NcSetVideoCodecOption_ConvertConfig(void* config, int option)
{
    NcRecorder::record("NcSetVideoCodecOption_ConvertConfig", QStringList() << QString::number(option));
    return NcRecorder::next("NcSetVideoCodecOption_ConvertConfig", 1);
}

NC_API int NcSetVideoProfile_ConvertConfig(void* config, int profile)
{
    NcRecorder::record("NcSetVideoProfile_ConvertConfig", QStringList() << QString::number(profile));
    return NcRecorder::next("NcSetVideoProfile_ConvertConfig", 1);
}

NC_API int NcSetVideoSize_ConvertConfig(void* config, int width, int height)
{
    NcRecorder::record(
        "NcSetVideoSize_ConvertConfig", QStringList() << QString::number(width) << QString::number(height));
    return NcRecorder::next("NcSetVideoSize_ConvertConfig", 1);
}

NC_API int NcSetVideoFrameRate_ConvertConfig(void* config, int num, int den)
{
    NcRecorder::record(
        "NcSetVideoFrameRate_ConvertConfig", QStringList() << QString::number(num) << QString::number(den));
    return NcRecorder::next("NcSetVideoFrameRate_ConvertConfig", 1);
}

NC_API int NcSetVideoBitRate_ConvertConfig(void* config, unsigned bitsPerSecond)
{
    NcRecorder::record("NcSetVideoBitRate_ConvertConfig", QStringList() << QString::number(bitsPerSecond));
    return NcRecorder::next("NcSetVideoBitRate_ConvertConfig", 1);
}

NC_API int NcSetAudioBitRate_ConvertConfig(void* config, unsigned bitsPerSecond)
{
    NcRecorder::record("NcSetAudioBitRate_ConvertConfig", QStringList() << QString::number(bitsPerSecond));
    return NcRecorder::next("NcSetAudioBitRate_ConvertConfig", 1);
}

NC_API int NcSetAudioChannels_ConvertConfig(void* config, int channels)
{
    NcRecorder::record("NcSetAudioChannels_ConvertConfig", QStringList() << QString::number(channels));
    return NcRecorder::next("NcSetAudioChannels_ConvertConfig", 1);
}

NC_API int NcSetAudioSampleRate_ConvertConfig(void* config, int sampleRate)
{
    NcRecorder::record("NcSetAudioSampleRate_ConvertConfig", QStringList() << QString::number(sampleRate));
    return NcRecorder::next("NcSetAudioSampleRate_ConvertConfig", 1);
}

NC_API int NcSetVideoQuality_ConvertConfig(void* config, int quality)
{
    NcRecorder::record("NcSetVideoQuality_ConvertConfig", QStringList() << QString::number(quality));
    return NcRecorder::next("NcSetVideoQuality_ConvertConfig", 1);
}

NC_API int NcSetAudioQuality_ConvertConfig(void* config, int quality)
{
    NcRecorder::record("NcSetAudioQuality_ConvertConfig", QStringList() << QString::number(quality));
    return NcRecorder::next("NcSetAudioQuality_ConvertConfig", 1);
}

NC_API int NcSetOptionString_ConvertConfig(void* config, const char* options)
{
    NcRecorder::record("NcSetOptionString_ConvertConfig", QStringList() << str(options));
    return NcRecorder::next("NcSetOptionString_ConvertConfig", 1);
}

NC_API int NcSetProgrIndex_ConvertConfig(void* config, int index)
{
    NcRecorder::record("NcSetProgrIndex_ConvertConfig", QStringList() << QString::number(index));
    return NcRecorder::next("NcSetProgrIndex_ConvertConfig", 1);
}

NC_API int NcSetAudioIndex_ConvertConfig(void* config, int index)
{
    NcRecorder::record("NcSetAudioIndex_ConvertConfig", QStringList() << QString::number(index));
    return NcRecorder::next("NcSetAudioIndex_ConvertConfig", 1);
}

NC_API int NcSetAudioTrackMask_ConvertConfig(void* config, uint64_t mask)
{
    NcRecorder::record("NcSetAudioTrackMask_ConvertConfig", QStringList() << QString::number(mask));
    return NcRecorder::next("NcSetAudioTrackMask_ConvertConfig", 1);
}

NC_API int NcSetAudioTrackString_ConvertConfig(void* config, const char* text)
{
    NcRecorder::record("NcSetAudioTrackString_ConvertConfig", QStringList() << str(text));
    return NcRecorder::next("NcSetAudioTrackString_ConvertConfig", 1);
}

NC_API int NcSetSubtlIndex_ConvertConfig(void* config, int index)
{
    NcRecorder::record("NcSetSubtlIndex_ConvertConfig", QStringList() << QString::number(index));
    return NcRecorder::next("NcSetSubtlIndex_ConvertConfig", 1);
}

NC_API int NcSetSubtlTrackMask_ConvertConfig(void* config, uint64_t mask)
{
    NcRecorder::record("NcSetSubtlTrackMask_ConvertConfig", QStringList() << QString::number(mask));
    return NcRecorder::next("NcSetSubtlTrackMask_ConvertConfig", 1);
}

NC_API int NcSetSubtlTrackString_ConvertConfig(void* config, const char* text)
{
    NcRecorder::record("NcSetSubtlTrackString_ConvertConfig", QStringList() << str(text));
    return NcRecorder::next("NcSetSubtlTrackString_ConvertConfig", 1);
}

NC_API int NcSetSubtlFile_ConvertConfig(void* config, const char* path)
{
    NcRecorder::record("NcSetSubtlFile_ConvertConfig", QStringList() << str(path));
    return NcRecorder::next("NcSetSubtlFile_ConvertConfig", 1);
}

NC_API int NcSetSubtlCodec_ConvertConfig(void* config, int codecId)
{
    NcRecorder::record("NcSetSubtlCodec_ConvertConfig", QStringList() << QString::number(codecId));
    return NcRecorder::next("NcSetSubtlCodec_ConvertConfig", 1);
}

NC_API int NcSetVideoYOffset_ConvertConfig(void* config, int value)
{
    NcRecorder::record("NcSetVideoYOffset_ConvertConfig", QStringList() << QString::number(value));
    return NcRecorder::next("NcSetVideoYOffset_ConvertConfig", 1);
}

NC_API int NcSetVideoSaturation_ConvertConfig(void* config, int value)
{
    NcRecorder::record("NcSetVideoSaturation_ConvertConfig", QStringList() << QString::number(value));
    return NcRecorder::next("NcSetVideoSaturation_ConvertConfig", 1);
}

NC_API int NcSetVideoContrast_ConvertConfig(void* config, int value)
{
    NcRecorder::record("NcSetVideoContrast_ConvertConfig", QStringList() << QString::number(value));
    return NcRecorder::next("NcSetVideoContrast_ConvertConfig", 1);
}

NC_API int NcSetVideoHue_ConvertConfig(void* config, int value)
{
    NcRecorder::record("NcSetVideoHue_ConvertConfig", QStringList() << QString::number(value));
    return NcRecorder::next("NcSetVideoHue_ConvertConfig", 1);
}

NC_API int NcSetVideoAspectRatio_ConvertConfig(void* config, int x, int y)
{
    NcRecorder::record(
        "NcSetVideoAspectRatio_ConvertConfig", QStringList() << QString::number(x) << QString::number(y));
    return NcRecorder::next("NcSetVideoAspectRatio_ConvertConfig", 1);
}

NC_API int NcSetVideoRotate_ConvertConfig(void* config, int degrees)
{
    NcRecorder::record("NcSetVideoRotate_ConvertConfig", QStringList() << QString::number(degrees));
    return NcRecorder::next("NcSetVideoRotate_ConvertConfig", 1);
}

NC_API int NcSetVideoMirror_ConvertConfig(void* config, int mirror)
{
    NcRecorder::record("NcSetVideoMirror_ConvertConfig", QStringList() << QString::number(mirror));
    return NcRecorder::next("NcSetVideoMirror_ConvertConfig", 1);
}

NC_API int NcSetVideoPadAndColor_ConvertConfig(void* config, int pad, int color)
{
    NcRecorder::record("NcSetVideoPadAndColor_ConvertConfig",
        QStringList() << QString::number(pad) << QString::number(color));
    return NcRecorder::next("NcSetVideoPadAndColor_ConvertConfig", 1);
}

NC_API int NcSetVideoCrop_ConvertConfig(void* config, double x, double y, double width, double height)
{
    NcRecorder::record("NcSetVideoCrop_ConvertConfig",
        QStringList() << number(double(x)) << number(double(y)) << number(double(width))
                      << number(double(height)));
    return NcRecorder::next("NcSetVideoCrop_ConvertConfig", 1);
}

NC_API int NcSetVideoWatermarkMaxCount_ConvertConfig(void* config, int count)
{
    NcRecorder::record("NcSetVideoWatermarkMaxCount_ConvertConfig", QStringList() << QString::number(count));
    return NcRecorder::next("NcSetVideoWatermarkMaxCount_ConvertConfig", 1);
}

NC_API int NcSetWatermarkIndex_ConvertConfig(void* config, int slot)
{
    NcRecorder::record("NcSetWatermarkIndex_ConvertConfig", QStringList() << QString::number(slot));
    return NcRecorder::next("NcSetWatermarkIndex_ConvertConfig", 1);
}

NC_API int NcSetWatermarkImageFile_ConvertConfig(void* config, const char* path)
{
    NcRecorder::record("NcSetWatermarkImageFile_ConvertConfig", QStringList() << str(path));
    return NcRecorder::next("NcSetWatermarkImageFile_ConvertConfig", 1);
}

NC_API int NcSetWatermarkImageMaskFile_ConvertConfig(void* config, const char* path)
{
    NcRecorder::record("NcSetWatermarkImageMaskFile_ConvertConfig", QStringList() << str(path));
    return NcRecorder::next("NcSetWatermarkImageMaskFile_ConvertConfig", 1);
}

NC_API int NcSetWatermarkImageMirror_ConvertConfig(void* config, int mirror)
{
    NcRecorder::record("NcSetWatermarkImageMirror_ConvertConfig", QStringList() << QString::number(mirror));
    return NcRecorder::next("NcSetWatermarkImageMirror_ConvertConfig", 1);
}

NC_API int NcSetWatermarkImagePosition_ConvertConfig(void* config, double x, double y)
{
    NcRecorder::record(
        "NcSetWatermarkImagePosition_ConvertConfig", QStringList() << number(double(x)) << number(double(y)));
    return NcRecorder::next("NcSetWatermarkImagePosition_ConvertConfig", 1);
}

NC_API int NcSetWatermarkImageScale_ConvertConfig(void* config, int x, int y)
{
    NcRecorder::record(
        "NcSetWatermarkImageScale_ConvertConfig", QStringList() << QString::number(x) << QString::number(y));
    return NcRecorder::next("NcSetWatermarkImageScale_ConvertConfig", 1);
}

NC_API int NcSetWatermarkImageAngle_ConvertConfig(void* config, int degrees)
{
    NcRecorder::record("NcSetWatermarkImageAngle_ConvertConfig", QStringList() << QString::number(degrees));
    return NcRecorder::next("NcSetWatermarkImageAngle_ConvertConfig", 1);
}

NC_API int NcSetWatermarkImageAlpha_ConvertConfig(void* config, int alpha)
{
    NcRecorder::record("NcSetWatermarkImageAlpha_ConvertConfig", QStringList() << QString::number(alpha));
    return NcRecorder::next("NcSetWatermarkImageAlpha_ConvertConfig", 1);
}

NC_API int NcSetWatermarkImageMixMode_ConvertConfig(void* config, int mode)
{
    NcRecorder::record("NcSetWatermarkImageMixMode_ConvertConfig", QStringList() << QString::number(mode));
    return NcRecorder::next("NcSetWatermarkImageMixMode_ConvertConfig", 1);
}

NC_API int NcSetWatermarkImageSize_ConvertConfig(void* config, double width, double height)
{
    NcRecorder::record("NcSetWatermarkImageSize_ConvertConfig",
        QStringList() << number(double(width)) << number(double(height)));
    return NcRecorder::next("NcSetWatermarkImageSize_ConvertConfig", 1);
}

NC_API int NcSetWatermarkImageLoop_ConvertConfig(void* config, int loop)
{
    NcRecorder::record("NcSetWatermarkImageLoop_ConvertConfig", QStringList() << QString::number(loop));
    return NcRecorder::next("NcSetWatermarkImageLoop_ConvertConfig", 1);
}

NC_API int NcSetWatermarkImageCrop_ConvertConfig(
    void* config, double x, double y, double width, double height)
{
    NcRecorder::record("NcSetWatermarkImageCrop_ConvertConfig",
        QStringList() << number(double(x)) << number(double(y)) << number(double(width))
                      << number(double(height)));
    return NcRecorder::next("NcSetWatermarkImageCrop_ConvertConfig", 1);
}

NC_API int NcSetWatermarkText_ConvertConfig(void* config, const char* text)
{
    NcRecorder::record("NcSetWatermarkText_ConvertConfig", QStringList() << str(text));
    return NcRecorder::next("NcSetWatermarkText_ConvertConfig", 1);
}

NC_API int NcSetWatermarkTextAlpha_ConvertConfig(void* config, int alpha)
{
    NcRecorder::record("NcSetWatermarkTextAlpha_ConvertConfig", QStringList() << QString::number(alpha));
    return NcRecorder::next("NcSetWatermarkTextAlpha_ConvertConfig", 1);
}

NC_API int NcSetWatermarkTextPosition_ConvertConfig(void* config, double x, double y)
{
    NcRecorder::record(
        "NcSetWatermarkTextPosition_ConvertConfig", QStringList() << number(double(x)) << number(double(y)));
    return NcRecorder::next("NcSetWatermarkTextPosition_ConvertConfig", 1);
}

NC_API int NcSetWatermarkTextAngle_ConvertConfig(void* config, int degrees)
{
    NcRecorder::record("NcSetWatermarkTextAngle_ConvertConfig", QStringList() << QString::number(degrees));
    return NcRecorder::next("NcSetWatermarkTextAngle_ConvertConfig", 1);
}

NC_API int NcSetWatermarkTextBold_ConvertConfig(void* config, int on)
{
    NcRecorder::record("NcSetWatermarkTextBold_ConvertConfig", QStringList() << QString::number(on));
    return NcRecorder::next("NcSetWatermarkTextBold_ConvertConfig", 1);
}

NC_API int NcSetWatermarkTextSize_ConvertConfig(void* config, int size)
{
    NcRecorder::record("NcSetWatermarkTextSize_ConvertConfig", QStringList() << QString::number(size));
    return NcRecorder::next("NcSetWatermarkTextSize_ConvertConfig", 1);
}

NC_API int NcSetWatermarkTextFont_ConvertConfig(void* config, const char* font)
{
    NcRecorder::record("NcSetWatermarkTextFont_ConvertConfig", QStringList() << str(font));
    return NcRecorder::next("NcSetWatermarkTextFont_ConvertConfig", 1);
}

NC_API int NcSetWatermarkTextColor_ConvertConfig(void* config, int color)
{
    NcRecorder::record("NcSetWatermarkTextColor_ConvertConfig", QStringList() << QString::number(color));
    return NcRecorder::next("NcSetWatermarkTextColor_ConvertConfig", 1);
}

NC_API int NcSetWatermarkTextOutlineColor_ConvertConfig(void* config, int color)
{
    NcRecorder::record(
        "NcSetWatermarkTextOutlineColor_ConvertConfig", QStringList() << QString::number(color));
    return NcRecorder::next("NcSetWatermarkTextOutlineColor_ConvertConfig", 1);
}

NC_API int NcSetWatermarkTextOutlineSize_ConvertConfig(void* config, double size)
{
    NcRecorder::record("NcSetWatermarkTextOutlineSize_ConvertConfig", QStringList() << number(double(size)));
    return NcRecorder::next("NcSetWatermarkTextOutlineSize_ConvertConfig", 1);
}

NC_API int NcSetWatermarkTextShadowColor_ConvertConfig(void* config, int color)
{
    NcRecorder::record(
        "NcSetWatermarkTextShadowColor_ConvertConfig", QStringList() << QString::number(color));
    return NcRecorder::next("NcSetWatermarkTextShadowColor_ConvertConfig", 1);
}

NC_API int NcSetWatermarkTextShadowOffset_ConvertConfig(void* config, double offset)
{
    NcRecorder::record(
        "NcSetWatermarkTextShadowOffset_ConvertConfig", QStringList() << number(double(offset)));
    return NcRecorder::next("NcSetWatermarkTextShadowOffset_ConvertConfig", 1);
}

NC_API int NcSetWatermarkTextItalic_ConvertConfig(void* config, int on)
{
    NcRecorder::record("NcSetWatermarkTextItalic_ConvertConfig", QStringList() << QString::number(on));
    return NcRecorder::next("NcSetWatermarkTextItalic_ConvertConfig", 1);
}

NC_API int NcSetWatermarkTextUnderline_ConvertConfig(void* config, int on)
{
    NcRecorder::record("NcSetWatermarkTextUnderline_ConvertConfig", QStringList() << QString::number(on));
    return NcRecorder::next("NcSetWatermarkTextUnderline_ConvertConfig", 1);
}

NC_API int NcSetWatermarkTextStrikeout_ConvertConfig(void* config, int on)
{
    NcRecorder::record("NcSetWatermarkTextStrikeout_ConvertConfig", QStringList() << QString::number(on));
    return NcRecorder::next("NcSetWatermarkTextStrikeout_ConvertConfig", 1);
}

NC_API int NcSetWatermarkTextScale_ConvertConfig(void* config, int x, int y)
{
    NcRecorder::record(
        "NcSetWatermarkTextScale_ConvertConfig", QStringList() << QString::number(x) << QString::number(y));
    return NcRecorder::next("NcSetWatermarkTextScale_ConvertConfig", 1);
}

NC_API int NcSetWatermarkTextLayerTopmost_ConvertConfig(void* config, int on)
{
    NcRecorder::record("NcSetWatermarkTextLayerTopmost_ConvertConfig", QStringList() << QString::number(on));
    return NcRecorder::next("NcSetWatermarkTextLayerTopmost_ConvertConfig", 1);
}

NC_API int NcSetWatermarkTextSpacingH_ConvertConfig(void* config, double spacing)
{
    NcRecorder::record("NcSetWatermarkTextSpacingH_ConvertConfig", QStringList() << number(double(spacing)));
    return NcRecorder::next("NcSetWatermarkTextSpacingH_ConvertConfig", 1);
}

NC_API int NcSetWatermarkTextSpacingV_ConvertConfig(void* config, double spacing)
{
    NcRecorder::record("NcSetWatermarkTextSpacingV_ConvertConfig", QStringList() << number(double(spacing)));
    return NcRecorder::next("NcSetWatermarkTextSpacingV_ConvertConfig", 1);
}

NC_API int NcSetSubtlAlpha_ConvertConfig(void* config, int alpha)
{
    NcRecorder::record("NcSetSubtlAlpha_ConvertConfig", QStringList() << QString::number(alpha));
    return NcRecorder::next("NcSetSubtlAlpha_ConvertConfig", 1);
}

NC_API int NcSetSubtlScale_ConvertConfig(void* config, int x, int y)
{
    NcRecorder::record(
        "NcSetSubtlScale_ConvertConfig", QStringList() << QString::number(x) << QString::number(y));
    return NcRecorder::next("NcSetSubtlScale_ConvertConfig", 1);
}

NC_API int NcSetSubtlDelay_ConvertConfig(void* config, int64_t delay)
{
    NcRecorder::record("NcSetSubtlDelay_ConvertConfig", QStringList() << QString::number(delay));
    return NcRecorder::next("NcSetSubtlDelay_ConvertConfig", 1);
}

NC_API int NcSetSubtlTextFont_ConvertConfig(void* config, const char* font)
{
    NcRecorder::record("NcSetSubtlTextFont_ConvertConfig", QStringList() << str(font));
    return NcRecorder::next("NcSetSubtlTextFont_ConvertConfig", 1);
}

NC_API int NcSetSubtlTextBold_ConvertConfig(void* config, int on)
{
    NcRecorder::record("NcSetSubtlTextBold_ConvertConfig", QStringList() << QString::number(on));
    return NcRecorder::next("NcSetSubtlTextBold_ConvertConfig", 1);
}

NC_API int NcSetSubtlTextItalic_ConvertConfig(void* config, int on)
{
    NcRecorder::record("NcSetSubtlTextItalic_ConvertConfig", QStringList() << QString::number(on));
    return NcRecorder::next("NcSetSubtlTextItalic_ConvertConfig", 1);
}

NC_API int NcSetSubtlTextUnderline_ConvertConfig(void* config, int on)
{
    NcRecorder::record("NcSetSubtlTextUnderline_ConvertConfig", QStringList() << QString::number(on));
    return NcRecorder::next("NcSetSubtlTextUnderline_ConvertConfig", 1);
}

NC_API int NcSetSubtlTextStrikeout_ConvertConfig(void* config, int on)
{
    NcRecorder::record("NcSetSubtlTextStrikeout_ConvertConfig", QStringList() << QString::number(on));
    return NcRecorder::next("NcSetSubtlTextStrikeout_ConvertConfig", 1);
}

NC_API int NcSetSubtlTextSize_ConvertConfig(void* config, int size)
{
    NcRecorder::record("NcSetSubtlTextSize_ConvertConfig", QStringList() << QString::number(size));
    return NcRecorder::next("NcSetSubtlTextSize_ConvertConfig", 1);
}

NC_API int NcSetSubtlTextColor_ConvertConfig(void* config, int color)
{
    NcRecorder::record("NcSetSubtlTextColor_ConvertConfig", QStringList() << QString::number(color));
    return NcRecorder::next("NcSetSubtlTextColor_ConvertConfig", 1);
}

NC_API int NcSetSubtlTextShadowColor_ConvertConfig(void* config, int color)
{
    NcRecorder::record("NcSetSubtlTextShadowColor_ConvertConfig", QStringList() << QString::number(color));
    return NcRecorder::next("NcSetSubtlTextShadowColor_ConvertConfig", 1);
}

NC_API int NcSetSubtlTextOutlineColor_ConvertConfig(void* config, int color)
{
    NcRecorder::record("NcSetSubtlTextOutlineColor_ConvertConfig", QStringList() << QString::number(color));
    return NcRecorder::next("NcSetSubtlTextOutlineColor_ConvertConfig", 1);
}

NC_API int NcSetSubtlTextShadowOffset_ConvertConfig(void* config, double offset)
{
    NcRecorder::record("NcSetSubtlTextShadowOffset_ConvertConfig", QStringList() << number(double(offset)));
    return NcRecorder::next("NcSetSubtlTextShadowOffset_ConvertConfig", 1);
}

NC_API int NcSetSubtlTextOutlineSize_ConvertConfig(void* config, double size)
{
    NcRecorder::record("NcSetSubtlTextOutlineSize_ConvertConfig", QStringList() << number(double(size)));
    return NcRecorder::next("NcSetSubtlTextOutlineSize_ConvertConfig", 1);
}

NC_API int NcSetSubtlTextMarginH_ConvertConfig(void* config, double margin)
{
    NcRecorder::record("NcSetSubtlTextMarginH_ConvertConfig", QStringList() << number(double(margin)));
    return NcRecorder::next("NcSetSubtlTextMarginH_ConvertConfig", 1);
}

NC_API int NcSetSubtlTextMarginV_ConvertConfig(void* config, double margin)
{
    NcRecorder::record("NcSetSubtlTextMarginV_ConvertConfig", QStringList() << number(double(margin)));
    return NcRecorder::next("NcSetSubtlTextMarginV_ConvertConfig", 1);
}

NC_API int NcSetSubtlTextAlign_ConvertConfig(void* config, int align)
{
    NcRecorder::record("NcSetSubtlTextAlign_ConvertConfig", QStringList() << QString::number(align));
    return NcRecorder::next("NcSetSubtlTextAlign_ConvertConfig", 1);
}

NC_API int NcSetSubtlTextSpacingH_ConvertConfig(void* config, double spacing)
{
    NcRecorder::record("NcSetSubtlTextSpacingH_ConvertConfig", QStringList() << number(double(spacing)));
    return NcRecorder::next("NcSetSubtlTextSpacingH_ConvertConfig", 1);
}

NC_API int NcSetSubtlTextSpacingV_ConvertConfig(void* config, double spacing)
{
    NcRecorder::record("NcSetSubtlTextSpacingV_ConvertConfig", QStringList() << number(double(spacing)));
    return NcRecorder::next("NcSetSubtlTextSpacingV_ConvertConfig", 1);
}

NC_API int NcSetAudioBackgroundIndex_ConvertConfig(void* config, int slot)
{
    NcRecorder::record("NcSetAudioBackgroundIndex_ConvertConfig", QStringList() << QString::number(slot));
    return NcRecorder::next("NcSetAudioBackgroundIndex_ConvertConfig", 1);
}

NC_API int NcSetAudioBackgroundFile_ConvertConfig(void* config, const char* path)
{
    NcRecorder::record("NcSetAudioBackgroundFile_ConvertConfig", QStringList() << str(path));
    return NcRecorder::next("NcSetAudioBackgroundFile_ConvertConfig", 1);
}

NC_API int NcSetAudioBackgroundLoop_ConvertConfig(void* config, int loop)
{
    NcRecorder::record("NcSetAudioBackgroundLoop_ConvertConfig", QStringList() << QString::number(loop));
    return NcRecorder::next("NcSetAudioBackgroundLoop_ConvertConfig", 1);
}

NC_API int NcSetAudioBackgroundMixMode_ConvertConfig(void* config, int mode)
{
    NcRecorder::record("NcSetAudioBackgroundMixMode_ConvertConfig", QStringList() << QString::number(mode));
    return NcRecorder::next("NcSetAudioBackgroundMixMode_ConvertConfig", 1);
}

NC_API int NcSetAudioBackgroundVolume_ConvertConfig(void* config, int volume)
{
    NcRecorder::record("NcSetAudioBackgroundVolume_ConvertConfig", QStringList() << QString::number(volume));
    return NcRecorder::next("NcSetAudioBackgroundVolume_ConvertConfig", 1);
}

NC_API int NcSetAudioBackgroundWeight_ConvertConfig(void* config, int weight)
{
    NcRecorder::record("NcSetAudioBackgroundWeight_ConvertConfig", QStringList() << QString::number(weight));
    return NcRecorder::next("NcSetAudioBackgroundWeight_ConvertConfig", 1);
}

NC_API int NcSetAudioBackgroundShowTime_ConvertConfig(void* config, uint64_t start, uint64_t end)
{
    NcRecorder::record("NcSetAudioBackgroundShowTime_ConvertConfig",
        QStringList() << QString::number(start) << QString::number(end));
    return NcRecorder::next("NcSetAudioBackgroundShowTime_ConvertConfig", 1);
}

NC_API int NcSetAudioBackgroundSplitTime_ConvertConfig(void* config, uint64_t start, uint64_t end)
{
    NcRecorder::record("NcSetAudioBackgroundSplitTime_ConvertConfig",
        QStringList() << QString::number(start) << QString::number(end));
    return NcRecorder::next("NcSetAudioBackgroundSplitTime_ConvertConfig", 1);
}

NC_API int NcSetAudioVolume_ConvertConfig(void* config, int percent)
{
    NcRecorder::record("NcSetAudioVolume_ConvertConfig", QStringList() << QString::number(percent));
    return NcRecorder::next("NcSetAudioVolume_ConvertConfig", 1);
}

NC_API int NcSetAudioRate_ConvertConfig(void* config, int percent)
{
    NcRecorder::record("NcSetAudioRate_ConvertConfig", QStringList() << QString::number(percent));
    return NcRecorder::next("NcSetAudioRate_ConvertConfig", 1);
}

NC_API int NcChangeSpeed_ConvertConfig(void* config, int percent)
{
    NcRecorder::record("NcChangeSpeed_ConvertConfig", QStringList() << QString::number(percent));
    return NcRecorder::next("NcChangeSpeed_ConvertConfig", 1);
}

NC_API int NcSetAudioEqualize_ConvertConfig(
    void* config, const double* frequencies, const double* gains, int count)
{
    NcRecorder::record("NcSetAudioEqualize_ConvertConfig",
        QStringList() << values(frequencies, count) << values(gains, count) << QString::number(count));
    return NcRecorder::next("NcSetAudioEqualize_ConvertConfig", 1);
}

NC_API int NcEnableClosedCaption_ConvertConfig(void* config, int enable)
{
    NcRecorder::record("NcEnableClosedCaption_ConvertConfig", QStringList() << QString::number(enable));
    return NcRecorder::next("NcEnableClosedCaption_ConvertConfig", 1);
}

NC_API int NcSetMetaData_ConvertConfig(void* config, const char* key, const char* value)
{
    NcRecorder::record("NcSetMetaData_ConvertConfig", QStringList() << str(key) << str(value));
    return NcRecorder::next("NcSetMetaData_ConvertConfig", 1);
}

NC_API const char* NcCreateMetaDataBlob_ConvertConfig(const void* data, uint32_t size)
{
    NcRecorder::record("NcCreateMetaDataBlob_ConvertConfig",
        QStringList() << QString(data ? "ptr" : "null") << QString::number(size));
    return NcRecorder::next("NcCreateMetaDataBlob_ConvertConfig", 1) ? "blob" : nullptr;
}

NC_API int NcReleaseMetaDataBlob_ConvertConfig(const char* blob)
{
    NcRecorder::record("NcReleaseMetaDataBlob_ConvertConfig", QStringList() << str(blob));
    return NcRecorder::next("NcReleaseMetaDataBlob_ConvertConfig", 1);
}

NC_API void* NcCreate_Converter(int flags)
{
    NcRecorder::record("NcCreate_Converter", QStringList() << QString::number(flags));
    return handle("NcCreate_Converter");
}

NC_API void* NcCreateLossless_Converter(int flags)
{
    NcRecorder::record("NcCreateLossless_Converter", QStringList() << QString::number(flags));
    return handle("NcCreateLossless_Converter");
}

NC_API int NcOpen_Converter(
    void* converter, const char* source, const char* output, const char* formatName, void* config)
{
    NcRecorder::record("NcOpen_Converter",
        QStringList() << str(source) << str(output) << str(formatName) << QString(config ? "ptr" : "null"));
    return NcRecorder::next("NcOpen_Converter", 1);
}

NC_API int NcOpenDVD_Converter(
    void* converter, const char* source, const char* output, const char* formatName, void* config)
{
    NcRecorder::record("NcOpenDVD_Converter",
        QStringList() << str(source) << str(output) << str(formatName) << QString(config ? "ptr" : "null"));
    return NcRecorder::next("NcOpenDVD_Converter", 1);
}

NC_API int NcSetTimeRange_Converter(void* converter, uint64_t start, uint64_t length)
{
    NcRecorder::record(
        "NcSetTimeRange_Converter", QStringList() << QString::number(start) << QString::number(length));
    return NcRecorder::next("NcSetTimeRange_Converter", 1);
}

NC_API int NcStart_Converter(void* converter)
{
    NcRecorder::record("NcStart_Converter", QStringList());
    return NcRecorder::next("NcStart_Converter", 1);
}

NC_API int NcIsCompleted_Converter(void* converter)
{
    NcRecorder::record("NcIsCompleted_Converter", QStringList());
    return NcRecorder::next("NcIsCompleted_Converter", 1);
}

NC_API int NcIsStopped_Converter(void* converter)
{
    NcRecorder::record("NcIsStopped_Converter", QStringList());
    return NcRecorder::next("NcIsStopped_Converter", 1);
}

NC_API uint64_t NcGetPosition_Converter(void* converter)
{
    NcRecorder::record("NcGetPosition_Converter", QStringList());
    return uint64_t(NcRecorder::next("NcGetPosition_Converter", 0));
}

NC_API uint64_t NcGetDuration_Converter(void* converter)
{
    NcRecorder::record("NcGetDuration_Converter", QStringList());
    return uint64_t(NcRecorder::next("NcGetDuration_Converter", 0));
}

NC_API int NcStop_Converter(void* converter)
{
    NcRecorder::record("NcStop_Converter", QStringList());
    return NcRecorder::next("NcStop_Converter", 1);
}

NC_API int NcClose_Converter(void* converter)
{
    NcRecorder::record("NcClose_Converter", QStringList());
    return NcRecorder::next("NcClose_Converter", 1);
}

NC_API int NcRelease_Converter(void* converter)
{
    NcRecorder::record("NcRelease_Converter", QStringList());
    return NcRecorder::next("NcRelease_Converter", 1);
}

NC_API int NcAddChapter_Converter(void* handle, uint64_t start, uint64_t duration, const char* title)
{
    NcRecorder::record("NcAddChapter_Converter",
        QStringList() << QString::number(start) << QString::number(duration) << str(title));
    return NcRecorder::next("NcAddChapter_Converter", 1);
}

NC_API void* NcCreate_Merger(int flags)
{
    NcRecorder::record("NcCreate_Merger", QStringList() << QString::number(flags));
    return handle("NcCreate_Merger");
}

NC_API void* NcCreateLossless_Merger(int flags)
{
    NcRecorder::record("NcCreateLossless_Merger", QStringList() << QString::number(flags));
    return handle("NcCreateLossless_Merger");
}

NC_API int NcOpen_Merger(void* merger, const char* output, const char* formatName, void* config)
{
    NcRecorder::record(
        "NcOpen_Merger", QStringList() << str(output) << str(formatName) << QString(config ? "ptr" : "null"));
    return NcRecorder::next("NcOpen_Merger", 1);
}

NC_API int NcStart_Merger(void* merger)
{
    NcRecorder::record("NcStart_Merger", QStringList());
    return NcRecorder::next("NcStart_Merger", 1);
}

NC_API int NcAddTask_Merger(void* merger, const char* source, uint64_t start, uint64_t length, void* config)
{
    NcRecorder::record("NcAddTask_Merger",
        QStringList() << str(source) << QString::number(start) << QString::number(length)
                      << QString(config ? "ptr" : "null"));
    return NcRecorder::next("NcAddTask_Merger", 1);
}

NC_API int NcAddDVDTask_Merger(
    void* merger, const char* source, uint64_t start, uint64_t length, void* config)
{
    NcRecorder::record("NcAddDVDTask_Merger",
        QStringList() << str(source) << QString::number(start) << QString::number(length)
                      << QString(config ? "ptr" : "null"));
    return NcRecorder::next("NcAddDVDTask_Merger", 1);
}

NC_API int NcIsCompleted_Merger(void* merger)
{
    NcRecorder::record("NcIsCompleted_Merger", QStringList());
    return NcRecorder::next("NcIsCompleted_Merger", 1);
}

NC_API int NcIsStopped_Merger(void* merger)
{
    NcRecorder::record("NcIsStopped_Merger", QStringList());
    return NcRecorder::next("NcIsStopped_Merger", 1);
}

NC_API uint64_t NcGetPosition_Merger(void* merger)
{
    NcRecorder::record("NcGetPosition_Merger", QStringList());
    return uint64_t(NcRecorder::next("NcGetPosition_Merger", 0));
}

NC_API uint64_t NcGetDuration_Merger(void* merger)
{
    NcRecorder::record("NcGetDuration_Merger", QStringList());
    return uint64_t(NcRecorder::next("NcGetDuration_Merger", 0));
}

NC_API int NcStop_Merger(void* merger)
{
    NcRecorder::record("NcStop_Merger", QStringList());
    return NcRecorder::next("NcStop_Merger", 1);
}

NC_API int NcClose_Merger(void* merger)
{
    NcRecorder::record("NcClose_Merger", QStringList());
    return NcRecorder::next("NcClose_Merger", 1);
}

NC_API int NcRelease_Merger(void* merger)
{
    NcRecorder::record("NcRelease_Merger", QStringList());
    return NcRecorder::next("NcRelease_Merger", 1);
}

} // extern "C"
