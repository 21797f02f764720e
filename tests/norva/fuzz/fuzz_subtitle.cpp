// Subtitle files: the input as a side-car subtitle of a short video, opened by an info handle (from memory
// and from a file) and, where the first byte's top bit is set, burned into a short range of the video by
// the edit graph.

#include "FuzzInput.h"
#include "NorvaCodec.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {
const char* const kExtensions[] = { "srt", "ass", "ssa", "vtt", "smi", "sub", "lrc", "txt" };
constexpr int kMpeg4 = 0x44495658; // DIVX

// NORVA_FUZZ_VIDEO names another video than the build tree's fixture.
const char* video()
{
    const char* path = std::getenv("NORVA_FUZZ_VIDEO");
    return path && *path ? path : NORVA_FUZZ_VIDEO_DEFAULT;
}

void readSubtitle(void* info)
{
    NcGetSubtlCodecId_Info(info);
    NcGetSubtlCodecName_Info(info);
    NcGetSubtlLanguage_Info(info);
    NcGetSubtlExtraDataSize_Info(info);
}

void burnIn(const std::string& subtitles)
{
    const std::string output = FuzzInput::outputPath("mkv");
    void* config = NcCreate_ConvertConfig();
    // A quick encoder and a short range: the subtitles' reading and drawing is what is fuzzed here.
    NcSetVideoCodec_ConvertConfig(config, kMpeg4);
    NcSetVideoSize_ConvertConfig(config, 64, 48);
    NcSetAudioCodec_ConvertConfig(config, -1);
    NcSetSubtlFile_ConvertConfig(config, subtitles.c_str());
    void* converter = NcCreate_Converter(0);
    if (NcOpen_Converter(converter, video(), output.c_str(), "matroska", config)
        && NcSetTimeRange_Converter(converter, 0, 400000) && NcStart_Converter(converter)) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!NcIsCompleted_Converter(converter) && !NcIsStopped_Converter(converter)
            && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    NcClose_Converter(converter);
    NcRelease_Converter(converter);
    NcRelease_ConvertConfig(config);
    FuzzInput::remove(output);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    NcSetGlobalFlags_Global(0, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static void* info = [] {
        void* handle = NcCreate_Info(-1);
        if (!NcOpen_Info(handle, video()))
            std::abort(); // no video to put the subtitles beside: a set-up fault, not a finding
        return handle;
    }();
    const FuzzInput input(data, size);
    if (input.contentSize() == 0)
        return 0;

    void* memory = NcCreate_Stream(input.content(), input.contentSize(), 0);
    if (NcSetSubtlStream_Info(info, memory))
        readSubtitle(info);
    NcSetSubtlStream_Info(info, nullptr);
    NcRelease_Stream(memory);

    const std::string path = input.writeFile(kExtensions, sizeof kExtensions / sizeof *kExtensions, 0);
    if (!path.empty() && NcSetSubtlFile_Info(info, path.c_str())) {
        readSubtitle(info);
        NcSetSubtlFile_Info(info, nullptr);
        // Only what the library reads as subtitles, and only where the choice byte asks, goes on to the
        // far slower conversion, so that the reading is fuzzed at speed as well.
        if (input.choice() & 0x80)
            burnIn(path);
    }
    FuzzInput::remove(path);
    return 0;
}
