#include "YWPlayerSettingsWriter.h"

#include "YWInfoClass.h"
#include "YWPlayerClass.h"

#include "VEAudioBackgroundSettings.h"
#include "VEEqualizeSettings.h"
#include "VEProgramValueInfo.h"
#include "VESubtitleSettings.h"
#include "VESubtitleValue_Info.h"
#include "VEVideoEffectSettings.h"
#include "VEWatermarkSettings.h"

#include <QtGlobal>

#include <string>
#include <vector>

namespace {

constexpr unsigned kNone = unsigned(-1);

// An empty text is handed over as null, which clears the source.
const char* orNull(const std::string& text)
{
    return text.empty() ? nullptr : text.c_str();
}

void image(YWPlayerClass& player, const VEWatermarkImage& image, bool withSources)
{
    if (image.file.empty()) {
        if (withSources) {
            player.SetWatermarkImageFile_Player(nullptr);
            player.SetWatermarkImageMaskFile_Player(nullptr);
        }
        return;
    }
    if (withSources) {
        player.SetWatermarkImageFile_Player(image.file.c_str());
        // An empty mask goes as an empty string, which the library reads as no mask.
        player.SetWatermarkImageMaskFile_Player(image.maskFile.c_str());
    }
    player.SetWatermarkImageMirror_Player(unsigned(image.mirror));
    if (!withSources)
        player.EnableWatermarkImageBorder_Player(image.border);
    player.SetWatermarkImagePosition_Player(image.posX, image.posY);
    player.SetWatermarkImageScale_Player(unsigned(image.scaleX), unsigned(image.scaleY));
    player.SetWatermarkImageAngle_Player(image.angle);
    player.SetWatermarkImageAlpha_Player(unsigned(image.alpha));
    player.SetWatermarkImageMixMode_Player(unsigned(image.mixMode));
    player.EnableWatermarkImageBorder_Player(image.border);
    player.SetWatermarkImageSize_Player(image.sizeWidth, image.sizeHeight);
    player.SetWatermarkImageLoop_Player(unsigned(image.loop));
    player.SetWatermarkImageCrop_Player(image.cropX, image.cropY, image.cropWidth, image.cropHeight);
    player.SetWatermarkImageShowTime_Player(image.showStart, image.showEnd);
    player.SetWatermarkImageSplitTime_Player(image.splitStart, image.splitEnd);
}

void text(YWPlayerClass& player, const VEWatermarkText& text, bool withSources)
{
    if (text.text.empty()) {
        if (withSources)
            player.SetWatermarkText_Player(nullptr);
        return;
    }
    if (withSources)
        player.SetWatermarkText_Player(text.text.c_str());
    player.SetWatermarkTextAlpha_Player(unsigned(text.alpha));
    player.SetWatermarkTextPosition_Player(text.posX, text.posY);
    player.SetWatermarkTextAngle_Player(text.angle);
    player.SetWatermarkTextBold_Player(unsigned(text.bold));
    player.SetWatermarkTextSize_Player(unsigned(text.size));
    // A vertical-writing face name ("@Family") is drawn with the face itself.
    const std::string font = !text.font.empty() && text.font[0] == '@' ? text.font.substr(1) : text.font;
    player.SetWatermarkTextFont_Player(font.c_str());
    player.SetWatermarkTextColor_Player(unsigned(text.color));
    player.SetWatermarkTextOutlineColor_Player(unsigned(text.outlineColor));
    player.SetWatermarkTextOutlineSize_Player(text.outlineSize);
    player.SetWatermarkTextShadowColor_Player(unsigned(text.shadowColor));
    player.SetWatermarkTextShadowOffset_Player(text.shadowOffset);
    player.SetWatermarkTextItalic_Player(unsigned(text.italic));
    player.SetWatermarkTextUnderline_Player(unsigned(text.underline));
    player.SetWatermarkTextStrikeout_Player(unsigned(text.strikeout));
    player.SetWatermarkTextScale_Player(unsigned(text.scaleX), unsigned(text.scaleY));
    player.EnableWatermarkTextBorder_Player(unsigned(text.border));
    player.SetWatermarkTextLayerTopmost_Player(unsigned(text.layerTopmost));
    player.SetWatermarkTextSpacingH_Player(text.spacingH);
    player.SetWatermarkTextSpacingV_Player(text.spacingV);
    player.SetWatermarkTextShowTime_Player(text.showStart, text.showEnd);
}

} // namespace

