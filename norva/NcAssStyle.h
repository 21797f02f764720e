#pragma once

#include "NcEditSettings.h"

#include <string>

// The library's text styles written as the subtitle renderer's (ASS) style values and scripts: the
// overlay texts become scripts of their own, a subtitle style becomes the renderer's style override.
// Sizes count on a picture 288 lines high (kTextScaleLines) and follow the picture's height.
class NcAssStyle
{
public:
    static constexpr double kTextScaleLines = 288.0;

    // ASS colour &HAABBGGRR from ARGB, its alpha scaled by a further opacity 0 .. 255.
    static std::string colour(int argb, int opacity);
    // The family fontconfig gives for a name; the default sans family when the name is unknown.
    static std::string family(std::string name);
    // Text for an ASS event: override blocks and escapes are taken as plain characters.
    static std::string text(const std::string& text);
    // An event time, H:MM:SS.CC, of a time in microseconds (negative times as 0).
    static std::string time(int64_t us);

    // A whole script drawing an overlay text on a width x height picture for the whole run.
    // fromUs, toUs: when the text shows, in the graph's time (toUs 0: to the end).
    static std::string textScript(
        const NcConvertConfig::WatermarkText& t, int width, int height, int64_t fromUs = 0, int64_t toUs = 0);
    // The same text, sized for a width x height picture, on a canvasWidth x canvasHeight one with its
    // anchor (top-left corner, the turn's centre) at x, y there: the text laid out alone for measuring.
    static std::string textScript(const NcConvertConfig::WatermarkText& t, int width, int height,
        int canvasWidth, int canvasHeight, double x, double y, int64_t fromUs = 0, int64_t toUs = 0);
    // An event for a text's script (appended to it) that draws a one-pixel white frame, at alpha 0 .. 255,
    // around the text's box of boxWidth x boxHeight pixels from its anchor, turned with the text about the
    // anchor and shown while the text is.
    static std::string frameEvent(const NcConvertConfig::WatermarkText& t, int width, int height,
        double boxWidth, double boxHeight, int alpha, int64_t fromUs = 0, int64_t toUs = 0);
    // The style override (force_style) of subtitles laid out on a playX x playY script.
    static std::string subtitleStyle(const NcEditSettings::SubtitleStyle& ss, int playX, int playY);
};
