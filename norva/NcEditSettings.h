#pragma once

#include "NcConvertConfig.h"

#include <cstdint>
#include <string>
#include <vector>

// The edits of one segment as the edit graph reads them: plain values, filled by the converter from its
// configuration or by the player from its own settings. Units, ranges and the handling of bad values are
// those documented at NcEditGraph.
struct NcEditSettings
{
    using Watermark = NcConvertConfig::Watermark;
    using SubtitleStyle = NcConvertConfig::SubtitleStyle;
    using BackgroundAudio = NcConvertConfig::BackgroundAudio;

    // Colour.
    int brightness = 0, saturation = 100, contrast = 100, hue = 0;
    // Geometry.
    double cropX = 0, cropY = 0, cropWidth = 1, cropHeight = 1;
    int aspectX = 0, aspectY = 0;
    int pad = 1;
    int padColor = static_cast<int>(0xff000000u);
    int rotate = 0;
    int mirror = 0;
    // Overlay slots, drawn effect pack (1), frame pack (2), then the user's watermark (0); at most three.
    std::vector<Watermark> watermarks;
    // Frames around the overlay pictures of the slots that ask for one, in the player's preview only
    // (a conversion never sets them): alpha 0 .. 255 of a white line, 0 draws none.
    int borderAlpha = 0;
    bool imageBorder[3] = { false, false, false };
    // The text's measured box (NcOverlayBoxes: fractions of the picture, before the angle) to frame, per
    // slot; 0 x 0 frames nothing. The frame turns with the text about its anchor.
    struct TextFrame
    {
        double width = 0, height = 0;
    };
    TextFrame textFrame[3];
    // Burned-in subtitles: a side-car file, or subtitle stream `subtitleStream` of `subtitleSource`.
    std::string subtitleFile;
    std::string subtitleSource;
    int subtitleStream = -1; // stream index in subtitleSource
    int64_t subtitleSourceStartUs = 0; // the source's own start: its cue times count from there
    // Burned-in closed captions of video stream `captionStream` of `subtitleSource` (-1 its first video).
    bool closedCaptions = false;
    int captionStream = -1;
    SubtitleStyle subtitleStyle;
    // Audio.
    int volume = 100, rate = 100, speed = 100;
    std::vector<double> eqFrequencies;
    std::vector<double> eqGains;
    std::vector<BackgroundAudio> backgrounds; // the first slot with a file plays

    // The edits of a configuration; the subtitle source is left to the caller, who knows the tracks.
    static NcEditSettings fromConfig(const NcConvertConfig& config);
};