void YWPlayerSettingsWriter::videoEffect(YWPlayerClass& player, const VEVideoEffectSettings& settings)
{
    player.SetVideoYOffset_Player(unsigned(settings.brightness));
    player.SetVideoSaturation_Player(unsigned(settings.saturation));
    player.SetVideoHue_Player(unsigned(settings.hue));
    player.SetVideoContrast_Player(unsigned(settings.contrast));
}

void YWPlayerSettingsWriter::equalizer(YWPlayerClass& player, const VEEqualizeSettings& settings)
{
    const size_t count = size_t(settings.bandCount());
    std::vector<double> frequencies(settings.frequencies.begin(), settings.frequencies.begin() + long(count));
    std::vector<double> gains(settings.gains.begin(), settings.gains.begin() + long(count));
    player.SetAudioEqualize_Player(frequencies.data(), gains.data(), unsigned(count));
}

void YWPlayerSettingsWriter::audioEffect(YWPlayerClass& player, const VEAudioEffectSetting& settings)
{
    player.SetAudioVolume_Player(unsigned(qMax(0, settings.volume)));
    player.ChangeSpeed_Player(settings.speed);
    player.SetAudioRate_Player(unsigned(qMax(0, settings.rate)));
}

void YWPlayerSettingsWriter::audioBackground(
    YWPlayerClass& player, const VEAudioBackgroundSettings& settings, unsigned slot, bool withSource)
{
    player.BeginSettings_Player();
    player.SetAudioBackgroundIndex_Player(slot);
    if (withSource)
        player.SetAudioBackgroundFile_Player(orNull(settings.file));
    player.SetAudioBackgroundLoop_Player(unsigned(settings.loop));
    player.SetAudioBackgroundMixMode_Player(unsigned(settings.mixMode));
    player.SetAudioBackgroundWeight_Player(unsigned(settings.weight));
    player.SetAudioBackgroundVolume_Player(unsigned(settings.volume));
    player.SetAudioBackgroundShowTime_Player(settings.showStart, settings.showEnd);
    player.SetAudioBackgroundSplitTime_Player(settings.splitStart, settings.splitEnd);
    player.EndSettings_Player();
}

void YWPlayerSettingsWriter::watermark(YWPlayerClass& player, const VEWatermarkSettings& settings, bool withSources)
{
    image(player, settings.image, withSources);
    text(player, settings.text, withSources);
    if (withSources)
        player.SetWatermarkBorderAlpha_Player(0);
}

void YWPlayerSettingsWriter::watermarkSlot(
    YWPlayerClass& player, const VEWatermarkSettings& settings, unsigned slot, bool withSources)
{
    player.BeginSettings_Player();
    player.SetWatermarkIndex_Player(slot);
    watermark(player, settings, withSources);
    player.EndSettings_Player();
}

void YWPlayerSettingsWriter::watermarkList(YWPlayerClass& player, const QList<VEWatermarkSettings>& list)
{
    player.SetVideoWatermarkMaxCount_Player(unsigned(list.size()));
    player.BeginSettings_Player();
    for (int i = 0; i < list.size(); ++i) {
        player.SetWatermarkIndex_Player(unsigned(i));
        watermark(player, list.at(i), true);
    }
    player.EndSettings_Player();
}

VEWatermarkSettings YWPlayerSettingsWriter::measured(
    YWPlayerClass& player, const VEWatermarkSettings& settings, bool withSources)
{
    VEWatermarkSettings result = settings;
    player.RefreshVideoFrame_Player();
    const bool readText = !withSources || !settings.text.text.empty();
    const bool readImage = !withSources || !settings.image.file.empty();
    result.text.boxWidth = readText ? player.GetWatermarkTextWidth_Player() : 0;
    result.text.boxHeight = readText ? player.GetWatermarkTextHeight_Player() : 0;
    if (withSources && readText) {
        result.text.posX = player.GetWatermarkTextPosX_Player();
        result.text.posY = player.GetWatermarkTextPosY_Player();
    }
    result.image.boxWidth = readImage ? player.GetWatermarkImageWidth_Player() : 0;
    result.image.boxHeight = readImage ? player.GetWatermarkImageHeight_Player() : 0;
    if (readImage) {
        result.image.posX = player.GetWatermarkImagePosX_Player();
        result.image.posY = player.GetWatermarkImagePosY_Player();
    }
    return result;
}

