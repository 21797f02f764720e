// Media open and read: the input as a memory stream or as a file, every program and track read, and a
// small picture of each video track.

#include "FuzzInput.h"
#include "NorvaCodec.h"

#include <algorithm>

namespace {
const char* const kExtensions[] = { "mp4", "mkv", "ts", "avi", "mov", "flv", "mp3", "wav", "ogg", "mpg" };

// The answers are dropped, since making the calls is the point. At most 4 tracks of each kind are
// read, so an input that declares thousands can't stretch a run.
void readTrackLists(void* info)
{
    const int videos = std::min(NcGetVideoCount_Info(info), 4);
    for (int i = 0; i < videos; ++i) {
        // The getters below take no track number: they answer for the track selected here, so the
        // selection has to come first.
        NcSetVideoIndex_Info(info, static_cast<unsigned>(i));
        NcGetVideoWidth_Info(info);
        NcGetVideoHeight_Info(info);
        NcGetVideoAspectRatioX_Info(info);
        NcGetVideoFrameRateNum_Info(info);
        NcGetVideoCodecId_Info(info);
        NcGetVideoCodecName_Info(info);
        NcGetVideoLanguage_Info(info);
        NcGetVideoExtraDataSize_Info(info);
        NcGetVideoTrackParamA_Info(info);
        NcGetVideoTrackParamC_Info(info);
        NcGetVideoTrackValue64_Info(info);
        // Even tracks ask for a BMP and odd ones for an encoded picture, so a file needs two video
        // tracks to reach both kinds.
        unsigned char* picture
            = NcGetVideoImage_Info(info, 0, i % 2 ? NC_IMAGE_KIND_ENCODED : NC_IMAGE_KIND_BMP, 32, 24, 0);
        if (picture)
            NcFreeVideoImage_Info(info, picture);
    }
    const int audios = std::min(NcGetAudioCount_Info(info), 4);
    for (int i = 0; i < audios; ++i) {
        NcSetAudioIndex_Info(info, static_cast<unsigned>(i));
        NcGetAudioCodecName_Info(info);
        NcGetAudioTrackTitle_Info(info);
        NcGetAudioTrackParamA_Info(info);
        NcGetAudioTrackParamB_Info(info);
        NcGetAudioTrackParamE_Info(info);
        NcGetAudioTrackValue64_Info(info);
    }
    const int subtitles = std::min(NcGetSubtlCount_Info(info), 4);
    for (int i = 0; i < subtitles; ++i) {
        NcSetSubtlIndex_Info(info, static_cast<unsigned>(i));
        NcGetSubtlCodecId_Info(info);
        NcGetSubtlLanguage_Info(info);
        NcGetSubtlTrackValue64_Info(info);
    }
    // Captions are switched off again after the one read, so the next program's tracks are listed
    // without them.
    if (NcEnableClosedCaption_Info(info, 1)) {
        NcGetSubtlCodecName_Info(info);
        NcEnableClosedCaption_Info(info, 0);
    }
}

void readAll(void* info)
{
    NcGetFormatName_Info(info);
    NcGetDuration_Info(info);
    NcCanSeek_Info(info);
    NcGetMetaData_Info(info, "title");
    // Without a cover the blob size is asked of a null pointer, which is part of what is tried
    // here.
    NcGetMetaDataBlobSize_Info(NcGetMetaData_Info(info, "cover_image"));
    const int chapters = std::min(NcGetChapterCount_Info(info), 8);
    for (int i = 0; i < chapters; ++i) {
        NcGetChapterStartTime_Info(info, static_cast<unsigned>(i));
        NcGetChapterTitle_Info(info, static_cast<unsigned>(i));
    }
    const int programs = std::min(NcGetProgrCount_Info(info), 3);
    // A file without programs still gets one pass, with no program selected; one with 5 programs
    // gets 3 passes.
    for (int p = 0; p < std::max(programs, 1); ++p) {
        if (programs > 0) {
            NcSetProgrIndex_Info(info, static_cast<unsigned>(p));
            NcGetProgrName_Info(info);
        }
        readTrackLists(info);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // One decoding thread keeps a run reproducible; the log only shows errors.
    NcSetGlobalFlags_Global(0, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzInput input(data, size);
    if (input.contentSize() == 0)
        return 0;
    void* info = NcCreate_Info(-1);
    if (input.choice() & 1) {
        // Bit 0 has already chosen the file over memory, so the extension comes from the bits
        // above it: choice 7 is odd, and 7 >> 1 = 3 picks "avi".
        const std::string path = input.writeFile(kExtensions, sizeof kExtensions / sizeof *kExtensions, 1);
        if (!path.empty() && NcOpen_Info(info, path.c_str()))
            readAll(info);
        // An empty path from a failed write is ignored by remove, so no check is needed. The
        // file's name goes while the handle may still have it open.
        FuzzInput::remove(path);
    } else {
        void* memory = NcCreate_Stream(input.content(), input.contentSize(), 0);
        if (NcOpenStream_Info(info, memory))
            readAll(info);
        // The stream is released before the handle that was opened on it, so that order is
        // exercised as well.
        NcRelease_Stream(memory);
    }
    NcRelease_Info(info);
    return 0;
}
