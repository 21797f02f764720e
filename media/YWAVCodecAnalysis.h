#pragma once

#include <string>

// Names used by the output profiles and the media library's metadata, turned into the codec ids and
// container names the media library takes. Every comparison is exact and case-sensitive.
class YWAVCodecAnalysis
{
public:
    YWAVCodecAnalysis() { }

    // Codec id of an encoder FourCC or name; 0 when unknown.
    static int codecIDOfFourcc(std::string fourcc);
    // Container name of a profile's format key; an unknown key comes back unchanged.
    static std::string formatOfFourCC(std::string key);
    // A frame rate as num/den; the NTSC rates become n*1000/1001.
    static void GetVideoFrameRate(double rate, unsigned& num, unsigned& den);
    // Container name of a probed source from its demuxer name and major brand.
    static std::string formatForFormatName(std::string formatName, std::string majorBrand);
    // Container name and extension for an audio codec id.
    static std::string formatOfCodecID(unsigned codecId, std::string& extension);
};
