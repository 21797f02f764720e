#include "NcCodecIds.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {
// Today's video ids up to IFF ILBM sit one below the library's (the removed XvMC entry); later video
// ids sit two below (the removed ByteRun1 entry as well).
constexpr int kFirstShiftedVideo = AV_CODEC_ID_H261; // library id 4
constexpr int kLastOneShiftVideo = AV_CODEC_ID_IFF_ILBM; // library id 137
constexpr int kLibraryXvmc = 3; // MPEG-2 video decoded through XvMC
constexpr int kLibraryByteRun1 = AV_CODEC_ID_IFF_ILBM + 2; // IFF ByteRun1, now part of ILBM
constexpr int kLibraryVoxware = AV_CODEC_ID_ATRAC3 + 1;

// Library alias FourCCs of MPEG-4 part 2 encoders: accepted, never produced (the converter keeps the
// flavour for its choice of encoder and tag).
struct Alias
{
    int libraryId;
    AVCodecID id;
};
constexpr Alias kAliases[] = {
    { NcCodecIds::XvidFourcc, AV_CODEC_ID_MPEG4 },
    { NcCodecIds::Divx5Fourcc, AV_CODEC_ID_MPEG4 },
    { kLibraryXvmc, AV_CODEC_ID_MPEG2VIDEO },
    { kLibraryByteRun1, AV_CODEC_ID_IFF_ILBM },
};

bool exists(int id)
{
    return avcodec_descriptor_get(static_cast<AVCodecID>(id)) != nullptr;
}
} // namespace

AVCodecID NcCodecIds::toAv(int libraryId)
{
    if (libraryId <= 0)
        return AV_CODEC_ID_NONE;
    if (libraryId == HevcFourcc)
        return AV_CODEC_ID_HEVC;
    if (libraryId == ClosedCaptionFourcc)
        return AV_CODEC_ID_EIA_608;
    for (const Alias& alias : kAliases) {
        if (alias.libraryId == libraryId)
            return alias.id;
    }
    int id = 0;
    if (libraryId < kFirstShiftedVideo)
        id = libraryId; // MPEG-1 and MPEG-2 video
    else if (libraryId <= kLastOneShiftVideo + 1)
        id = libraryId - 1;
    else if (libraryId < AV_CODEC_ID_FIRST_AUDIO) {
        id = libraryId - 2;
        if (id == AV_CODEC_ID_HEVC)
            return AV_CODEC_ID_NONE; // HEVC is only ever its FourCC
    } else if (libraryId >= AV_CODEC_ID_MP2 && libraryId < AV_CODEC_ID_FIRST_SUBTITLE) {
        if (libraryId == kLibraryVoxware)
            return AV_CODEC_ID_NONE;
        id = libraryId > kLibraryVoxware ? libraryId - 1 : libraryId;
    } else if (libraryId == AV_CODEC_ID_EIA_608) {
        return AV_CODEC_ID_NONE; // closed captions are only ever their FourCC
    } else {
        id = libraryId; // PCM, ADPCM, AMR, other audio blocks, subtitles, data
    }
    return exists(id) ? static_cast<AVCodecID>(id) : AV_CODEC_ID_NONE;
}

int NcCodecIds::fromAv(AVCodecID id)
{
    const int v = static_cast<int>(id);
    if (id == AV_CODEC_ID_NONE || !exists(v))
        return 0;
    if (id == AV_CODEC_ID_HEVC)
        return HevcFourcc;
    if (id == AV_CODEC_ID_EIA_608)
        return ClosedCaptionFourcc;
    if (v < kFirstShiftedVideo)
        return v;
    if (v <= kLastOneShiftVideo)
        return v + 1;
    if (v < AV_CODEC_ID_FIRST_AUDIO)
        return v + 2;
    if (v >= AV_CODEC_ID_MP2 && v < AV_CODEC_ID_FIRST_SUBTITLE)
        return v >= kLibraryVoxware ? v + 1 : v;
    return v;
}
