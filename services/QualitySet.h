#pragma once

#include <QString>

// One saved custom encode-parameter set of an output format, as the parameter panel
// shows it (texts with their units, encoder codes as FourCCs).
struct QualitySet
{
    bool OnlyAudio = false;
    QString V_Encoder;
    QString V_Resolution;
    QString V_FrameRate;
    QString V_BitRate;
    QString A_Encoder;
    QString A_Channel;
    QString A_SampleRate;
    QString A_BitRate;
    int V_A_Quality = 0;

    bool operator==(const QualitySet& other) const;
    bool operator!=(const QualitySet& other) const { return !(*this == other); }
};
