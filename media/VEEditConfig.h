#pragma once

#include "EVAudioTrack.h"
#include "EVSubtitleTrack.h"
#include "VEAudioBackgroundSettings.h"
#include "VEAudioSettings.h"
#include "VEAudioTagInfo.h"
#include "VEChapterInfo.h"
#include "VECropSettings.h"
#include "VEProgramValueInfo.h"
#include "VESubltItemInfo.h"
#include "VESubtitleSettings.h"
#include "VESubtitleValue_Info.h"
#include "VEVideoEffectSettings.h"
#include "VEWatermarkSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// Every edit of one segment. A plain value: copies are independent of each other (every owned
// buffer is a std::vector or std::string, the Qt lists copy on write).
class VEEditConfig
{
public:
    VEEditConfig();

    // Every field back to its default; the subtitle choices, chapters and audio labels that the probe
    // filled in stay.
    void reset();

    // Index of the first checked audio track, -1 when none.
    int firstCheckedAudioIndex() const;
    // Index of the first checked subtitle track, -1 when none.
    int firstCheckedSubtitleIndex() const;
    // Bit i set for each checked embedded subtitle track i that a stream copy keeps. The walk stops at
    // the first side-car file; closed captions count only for "mov"; tracks past bit 63 are left out.
    uint64_t losslessSubtitleMask() const;
    // The first checked subtitle track; else the last one unchecked; else an unchecked reset track.
    EVSubtitleTrack firstCheckedSubtitleTrack() const;

    bool operator==(const VEEditConfig& other) const;
    bool operator!=(const VEEditConfig& other) const { return !(*this == other); }

    static constexpr int kClosedCaptionCodecId = 0x43432020;

    uint64_t trimStart = 0;
    uint64_t trimEnd = 0;
    bool isTrimmed = false;
    VECropSettings crop;
    VEVideoEffectSettings videoEffect;
    VEWatermarkSettings effectOverlay;
    VEWatermarkSettings frameOverlay;
    VEWatermarkSettings watermark;
    VESubtitleValue_Info subtitleValue;
    QList<VESubltItemInfo> subtitleItems;
    QList<VEChapterInfo> chapters;
    VESubtitleSettings subtitleStyle;
    VEAudioBackgroundSettings backgroundAudio;
    VEAudioSettings audio;
    QStringList audioTrackLabels;
    VEAudioTagInfo audioTag;
    int outputWidth = 0;
    int outputHeight = 0;
    bool reservedFlag = false;
    bool m_bLossless = false;
    // Output container name in lower case, e.g. "mov".
    QString m_fileFormat;
    bool isDisc = false;
    VEProgramValueInfo programValue;
    QList<EVSubtitleTrack> subtitleTracks;
    QList<EVAudioTrack> audioTracks;
};
