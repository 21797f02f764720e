/*
 * Writes start times into the configurations and parts it is given and keeps no state. The
 * functions differ in which parts they touch: a moved range or an apply sets starts only, while a
 * pick also resets the end.
 */
#include "OverlayStartRule.h"

namespace {

// A template because text, image and music are separate types that share just these two field
// names.
template <class Part>
void fromRangeStart(Part& part, uint64_t start)
{
    part.showStart = start;
    part.showEnd = 0;
}

} // namespace

void OverlayStartRule::startAt(VEWatermarkSettings& overlay, uint64_t start)
{
    overlay.text.showStart = start;
    overlay.image.showStart = start;
}

void OverlayStartRule::followTrim(VEEditConfig& config, uint64_t start)
{
    for (VEWatermarkSettings* overlay : { &config.watermark, &config.effectOverlay, &config.frameOverlay })
        startAt(*overlay, start);
    config.backgroundAudio.showStart = start;
}

void OverlayStartRule::onLoad(VEEditConfig& config)
{
    // Sets the image directly, since startAt would also overwrite the text's own start.
    for (VEWatermarkSettings* overlay : { &config.watermark, &config.effectOverlay, &config.frameOverlay })
        overlay->image.showStart = config.trimStart;
    config.backgroundAudio.showStart = config.trimStart;
}

void OverlayStartRule::picked(VEWatermarkText& text, uint64_t trimStart)
{
    fromRangeStart(text, trimStart);
}

void OverlayStartRule::picked(VEWatermarkImage& image, uint64_t trimStart)
{
    fromRangeStart(image, trimStart);
}

void OverlayStartRule::picked(VEAudioBackgroundSettings& music, uint64_t trimStart)
{
    fromRangeStart(music, trimStart);
}

void OverlayStartRule::appliedTo(VEWatermarkSettings& overlay, const VEEditConfig& target)
{
    startAt(overlay, target.trimStart);
}

void OverlayStartRule::appliedTo(VEAudioBackgroundSettings& music, const VEEditConfig& target)
{
    music.showStart = target.trimStart;
}
