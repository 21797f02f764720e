#pragma once

#include <string>

// Finds the main title of a disc folder: for DVD-Video the video title set (VIDEO_TS/VTS_nn_m.VOB,
// m >= 1) with the most bytes, read as one stream through FFmpeg's concat protocol; for Blu-ray the
// largest clip in BDMV/STREAM. The path may be the disc root or its VIDEO_TS or BDMV folder.
class NcDiscFolder
{
public:
    enum class Kind
    {
        None,
        Dvd,
        Bluray
    };

    static NcDiscFolder resolve(const std::string& path);

    Kind kind = Kind::None;
    std::string url; // what FFmpeg opens
    std::string demuxer; // FFmpeg input format to force
    std::string formatName; // "DVD" or "Bluray"
    std::string discName; // the disc root folder's name
    std::string clip; // Blu-ray: "clip position,angle", both from 0
};
