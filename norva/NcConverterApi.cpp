// The exported converter, convert-configuration and merger functions: each checks its handle against
// the registry of live handles and answers the failure value for anything else.

#include "NorvaCodec.h"

#include "NcConvertConfig.h"
#include "NcConverter.h"
#include "NcGlobal.h"
#include "NcMerger.h"

#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace {
NcConvertConfig* config(void* h)
{
    return NcGlobal::isHandle(h, NcGlobal::Kind::ConvertConfig) ? static_cast<NcConvertConfig*>(h) : nullptr;
}

NcConverter* converter(void* h)
{
    return NcGlobal::isHandle(h, NcGlobal::Kind::Converter) ? static_cast<NcConverter*>(h) : nullptr;
}

NcMerger* merger(void* h)
{
    return NcGlobal::isHandle(h, NcGlobal::Kind::Merger) ? static_cast<NcMerger*>(h) : nullptr;
}

std::string text(const char* s)
{
    return s ? s : "";
}

// Metadata blobs handed out for "cover_image" values.
std::mutex& blobMutex()
{
    static std::mutex m;
    return m;
}

std::set<const void*>& blobs()
{
    static std::set<const void*> s;
    return s;
}

bool isBlob(const void* p)
{
    std::lock_guard<std::mutex> lock(blobMutex());
    return blobs().count(p) > 0;
}

int openConverter(void* h, const char* source, const char* output, const char* format, void* cfg, bool disc)
{
    NcConverter* c = converter(h);
    if (!c || !source || !output)
        return 0;
    // A configuration that is not ours counts as none.
    return c->open(source, output, text(format), config(cfg), disc) ? 1 : 0;
}

int addMergerTask(void* h, const char* source, uint64_t start, uint64_t length, void* cfg, bool disc)
{
    NcMerger* m = merger(h);
    return m && source && m->addTask(source, start, length, config(cfg), disc) ? 1 : 0;
}
} // namespace

extern "C" {

// ---- Convert configuration ----

void* NcCreate_ConvertConfig(void)
{
    auto* c = new NcConvertConfig;
    NcGlobal::registerHandle(c, NcGlobal::Kind::ConvertConfig);
    return c;
}

int NcRelease_ConvertConfig(void* h)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    NcGlobal::unregisterHandle(c);
    delete c;
    return 1;
}

int NcSetVideoCodec_ConvertConfig(void* h, int codecId)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->videoCodec = codecId;
    return 1;
}

int NcSetAudioCodec_ConvertConfig(void* h, int codecId)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->audioCodec = codecId;
    return 1;
}

int NcSetEncodeFlagA_ConvertConfig(void* h, int flag)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->encodeFlagA = flag;
    return 1;
}

int NcSetEncodeFlagB_ConvertConfig(void* h, int flag)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->encodeFlagB = flag;
    return 1;
}

int NcSetVideoCodecOption_ConvertConfig(void* h, int option)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->videoCodecOption = option;
    return 1;
}

int NcSetVideoProfile_ConvertConfig(void* h, int profile)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->videoProfile = profile;
    return 1;
}

int NcSetVideoSize_ConvertConfig(void* h, int width, int height)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->width = width;
    c->height = height;
    return 1;
}

int NcSetVideoFrameRate_ConvertConfig(void* h, int num, int den)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    if (num < 0 || den < 0)
        return 0;
    c->frameRateNum = num;
    c->frameRateDen = den;
    return 1;
}

int NcSetVideoBitRate_ConvertConfig(void* h, unsigned bitsPerSecond)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->videoBitRate = bitsPerSecond;
    return 1;
}

int NcSetAudioBitRate_ConvertConfig(void* h, unsigned bitsPerSecond)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->audioBitRate = bitsPerSecond;
    return 1;
}

int NcSetAudioChannels_ConvertConfig(void* h, int channels)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    if (channels < 0 || channels > 64)
        return 0;
    c->channels = channels;
    return 1;
}

int NcSetAudioSampleRate_ConvertConfig(void* h, int sampleRate)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    if (sampleRate < 0)
        return 0;
    c->sampleRate = sampleRate;
    return 1;
}

int NcSetVideoQuality_ConvertConfig(void* h, int quality)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->videoQuality = quality;
    return 1;
}

int NcSetAudioQuality_ConvertConfig(void* h, int quality)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->audioQuality = quality;
    return 1;
}

int NcSetOptionString_ConvertConfig(void* h, const char* options)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->optionString = options ? options : "";
    return 1;
}

