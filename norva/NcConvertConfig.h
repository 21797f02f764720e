#pragma once

#include "NorvaCodec.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A converter configuration handle: the encoding, track and chapter choices that the converter and the
// merger apply, and every edit (colour, crop, overlays, subtitle style, audio effects, background
// music) kept for the edit graph. Plain values; the converter copies the whole record at open.
class NcConvertConfig
{
public:
    struct Chapter
    {
        uint64_t start = 0;
        uint64_t duration = 0;
        std::string title;
    };

    struct WatermarkImage
    {
        std::string file;
        std::string maskFile;
        int mirror = 0;
        double posX = 0, posY = 0;
        int scaleX = 100, scaleY = 100;
        int angle = 0;
        int alpha = 255;
        int mixMode = 0;
        double sizeWidth = 0, sizeHeight = 0;
        int loop = 1;
        double cropX = 0, cropY = 0, cropWidth = 1, cropHeight = 1;
        // When it shows, source microseconds (end 0: the source's end); only the player's preview sets it.
        uint64_t showStart = 0, showEnd = 0;
    };

    struct TextStyle
    {
        std::string font;
        int size = 0;
        int bold = 0, italic = 0, underline = 0, strikeout = 0;
        int color = -1;
        int shadowColor = static_cast<int>(0x80000000u);
        int outlineColor = static_cast<int>(0xff000000u);
        double shadowOffset = 0.5;
        double outlineSize = 1.0;
        double spacingH = 0, spacingV = 0;
        int alpha = 255;
        int scaleX = 100, scaleY = 100;
    };

    struct WatermarkText
    {
        std::string text;
        TextStyle style;
        double posX = 0, posY = 0;
        int angle = 0;
        int layerTopmost = 1;
        // When it shows, as for the image.
        uint64_t showStart = 0, showEnd = 0;
    };

    struct Watermark
    {
        WatermarkImage image;
        WatermarkText text;
    };

    struct SubtitleStyle
    {
        TextStyle text;
        int64_t delay = 0;
        double marginH = 0.05, marginV = 0.05;
        int align = 0;
    };

    struct BackgroundAudio
    {
        std::string file;
        int loop = 1;
        int mixMode = 0;
        int volume = 100;
        int weight = 50;
        uint64_t showStart = 0, showEnd = 0;
        uint64_t splitStart = 0, splitEnd = 0;
    };

    // Encoding. Codec ids are the library's numbering; 0 = the container's default, -1 = none.
    int videoCodec = 0;
    int audioCodec = 0;
    int encodeFlagA = 1;
    int encodeFlagB = 1;
    int videoCodecOption = -1; // encoder speed step, 0 fastest
    int videoProfile = -1;
    int width = 0, height = 0;
    int frameRateNum = 0, frameRateDen = 0;
    unsigned videoBitRate = 0; // bit/s
    unsigned audioBitRate = 0;
    int channels = 0;
    int sampleRate = 0;
    int videoQuality = 1; // 0 small size, 1 high quality, 2 customized
    int audioQuality = 1;
    std::string optionString;

    // Tracks: indices count within the chosen program, per kind; -1 = none.
    int program = 0;
    int audioIndex = 0;
    uint64_t audioTrackMask = 0;
    std::string audioTrackString;
    int subtitleIndex = -1;
    uint64_t subtitleTrackMask = 0;
    std::string subtitleTrackString;
    std::string subtitleFile;
    int subtitleCodec = 0;
    int closedCaptions = 0;

    std::vector<Chapter> chapters;
    std::map<std::string, std::string> metadata;
    std::vector<uint8_t> coverImage;

    // Edits, stored for the edit graph.
    int yOffset = 0, saturation = 100, contrast = 100, hue = 0;
    int watermarkMaxCount = 0;
    int watermarkIndex = 0;
    std::vector<Watermark> watermarks;
    SubtitleStyle subtitleStyle;
    int backgroundIndex = 0;
    std::vector<BackgroundAudio> backgrounds;
    int aspectX = 0, aspectY = 0;
    int rotate = 0;
    int mirror = 0;
    int pad = 1;
    int padColor = static_cast<int>(0xff000000u);
    double cropX = 0, cropY = 0, cropWidth = 1, cropHeight = 1;
    int volume = 100, rate = 100, speed = 100;
    std::vector<double> eqFrequencies;
    std::vector<double> eqGains;

    // The overlay slot and background slot that the slot setters address (grown on demand).
    Watermark& watermark();
    BackgroundAudio& background();
    bool setEqualizer(const double* frequencies, const double* gains, int count);
    void addChapter(uint64_t start, uint64_t duration, const char* title);
};
