#pragma once

#include <cstdint>
#include <vector>

// Finds the closed-caption data that broadcast video carries inside its pictures (ATSC A/53 "GA94"
// user data: SEI messages in H.264 and HEVC, picture user data in MPEG-1/2), straight from the
// packets, without decoding a picture. What it hands out are cc_data constructs of three bytes
// (marker, valid and type bits; two caption bytes), as FFmpeg's caption decoder takes them.
class NcCaptionData
{
public:
    // codecId: the video's AVCodecID; extradata: its decoder set-up, which tells length-prefixed
    // NAL units (mp4, mkv) from start-code ones (transport streams, raw streams).
    NcCaptionData(int codecId, const uint8_t* extradata, int extradataSize);

    // False for a video kind that carries no captions this way.
    bool supported() const { return m_kind != Kind::None; }

    // Appends the constructs found in one packet; damaged or cut data yields what lies before it.
    void extract(const uint8_t* data, int size, std::vector<uint8_t>& out) const;

private:
    enum class Kind
    {
        None,
        H264,
        Hevc,
        Mpeg2
    };

    void nalUnit(const uint8_t* nal, int size, std::vector<uint8_t>& out) const;
    static void seiMessages(const uint8_t* rbsp, int size, std::vector<uint8_t>& out);
    static void userData(const uint8_t* data, int size, std::vector<uint8_t>& out);

    Kind m_kind = Kind::None;
    int m_lengthSize = 0; // bytes of each NAL unit's length prefix, 0 for start codes
};
