/*
 * Turns edit records into setter calls on a player handle. The style sections get their calls by
 * including one setter table several times, each time with a different macro defined; sections
 * whose calls need another order than the table's are queued in Steps and run sorted. Overlay and
 * background writes select a slot and then write into it, inside a Begin/End batch, since the
 * setters themselves name no slot. Track choices ask the info handle first and reach the player
 * according to its answer. No state is kept between calls.
 */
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

#include "LibraryText.h"

#include <QtGlobal>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Unsigned -1, that is 4294967295: the index handed over to select no track.
constexpr unsigned kNone = unsigned(-1);

// Runs calls in the order of their steps (the player's own order of a section), rows of one step in
// table order.
class Steps
{
public:
    // The queued lambdas capture by reference, so run() has to come before the function that added
    // them returns.
    void add(int step, std::function<void()> call) { m_calls.emplace_back(step, std::move(call)); }
    void run()
    {
        // Has to be a stable sort: rows queued as steps 2, 1, 2 run as 1, first 2, second 2,
        // whereas a plain sort could swap the two 2s.
        std::stable_sort(
            m_calls.begin(), m_calls.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& call : m_calls)
            call.second();
    }

private:
    std::vector<std::pair<int, std::function<void()>>> m_calls;
};

// Rows of the table expand inside this body, so their expressions resolve against the names in
// scope here, such as player and r. Check the table before renaming a parameter.
void image(YWPlayerClass& player, const VEWatermarkImage& r, bool withSources)
{
    // Without a file no placement or look is written. With sources, the image and its mask are
    // both replaced by null; without them the slot is left as it is.
    if (r.file.empty()) {
        if (withSources) {
            player.SetWatermarkImageFile_Player(nullptr);
            player.SetWatermarkImageMaskFile_Player(nullptr);
        }
        return;
    }
#define VE_IMAGE(Setter, use, ...) VE_PREVIEW_##use(withSources, player.Setter##_Player(__VA_ARGS__))
#include "VEEditSetters.def"
}

void text(YWPlayerClass& player, const VEWatermarkText& r, bool withSources)
{
    // Same rule as for the image: an empty text ends the write here, and only a write with sources
    // hands the player null.
    if (r.text.empty()) {
        if (withSources)
            player.SetWatermarkText_Player(nullptr);
        return;
    }
#define VE_TEXT(Setter, use, ...) VE_PREVIEW_##use(withSources, player.Setter##_Player(__VA_ARGS__))
#include "VEEditSetters.def"
}

} // namespace

void YWPlayerSettingsWriter::videoEffect(YWPlayerClass& player, const VEVideoEffectSettings& r)
{
#define VE_VIDEO(Setter, use, ...) VE_PREVIEW_##use(true, player.Setter##_Player(__VA_ARGS__))
#include "VEEditSetters.def"
}

// Sends only the first bandCount() bands. That count must not exceed the length of either list, or
// the copies below read past the end.
void YWPlayerSettingsWriter::equalizer(YWPlayerClass& player, const VEEqualizeSettings& settings)
{
    const size_t count = size_t(settings.bandCount());
    std::vector<double> frequencies(settings.frequencies.begin(), settings.frequencies.begin() + long(count));
    std::vector<double> gains(settings.gains.begin(), settings.gains.begin() + long(count));
    player.SetAudioEqualize_Player(frequencies.data(), gains.data(), unsigned(count));
}

void YWPlayerSettingsWriter::audioEffect(YWPlayerClass& player, const VEAudioEffectSetting& r)
{
    Steps steps;
#define VE_SOUND(Setter, use, step, ...)                                                                     \
    VE_PREVIEW_##use(true, steps.add(step, [&] { player.Setter##_Player(__VA_ARGS__); }))
#include "VEEditSetters.def"
    steps.run();
}

void YWPlayerSettingsWriter::audioBackground(
    YWPlayerClass& player, const VEAudioBackgroundSettings& r, unsigned slot, bool withSource)
{
    player.BeginSettings_Player();
    player.SetAudioBackgroundIndex_Player(slot);
#define VE_BACKGROUND(Setter, use, ...) VE_PREVIEW_##use(withSource, player.Setter##_Player(__VA_ARGS__))
#include "VEEditSetters.def"
    player.EndSettings_Player();
}

void YWPlayerSettingsWriter::watermark(YWPlayerClass& player, const VEWatermarkSettings& settings, bool withSources)
{
    image(player, settings.image, withSources);
    text(player, settings.text, withSources);
    // Comes after both helpers, so it also runs when the image or the text was empty and its
    // helper returned early.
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
    // The slot count is set before the batch, so that each index selected below lies within it. An
    // empty list sets 0 slots and sends an empty batch.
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
    // Redraws first, so the boxes read below belong to the settings just written and not to the
    // previous picture.
    player.RefreshVideoFrame_Player();
    const bool readText = !withSources || !settings.text.text.empty();
    const bool readImage = !withSources || !settings.image.file.empty();
    result.text.boxWidth = readText ? player.GetWatermarkTextWidth_Player() : 0;
    result.text.boxHeight = readText ? player.GetWatermarkTextHeight_Player() : 0;
    // Without sources the text position stays the one in the record, while its size is still taken
    // from the player.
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
    // If the info handle refuses to go without audio, the else branch tries the listed track; if
    // that is refused too, the player's audio stays unchanged.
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
        // The source's own subtitle track is switched off in the info handle before the player
        // gets the external file.
        if (info.SetSubtlIndex_Info(kNone)) {
            player.SetSubtlFile_Player(value.subtitleFile.c_str());
            return;
        }
        break;
    default:
        break;
    }
    // Reached by a refused choice and by types other than -1, -2 and -3.
    player.SetSubtlIndex_Player(unsigned(value.subtitleListIndex));
}

void YWPlayerSettingsWriter::subtitleValue(YWPlayerClass& player, YWInfoClass& info, const VESubtitleValue_Info& value)
{
    // A refused audio track ends the whole call, so the subtitles stay unchanged as well.
    if (!info.SetAudioIndex_Info(unsigned(value.audioIndex)))
        return;
    player.SetAudioIndex_Player(unsigned(value.audioIndex));
    // Compared unsigned: a negative index reads as a large one, i.e. the subtitle file.
    const uint32_t count = uint32_t(qMax(0, info.GetSubtlCount_Info()));
    const uint32_t index = uint32_t(value.subtitleIndex);
    // With 3 tracks, 0 selects none, 1 to 3 select tracks 0 to 2, 4 turns on closed captions, and
    // 5 or above, or -1, takes the subtitle file.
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

void YWPlayerSettingsWriter::subtitleStyle(YWPlayerClass& player, const VESubtitleSettings& r)
{
    Steps steps;
#define VE_SUBTITLE(Setter, use, step, ...)                                                                  \
    VE_PREVIEW_##use(true, steps.add(step, [&] { player.Setter##_Player(__VA_ARGS__); }))
#include "VEEditSetters.def"
    steps.run();
}

void YWPlayerSettingsWriter::crop(YWPlayerClass& player, const YWCropGeometry::Plan& plan)
{
    // What a and b mean depends on the kind: rotation and mirror use only a, pad and aspect use
    // both, and a crop reads x, y, w and h instead.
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