int NcSetProgrIndex_ConvertConfig(void* h, int index)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->program = index;
    return 1;
}

int NcSetAudioIndex_ConvertConfig(void* h, int index)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->audioIndex = index;
    return 1;
}

int NcSetAudioTrackMask_ConvertConfig(void* h, uint64_t mask)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->audioTrackMask = mask;
    return 1;
}

int NcSetAudioTrackString_ConvertConfig(void* h, const char* text)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->audioTrackString = text ? text : "";
    return 1;
}

int NcSetSubtlIndex_ConvertConfig(void* h, int index)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleIndex = index;
    return 1;
}

int NcSetSubtlTrackMask_ConvertConfig(void* h, uint64_t mask)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleTrackMask = mask;
    return 1;
}

int NcSetSubtlTrackString_ConvertConfig(void* h, const char* text)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleTrackString = text ? text : "";
    return 1;
}

int NcSetSubtlFile_ConvertConfig(void* h, const char* path)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleFile = path ? path : "";
    return 1;
}

int NcSetSubtlCodec_ConvertConfig(void* h, int codecId)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleCodec = codecId;
    return 1;
}

int NcSetVideoYOffset_ConvertConfig(void* h, int value)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->yOffset = value;
    return 1;
}

int NcSetVideoSaturation_ConvertConfig(void* h, int value)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->saturation = value;
    return 1;
}

int NcSetVideoContrast_ConvertConfig(void* h, int value)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->contrast = value;
    return 1;
}

int NcSetVideoHue_ConvertConfig(void* h, int value)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->hue = value;
    return 1;
}

int NcSetVideoAspectRatio_ConvertConfig(void* h, int x, int y)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->aspectX = x;
    c->aspectY = y;
    return 1;
}

int NcSetVideoRotate_ConvertConfig(void* h, int degrees)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->rotate = degrees;
    return 1;
}

int NcSetVideoMirror_ConvertConfig(void* h, int mirror)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->mirror = mirror;
    return 1;
}

int NcSetVideoPadAndColor_ConvertConfig(void* h, int pad, int color)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->pad = pad;
    c->padColor = color;
    return 1;
}

int NcSetVideoCrop_ConvertConfig(void* h, double x, double y, double width, double height)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->cropX = x;
    c->cropY = y;
    c->cropWidth = width;
    c->cropHeight = height;
    return 1;
}

int NcSetVideoWatermarkMaxCount_ConvertConfig(void* h, int count)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermarkMaxCount = count;
    return 1;
}

int NcSetWatermarkIndex_ConvertConfig(void* h, int slot)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    if (slot < 0)
        return 0;
    c->watermarkIndex = slot;
    c->watermark();
    return 1;
}

int NcSetWatermarkImageFile_ConvertConfig(void* h, const char* path)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().image.file = path ? path : "";
    return 1;
}

int NcSetWatermarkImageMaskFile_ConvertConfig(void* h, const char* path)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().image.maskFile = path ? path : "";
    return 1;
}

int NcSetWatermarkImageMirror_ConvertConfig(void* h, int mirror)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().image.mirror = mirror;
    return 1;
}

int NcSetWatermarkImagePosition_ConvertConfig(void* h, double x, double y)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().image.posX = x;
    c->watermark().image.posY = y;
    return 1;
}

int NcSetWatermarkImageScale_ConvertConfig(void* h, int x, int y)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().image.scaleX = x;
    c->watermark().image.scaleY = y;
    return 1;
}

int NcSetWatermarkImageAngle_ConvertConfig(void* h, int degrees)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().image.angle = degrees;
    return 1;
}

int NcSetWatermarkImageAlpha_ConvertConfig(void* h, int alpha)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().image.alpha = alpha;
    return 1;
}

int NcSetWatermarkImageMixMode_ConvertConfig(void* h, int mode)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().image.mixMode = mode;
    return 1;
}

int NcSetWatermarkImageSize_ConvertConfig(void* h, double width, double height)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().image.sizeWidth = width;
    c->watermark().image.sizeHeight = height;
    return 1;
}

int NcSetWatermarkImageLoop_ConvertConfig(void* h, int loop)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().image.loop = loop;
    return 1;
}

int NcSetWatermarkImageCrop_ConvertConfig(void* h, double x, double y, double width, double height)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().image.cropX = x;
    c->watermark().image.cropY = y;
    c->watermark().image.cropWidth = width;
    c->watermark().image.cropHeight = height;
    return 1;
}

int NcSetWatermarkText_ConvertConfig(void* h, const char* text)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().text.text = text ? text : "";
    return 1;
}

