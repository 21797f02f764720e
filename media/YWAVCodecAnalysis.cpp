/*
 * Maps profile names to codec ids and container names through two constant tables, and picks
 * containers and frame rates through chains of conditions. No state is kept between calls, so they
 * can come in any order. Unknown input raises no error: a codec name gives 0, a format key or
 * demuxer name passes through, and an audio codec id falls back to mp3.
 */
#include "YWAVCodecAnalysis.h"

#include <cstring>

namespace {

struct CodecName
{
    const char* text;
    int codecId;
};

// Several names may share an id, as OGG and VBIS do, so an id cannot be turned back into one name.
// Case counts: "MP3" is found, "mp3" gives 0.
const CodecName kCodecIds[] = {
    { "AC3", 86019 },
    { "in24", 65549 },
    { "mp43", 17 },
    { "wma3", 86054 },
    { "wma2", 86024 },
    { "wma1", 86023 },
    { "MP3", 86017 },
    { "VP8", 141 },
    { "VP9", 169 },
    { "AAC", 86018 },
    { "MJPG", 8 },
    { "MP4V", 13 },
    { "OGG", 86021 },
    { "WMV1", 18 },
    { "WMV2", 19 },
    { "VBIS", 86021 },
    { "mpg1", 1 },
    { "HMP2", 2 },
    { "mp2v", 2 },
    { "mp1v", 1 },
    { "H263", 5 },
    { "H264", 28 },
    { "H265", 0x48323635 },
    { "Xvid", 0x44495658 },
    { "DIVX", 0x30355844 },
    { "MP2A", 86016 },
    { "PCM", 65536 },
    { "APE", 65536 },
    { "caf", 69632 },
    { "DV60", 25 },
    { "flac", 86028 },
    { "AMRN", 73728 },
    { "flv1", 22 },
    { "fmp3", 69645 },
    { "DV50", 25 },
    { "WMV3", 72 },
    { "vc-1", 71 },
    { "pcmb", 65537 },
    { "alac", 86032 },
    { "OGV", 31 },
};

struct FormatKey
{
    const char* key;
    const char* container;
};

// Lists only keys that differ from their container name or its case; others pass through
// formatOfFourCC() as they are.
const FormatKey kFormatKeys[] = {
    { "m4v", "mp4" },
    { "wmv", "asf" },
    { "mkv", "matroska" },
    { "mpg", "mpeg" },
    { "ts", "mpegts" },
    { "m4a", "mp4" },
    { "DivX", "avi" },
    { "ogv", "ogg" },
    { "WebM", "webm" },
    { "trp", "mpegts" },
    { "wma", "asf" },
    { "mka", "matroska" },
    { "aac", "adts" },
    { "m4b", "mp4" },
    { "m4r", "mp4" },
    { "alac", "mov" },
};

bool startsWith(const std::string& text, const char* prefix)
{
    // A text shorter than the prefix, even an empty one, compares unequal and does not throw,
    // because position 0 is valid in any string.
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

} // namespace

int YWAVCodecAnalysis::codecIDOfFourcc(std::string fourcc)
{
    for (const CodecName& entry : kCodecIds) {
        if (fourcc == entry.text)
            return entry.codecId;
    }
    return 0;
}

std::string YWAVCodecAnalysis::formatOfFourCC(std::string key)
{
    for (const FormatKey& entry : kFormatKeys) {
        if (key == entry.key)
            return entry.container;
    }
    return key;
}

void YWAVCodecAnalysis::GetVideoFrameRate(double rate, unsigned& num, unsigned& den)
{
    // Stays 0/1 for negative rates and NaN; den is never 0, so dividing by it is possible.
    num = 0;
    den = 1;
    // 23.976 falls in this window and becomes 24000/1001, while 24.0 lies above it and becomes
    // 24/1.
    if (rate > 23.5 && rate < 23.99) {
        num = 24000;
        den = 1001;
    } else if (rate > 29.5 && rate < 29.99) {
        num = 30000;
        den = 1001;
    } else if (rate > 59.5 && rate < 59.99) {
        num = 60000;
        den = 1001;
    } else if (rate + 0.01 > 0) {
        // The cast truncates, so the added 0.01 lifts a rate just under a whole number: 24.995
        // becomes 25.005 and then 25.
        num = unsigned(rate + 0.01);
    }
}

std::string YWAVCodecAnalysis::formatForFormatName(std::string formatName, std::string majorBrand)
{
    if (formatName == "mov,mp4,m4a,3gp,3g2,mj2") {
        // Brands are four characters padded with spaces, so a trimmed "qt" would miss this test
        // and end as "mp4".
        if (majorBrand == "qt  ")
            return "mov";
        if (majorBrand == "f4v ")
            return "f4v";
        // Only the prefix is tested because the fourth character varies, as in "3gp4" and "3gp5".
        if (startsWith(majorBrand, "3gp"))
            return "3gp";
        if (startsWith(majorBrand, "3g2"))
            return "3g2";
        return "mp4";
    }
    if (formatName == "matroska,webm") {
        if (majorBrand == "matroska")
            return "matroska";
        if (majorBrand == "webm")
            return "webm";
        // The Matroska demuxer reports no brand; naming such a source "mp4" would make a lossless
        // copy in the original container write the wrong container.
        return "matroska";
    }
    if (formatName == "DVD")
        return "vob";
    if (formatName == "Bluray")
        return "mpegts";
    if (formatName == "ACD")
        return "wav";
    return formatName;
}

std::string YWAVCodecAnalysis::formatOfCodecID(unsigned codecId, std::string& extension)
{
    // 86018 is the id the table above gives for AAC; here the extension differs from the container
    // name. Each path sets extension, so its old content is lost.
    if (codecId == 86018) {
        extension = "m4a";
        return "mp4";
    }
    if (codecId == 86058) {
        extension = "asf";
        return "asf";
    }
    extension = "mp3";
    return "mp3";
}