void YWPlayerSettingsWriter::programValue(YWPlayerClass& player, YWInfoClass& info, const VEProgramValueInfo& value)
{
    if (value.audioType == -1 && info.SetAudioIndex_Info(kNone))
        player.SetAudioIndex_Player(kNone);
    else if (info.SetAudioIndex_Info(unsigned(value.audioListIndex)))
        player.SetAudioIndex_Player(unsigned(value.audioListIndex));
    // A refused choice falls back to the checked subtitle track.
    switch (value.subtlType) {
    case -1:
        if (info.SetSubtlIndex_Info(kNone)) {
            player.SetSubtlIndex_Player(kNone);
            return;
        }
        break;
    case -2:
        if (info.EnableClosedCaption_Info(1)) {
            player.EnableClosedCaption_Player(1);
            return;
        }
        break;
    case -3:
        if (info.SetSubtlIndex_Info(kNone)) {
            player.SetSubtlFile_Player(value.subtitleFile.c_str());
            return;
        }
        break;
    default:
        break;
    }
    player.SetSubtlIndex_Player(unsigned(value.subtitleListIndex));
}

void YWPlayerSettingsWriter::subtitleValue(YWPlayerClass& player, YWInfoClass& info, const VESubtitleValue_Info& value)
{
    if (!info.SetAudioIndex_Info(unsigned(value.audioIndex)))
        return;
    player.SetAudioIndex_Player(unsigned(value.audioIndex));
    // Compared unsigned: a negative index reads as a large one, i.e. the subtitle file.
    const uint32_t count = uint32_t(qMax(0, info.GetSubtlCount_Info()));
    const uint32_t index = uint32_t(value.subtitleIndex);
    if (index <= count) {
        // 0 gives -1: no subtitle.
        if (info.SetSubtlIndex_Info(index - 1))
            player.SetSubtlIndex_Player(index - 1);
    } else if (index == count + 1) {
        if (info.EnableClosedCaption_Info(1))
            player.EnableClosedCaption_Player(1);
    } else if (info.SetSubtlIndex_Info(kNone)) {
        player.SetSubtlFile_Player(value.subtitleFile.c_str());
    }
}

void YWPlayerSettingsWriter::subtitleStyle(YWPlayerClass& player, const VESubtitleSettings& settings)
{
    player.SetSubtlAlpha_Player(unsigned(settings.alpha));
    player.SetSubtlDelay_Player(settings.delay);
    player.SetSubtlTextBold_Player(unsigned(settings.bold));
    // Unlike the overlay text, the subtitle face name goes unchanged.
    player.SetSubtlTextFont_Player(settings.font.c_str());
    player.SetSubtlTextSize_Player(unsigned(settings.size));
    player.SetSubtlTextItalic_Player(unsigned(settings.italic));
    player.SetSubtlTextOutlineColor_Player(unsigned(settings.outlineColor));
    player.SetSubtlTextOutlineSize_Player(settings.outlineSize);
    player.SetSubtlScale_Player(unsigned(settings.scaleX), unsigned(settings.scaleY));
    player.SetSubtlTextShadowColor_Player(unsigned(settings.shadowColor));
    player.SetSubtlTextShadowOffset_Player(settings.shadowOffset);
    player.SetSubtlTextColor_Player(unsigned(settings.color));
    player.SetSubtlTextStrikeout_Player(unsigned(settings.strikeout));
    player.SetSubtlTextUnderline_Player(unsigned(settings.underline));
    player.SetSubtlTextMarginH_Player(settings.marginH);
    player.SetSubtlTextMarginV_Player(settings.marginV);
    player.SetSubtlTextAlign_Player(unsigned(settings.align));
    player.SetSubtlTextSpacingH_Player(settings.spacingH);
    player.SetSubtlTextSpacingV_Player(settings.spacingV);
}

void YWPlayerSettingsWriter::crop(YWPlayerClass& player, const YWCropGeometry::Plan& plan)
{
    for (const YWCropGeometry::Step& step : plan) {
        switch (step.kind) {
        case YWCropGeometry::Step::Rotate:
            player.SetVideoRotate_Player(unsigned(step.a));
            break;
        case YWCropGeometry::Step::Mirror:
            player.SetVideoMirror_Player(unsigned(step.a));
            break;
        case YWCropGeometry::Step::Pad:
            player.SetVideoPadAndColor_Player(unsigned(step.a), unsigned(step.b));
            break;
        case YWCropGeometry::Step::Crop:
            player.SetVideoCrop_Player(step.x, step.y, step.w, step.h);
            break;
        case YWCropGeometry::Step::Aspect:
            player.SetVideoAspectRatio_Player(unsigned(step.a), unsigned(step.b));
            break;
        }
    }
}