int NcSetWatermarkTextAlpha_ConvertConfig(void* h, int alpha)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().text.style.alpha = alpha;
    return 1;
}

int NcSetWatermarkTextPosition_ConvertConfig(void* h, double x, double y)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().text.posX = x;
    c->watermark().text.posY = y;
    return 1;
}

int NcSetWatermarkTextAngle_ConvertConfig(void* h, int degrees)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().text.angle = degrees;
    return 1;
}

int NcSetWatermarkTextBold_ConvertConfig(void* h, int on)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().text.style.bold = on;
    return 1;
}

int NcSetWatermarkTextSize_ConvertConfig(void* h, int size)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().text.style.size = size;
    return 1;
}

int NcSetWatermarkTextFont_ConvertConfig(void* h, const char* font)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().text.style.font = font ? font : "";
    return 1;
}

int NcSetWatermarkTextColor_ConvertConfig(void* h, int color)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().text.style.color = color;
    return 1;
}

int NcSetWatermarkTextOutlineColor_ConvertConfig(void* h, int color)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().text.style.outlineColor = color;
    return 1;
}

int NcSetWatermarkTextOutlineSize_ConvertConfig(void* h, double size)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().text.style.outlineSize = size;
    return 1;
}

int NcSetWatermarkTextShadowColor_ConvertConfig(void* h, int color)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().text.style.shadowColor = color;
    return 1;
}

int NcSetWatermarkTextShadowOffset_ConvertConfig(void* h, double offset)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().text.style.shadowOffset = offset;
    return 1;
}

int NcSetWatermarkTextItalic_ConvertConfig(void* h, int on)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().text.style.italic = on;
    return 1;
}

int NcSetWatermarkTextUnderline_ConvertConfig(void* h, int on)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().text.style.underline = on;
    return 1;
}

int NcSetWatermarkTextStrikeout_ConvertConfig(void* h, int on)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().text.style.strikeout = on;
    return 1;
}

int NcSetWatermarkTextScale_ConvertConfig(void* h, int x, int y)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().text.style.scaleX = x;
    c->watermark().text.style.scaleY = y;
    return 1;
}

int NcSetWatermarkTextLayerTopmost_ConvertConfig(void* h, int on)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().text.layerTopmost = on;
    return 1;
}

int NcSetWatermarkTextSpacingH_ConvertConfig(void* h, double spacing)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().text.style.spacingH = spacing;
    return 1;
}

int NcSetWatermarkTextSpacingV_ConvertConfig(void* h, double spacing)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->watermark().text.style.spacingV = spacing;
    return 1;
}

int NcSetSubtlAlpha_ConvertConfig(void* h, int alpha)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleStyle.text.alpha = alpha;
    return 1;
}

int NcSetSubtlScale_ConvertConfig(void* h, int x, int y)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleStyle.text.scaleX = x;
    c->subtitleStyle.text.scaleY = y;
    return 1;
}

int NcSetSubtlDelay_ConvertConfig(void* h, int64_t delay)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleStyle.delay = delay;
    return 1;
}

int NcSetSubtlTextFont_ConvertConfig(void* h, const char* font)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleStyle.text.font = font ? font : "";
    return 1;
}

int NcSetSubtlTextBold_ConvertConfig(void* h, int on)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleStyle.text.bold = on;
    return 1;
}

int NcSetSubtlTextItalic_ConvertConfig(void* h, int on)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleStyle.text.italic = on;
    return 1;
}

int NcSetSubtlTextUnderline_ConvertConfig(void* h, int on)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleStyle.text.underline = on;
    return 1;
}

int NcSetSubtlTextStrikeout_ConvertConfig(void* h, int on)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleStyle.text.strikeout = on;
    return 1;
}

int NcSetSubtlTextSize_ConvertConfig(void* h, int size)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleStyle.text.size = size;
    return 1;
}

int NcSetSubtlTextColor_ConvertConfig(void* h, int color)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleStyle.text.color = color;
    return 1;
}

int NcSetSubtlTextShadowColor_ConvertConfig(void* h, int color)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleStyle.text.shadowColor = color;
    return 1;
}

int NcSetSubtlTextOutlineColor_ConvertConfig(void* h, int color)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleStyle.text.outlineColor = color;
    return 1;
}

int NcSetSubtlTextShadowOffset_ConvertConfig(void* h, double offset)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleStyle.text.shadowOffset = offset;
    return 1;
}

