#pragma once

#include "NcTaskPlan.h"

#include <set>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/codec_id.h>
}

struct AVStream;
class NcOutputFile;

// Makes the output's streams for a task's tracks: copied as they are, subtitles converted for the
// container, or encoders set up from the configuration; and checks that a later source of a merge fits
// the streams the first one made. Failures are kept in the plan's first error.
class NcStreamSetup
{
public:
    explicit NcStreamSetup(NcTaskPlan& plan);

    bool createCopyStream(NcOutputFile& out, NcTrackMap& m, AVStream* in);
    bool createSubtitleStream(NcOutputFile& out, NcTrackMap& m, AVStream* in);
    bool createEncoder(NcOutputFile& out, NcTrackMap& m, AVStream* in);
    // Whether a track can be copied into a stream an earlier task made.
    bool matches(NcOutputFile& out, const NcTrackMap& m, AVStream* in) const;
    // Start codes for copied H.264/HEVC where the container wants them (nothing to do elsewhere).
    bool openBitstreamFilter(NcOutputFile& out, NcTrackMap& m, AVStream* in);
    bool openDecoder(NcTrackMap& m, AVStream* in);
    // Text subtitles decoded to events and encoded again in the target text format. The first task of
    // an output sets up the encoder's header (styles) and, where the container wants it, a global one;
    // later tasks feed the stream that header already went into.
    bool openSubtitleConversion(NcTrackMap& m, AVStream* in, AVCodecID target, bool first, bool globalHeader);
    // An option of the configuration's string that none of the encoders made so far took; empty when
    // every one was taken.
    std::string unknownOption() const;

private:
    std::vector<std::string> optionKeys() const;

    NcTaskPlan& m_plan;
    std::set<std::string> m_knownOptions;
};
