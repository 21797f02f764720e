#pragma once

#include <QString>

// Encode parameters of the chosen output. One record lives for the whole process: the
// format chooser creates and fills it, everything else only reads it.
struct AttributeSetting
{
    bool bOnlyAudio = false;
    bool bLossless = false;
    int nQuality = 0;
    QString fileFormat;
    QString fileExtend;
    QString VEncoder;
    int VCodecsId = 0;
    int VWidth = 0;
    int VHeight = 0;
    unsigned int VFrameRate_fps = 0;
    unsigned int VFrameRate_scale = 0;
    int VBitRate = 0;
    QString AEncoder;
    int ACodecsId = 0;
    int AChannel = 0;
    int ASampleRate = 0;
    int ABitRate = 0;

    // The process-wide record; null until the format chooser has created it.
    static AttributeSetting* shared();
    // Creates the process-wide record on first use and returns it; it is never freed.
    static AttributeSetting* createShared();

    // Writes every field to the debug stream.
    void PrintValueText() const;

private:
    static AttributeSetting* s_shared;
};