int NcSetSubtlTextOutlineSize_ConvertConfig(void* h, double size)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleStyle.text.outlineSize = size;
    return 1;
}

int NcSetSubtlTextMarginH_ConvertConfig(void* h, double margin)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleStyle.marginH = margin;
    return 1;
}

int NcSetSubtlTextMarginV_ConvertConfig(void* h, double margin)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleStyle.marginV = margin;
    return 1;
}

int NcSetSubtlTextAlign_ConvertConfig(void* h, int align)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleStyle.align = align;
    return 1;
}

int NcSetSubtlTextSpacingH_ConvertConfig(void* h, double spacing)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleStyle.text.spacingH = spacing;
    return 1;
}

int NcSetSubtlTextSpacingV_ConvertConfig(void* h, double spacing)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->subtitleStyle.text.spacingV = spacing;
    return 1;
}

int NcSetAudioBackgroundIndex_ConvertConfig(void* h, int slot)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    if (slot < 0)
        return 0;
    c->backgroundIndex = slot;
    c->background();
    return 1;
}

int NcSetAudioBackgroundFile_ConvertConfig(void* h, const char* path)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->background().file = path ? path : "";
    return 1;
}

int NcSetAudioBackgroundLoop_ConvertConfig(void* h, int loop)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->background().loop = loop;
    return 1;
}

int NcSetAudioBackgroundMixMode_ConvertConfig(void* h, int mode)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->background().mixMode = mode;
    return 1;
}

int NcSetAudioBackgroundVolume_ConvertConfig(void* h, int volume)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->background().volume = volume;
    return 1;
}

int NcSetAudioBackgroundWeight_ConvertConfig(void* h, int weight)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->background().weight = weight;
    return 1;
}

int NcSetAudioBackgroundShowTime_ConvertConfig(void* h, uint64_t start, uint64_t end)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->background().showStart = start;
    c->background().showEnd = end;
    return 1;
}

int NcSetAudioBackgroundSplitTime_ConvertConfig(void* h, uint64_t start, uint64_t end)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->background().splitStart = start;
    c->background().splitEnd = end;
    return 1;
}

int NcSetAudioVolume_ConvertConfig(void* h, int percent)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->volume = percent;
    return 1;
}

int NcSetAudioRate_ConvertConfig(void* h, int percent)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->rate = percent;
    return 1;
}

int NcChangeSpeed_ConvertConfig(void* h, int percent)
{
    NcConvertConfig* c = config(h);
    if (!c || percent <= 0)
        return 0;
    c->speed = percent;
    return 1;
}

int NcSetAudioEqualize_ConvertConfig(void* h, const double* frequencies, const double* gains, int count)
{
    NcConvertConfig* c = config(h);
    return c && c->setEqualizer(frequencies, gains, count) ? 1 : 0;
}

int NcEnableClosedCaption_ConvertConfig(void* h, int enable)
{
    NcConvertConfig* c = config(h);
    if (!c)
        return 0;
    c->closedCaptions = enable ? 1 : 0;
    return 1;
}

int NcSetMetaData_ConvertConfig(void* h, const char* key, const char* value)
{
    NcConvertConfig* c = config(h);
    if (!c || !key || !*key)
        return 0;
    if (!strcmp(key, "cover_image")) {
        if (!value || !isBlob(value)) {
            c->coverImage.clear();
            return value ? 0 : 1;
        }
        const auto* blob = reinterpret_cast<const NcMetaDataBlob*>(value);
        c->coverImage.assign(blob->data, blob->data + blob->size);
        return 1;
    }
    c->metadata[key] = text(value);
    return 1;
}

const char* NcCreateMetaDataBlob_ConvertConfig(const void* data, uint32_t size)
{
    if (!data || size == 0)
        return nullptr;
    auto* bytes = new unsigned char[size];
    memcpy(bytes, data, size);
    auto* blob = new NcMetaDataBlob { bytes, size };
    std::lock_guard<std::mutex> lock(blobMutex());
    blobs().insert(blob);
    return reinterpret_cast<const char*>(blob);
}

int NcReleaseMetaDataBlob_ConvertConfig(const char* value)
{
    std::lock_guard<std::mutex> lock(blobMutex());
    if (!value || !blobs().erase(value))
        return 0;
    const auto* blob = reinterpret_cast<const NcMetaDataBlob*>(value);
    delete[] blob->data;
    delete blob;
    return 1;
}

// ---- Converter ----

void* NcCreate_Converter(int)
{
    auto* c = new NcConverter(false);
    NcGlobal::registerHandle(c, NcGlobal::Kind::Converter);
    return c;
}

