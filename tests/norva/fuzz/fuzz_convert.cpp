// Conversion of a short range: the input as a source file, one second of it converted (by stream copy
// or by encoding to a small picture) into a temporary output.

#include "FuzzInput.h"
#include "NorvaCodec.h"

#include <chrono>
#include <thread>

namespace {
const char* const kExtensions[] = { "mp4", "mkv", "ts", "avi", "mov", "mp3", "wav", "flv" };
const char* const kOutputs[] = { "mp4", "mkv", "ts", "mov" };

// A hung run shows as a fuzzer timeout; this only bounds a slow one.
void waitForEnd(void* converter)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!NcIsCompleted_Converter(converter) && !NcIsStopped_Converter(converter)) {
        if (std::chrono::steady_clock::now() > deadline) {
            NcStop_Converter(converter);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    NcSetGlobalFlags_Global(0, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FuzzInput input(data, size);
    if (input.contentSize() == 0)
        return 0;
    const std::string source = input.writeFile(kExtensions, sizeof kExtensions / sizeof *kExtensions, 3);
    const std::string output = FuzzInput::outputPath(kOutputs[(input.choice() >> 1) & 3]);
    const bool lossless = input.choice() & 1;
    void* config = NcCreate_ConvertConfig();
    NcSetVideoSize_ConvertConfig(config, 64, 48);
    NcSetVideoCodecOption_ConvertConfig(config, 0);
    NcSetAudioSampleRate_ConvertConfig(config, 8000);
    void* converter = lossless ? NcCreateLossless_Converter(0) : NcCreate_Converter(0);
    if (!source.empty() && NcOpen_Converter(converter, source.c_str(), output.c_str(), "", config)
        && NcSetTimeRange_Converter(converter, 0, 1000000) && NcStart_Converter(converter)) {
        waitForEnd(converter);
        NcGetPosition_Converter(converter);
    }
    NcClose_Converter(converter);
    NcRelease_Converter(converter);
    NcRelease_ConvertConfig(config);
    FuzzInput::remove(source);
    FuzzInput::remove(output);
    return 0;
}
