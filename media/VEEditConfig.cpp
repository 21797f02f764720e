/*
 * Keeps the edits of one segment: the constructor goes through reset(), which hands the work to
 * the nested settings and then adjusts two overlay slots. The queries walk the track lists from
 * the front and use list positions as track numbers, so reordering a list changes their results.
 * Equality also covers the lists that reset() leaves alone, so a reset object need not equal a
 * newly built one.
 */
#include "VEEditConfig.h"

#include <QLatin1String>

VEEditConfig::VEEditConfig()
    : m_fileFormat(QLatin1String(""))
{
    reset();
}

void VEEditConfig::reset()
{
    trimStart = 0;
    trimEnd = 0;
    isTrimmed = false;
    crop.reset();
    videoEffect.reset();

    // The effect pack covers the whole picture and is blended; the frame pack covers it too.
    effectOverlay.reset();
    // Has to follow the slot's reset(), which would put mixMode back to 0 and both sizes back to
    // 0.
    effectOverlay.image.mixMode = 1;
    effectOverlay.image.sizeWidth = 1.0;
    effectOverlay.image.sizeHeight = 1.0;
    frameOverlay.reset();
    frameOverlay.image.mixMode = 0;
    frameOverlay.image.sizeWidth = 1.0;
    frameOverlay.image.sizeHeight = 1.0;
    watermark.reset();

    subtitleValue.reset();
    subtitleStyle.reset();
    backgroundAudio.reset();
    audio.reset();
    audioTag.reset();
    outputWidth = 0;
    outputHeight = 0;
    reservedFlag = false;
    m_bLossless = false;
    // Empty but not null, so it compares equal however it was emptied.
    m_fileFormat = QLatin1String("");
    isDisc = false;
    programValue.reset();
    subtitleTracks.clear();
    audioTracks.clear();
}

int VEEditConfig::firstCheckedAudioIndex() const
{
    for (int i = 0; i < audioTracks.size(); ++i) {
        if (audioTracks.at(i).bChecked)
            return i;
    }
    return -1;
}

int VEEditConfig::firstCheckedSubtitleIndex() const
{
    for (int i = 0; i < subtitleTracks.size(); ++i) {
        if (subtitleTracks.at(i).bChecked)
            return i;
    }
    return -1;
}

uint64_t VEEditConfig::losslessSubtitleMask() const
{
    uint64_t mask = 0;
    // The comparison is case-sensitive, so "MOV" would drop the captions.
    const bool keepCaptions = m_fileFormat == QLatin1String("mov");
    for (int i = 0; i < subtitleTracks.size(); ++i) {
        const EVSubtitleTrack& track = subtitleTracks.at(i);
        if (track.trackInfo.kind == VESubtitleTrackInfo::SideCarFile)
            break;
        // A 64-bit mask cannot name more tracks; shifting further would be undefined.
        if (i >= 64)
            break;
        if (!track.bChecked)
            continue;
        if (track.trackInfo.codecId == kClosedCaptionCodecId && !keepCaptions)
            continue;
        // Bits follow list positions, so a skipped track leaves a gap: with tracks 0 and 2 checked
        // the mask is 1 | 4 = 5. The 64-bit one is needed because an int could not be shifted as
        // far as bit 63.
        mask |= uint64_t(1) << i;
    }
    return mask;
}

EVSubtitleTrack VEEditConfig::firstCheckedSubtitleTrack() const
{
    // Returns a copy that may be unchecked, so a caller that needs a chosen track has to test
    // bChecked itself.
    const int checked = firstCheckedSubtitleIndex();
    if (checked >= 0)
        return subtitleTracks.at(checked);
    if (!subtitleTracks.isEmpty())
        return subtitleTracks.last();
    return EVSubtitleTrack();
}

bool VEEditConfig::operator==(const VEEditConfig& o) const
{
    return trimStart == o.trimStart && trimEnd == o.trimEnd && isTrimmed == o.isTrimmed && crop == o.crop
        && videoEffect == o.videoEffect && effectOverlay == o.effectOverlay && frameOverlay == o.frameOverlay
        && watermark == o.watermark && subtitleValue == o.subtitleValue && subtitleItems == o.subtitleItems
        && chapters == o.chapters && subtitleStyle == o.subtitleStyle && backgroundAudio == o.backgroundAudio
        && audio == o.audio && audioTrackLabels == o.audioTrackLabels && audioTag == o.audioTag
        && outputWidth == o.outputWidth && outputHeight == o.outputHeight && reservedFlag == o.reservedFlag
        && m_bLossless == o.m_bLossless && m_fileFormat == o.m_fileFormat && isDisc == o.isDisc
        && programValue == o.programValue && subtitleTracks == o.subtitleTracks
        && audioTracks == o.audioTracks;
}
