#pragma once

#include "VideoQuality.h"

#include <QString>

struct AttributeSetting;
class QPlistRead;

// What the parameter panel shows when the encode parameters are computed: the format it was
// loaded with, the preset, the eight combo values (codes for the encoders and the channel,
// shown texts for the others) and, in High-Speed mode, the stored lossless format choice.
struct EncodeChoice
{
    QString category;
    QString formatId;
    bool onlyAudio = false;
    VideoQuality preset = HighQuality;
    QString vEncoder;
    QString vResolution;
    QString vFrameRate;
    QString vBitRate;
    QString aEncoder;
    QString aChannel;
    QString aSampleRate;
    QString aBitRate;
    bool lossless = false;
    QString losslessCategory;
    QString losslessFormatId;
};

// Fills every field but bLossless from the choice. The fallback values for "Auto" come from the
// list of the mode the panel was loaded in; in High-Speed mode an encoder that resolves to
// nothing keeps the source's stream (id 0). Refused, with the record untouched, while no format
// is loaded (empty category or id).
bool computeAttributeSetting(const EncodeChoice& choice, const QPlistRead& encoding,
    const QPlistRead& lossless, AttributeSetting& record);

// A combo's number: decimal digits with white space around; anything else, or an overflow, is 0.
int parseCount(const QString& text);
double parseRate(const QString& text);