void* NcCreateLossless_Converter(int)
{
    auto* c = new NcConverter(true);
    NcGlobal::registerHandle(c, NcGlobal::Kind::Converter);
    return c;
}

int NcOpen_Converter(void* h, const char* source, const char* output, const char* formatName, void* cfg)
{
    return openConverter(h, source, output, formatName, cfg, false);
}

int NcOpenDVD_Converter(void* h, const char* source, const char* output, const char* formatName, void* cfg)
{
    return openConverter(h, source, output, formatName, cfg, true);
}

int NcSetTimeRange_Converter(void* h, uint64_t start, uint64_t length)
{
    NcConverter* c = converter(h);
    return c && c->setTimeRange(start, length) ? 1 : 0;
}

int NcStart_Converter(void* h)
{
    NcConverter* c = converter(h);
    return c && c->start() ? 1 : 0;
}

int NcIsCompleted_Converter(void* h)
{
    NcConverter* c = converter(h);
    return c && c->isCompleted() ? 1 : 0;
}

int NcIsStopped_Converter(void* h)
{
    NcConverter* c = converter(h);
    return c && c->isStopped() ? 1 : 0;
}

uint64_t NcGetPosition_Converter(void* h)
{
    NcConverter* c = converter(h);
    return c ? c->position() : 0;
}

uint64_t NcGetDuration_Converter(void* h)
{
    NcConverter* c = converter(h);
    return c ? c->duration() : 0;
}

int NcStop_Converter(void* h)
{
    NcConverter* c = converter(h);
    return c && c->stop() ? 1 : 0;
}

int NcClose_Converter(void* h)
{
    NcConverter* c = converter(h);
    return c && c->close() ? 1 : 0;
}

int NcRelease_Converter(void* h)
{
    NcConverter* c = converter(h);
    if (!c)
        return 0;
    NcGlobal::unregisterHandle(c);
    delete c;
    return 1;
}

int NcAddChapter_Converter(void* h, uint64_t start, uint64_t duration, const char* title)
{
    if (duration == 0)
        return 0;
    if (NcConvertConfig* cfg = config(h)) {
        cfg->addChapter(start, duration, title);
        return 1;
    }
    NcConverter* c = converter(h);
    if (!c)
        return 0;
    c->addChapter(start, duration, title);
    return 1;
}

// ---- Merger ----

void* NcCreate_Merger(int)
{
    auto* m = new NcMerger(false);
    NcGlobal::registerHandle(m, NcGlobal::Kind::Merger);
    return m;
}

void* NcCreateLossless_Merger(int)
{
    auto* m = new NcMerger(true);
    NcGlobal::registerHandle(m, NcGlobal::Kind::Merger);
    return m;
}

int NcOpen_Merger(void* h, const char* output, const char* formatName, void* cfg)
{
    NcMerger* m = merger(h);
    return m && output && m->open(output, text(formatName), config(cfg)) ? 1 : 0;
}

int NcStart_Merger(void* h)
{
    NcMerger* m = merger(h);
    return m && m->start() ? 1 : 0;
}

int NcAddTask_Merger(void* h, const char* source, uint64_t start, uint64_t length, void* cfg)
{
    return addMergerTask(h, source, start, length, cfg, false);
}

int NcAddDVDTask_Merger(void* h, const char* source, uint64_t start, uint64_t length, void* cfg)
{
    return addMergerTask(h, source, start, length, cfg, true);
}

int NcIsCompleted_Merger(void* h)
{
    NcMerger* m = merger(h);
    return m && m->isCompleted() ? 1 : 0;
}

int NcIsStopped_Merger(void* h)
{
    NcMerger* m = merger(h);
    return m && m->isStopped() ? 1 : 0;
}

uint64_t NcGetPosition_Merger(void* h)
{
    NcMerger* m = merger(h);
    return m ? m->position() : 0;
}

uint64_t NcGetDuration_Merger(void* h)
{
    NcMerger* m = merger(h);
    return m ? m->duration() : 0;
}

int NcStop_Merger(void* h)
{
    NcMerger* m = merger(h);
    return m && m->stop() ? 1 : 0;
}

int NcClose_Merger(void* h)
{
    NcMerger* m = merger(h);
    return m && m->close() ? 1 : 0;
}

int NcRelease_Merger(void* h)
{
    NcMerger* m = merger(h);
    if (!m)
        return 0;
    NcGlobal::unregisterHandle(m);
    delete m;
    return 1;
}

} // extern "C"
