#pragma once

#include "NcEditGraph.h"

// What the edit graph lays over the edited picture: the overlay slots' pictures and texts, then the
// subtitles. It adds to the graph its NcEditGraph is building (whose filters, stills and times it uses)
// and reports a refusal through it; each call returns the new end of the picture's chain, or null.
class NcEditLayers
{
public:
    // outPixFmt: the picture format the graph ends in (-1 unknown), which the texts blend in as far as the
    // overlay can.
    NcEditLayers(NcEditGraph& graph, int outPixFmt);

    AVFilterContext* image(
        const NcEditSettings::Watermark& w, AVFilterContext* main, int width, int height, int borderAlpha);
    AVFilterContext* text(const NcEditSettings::Watermark& w, AVFilterContext* main, int width, int height,
        const NcEditSettings::TextFrame& frame, int borderAlpha);
    AVFilterContext* subtitles(const NcEditSettings& s, AVFilterContext* main, int width, int height);

private:
    AVFilterContext* pictureSubtitles(const std::string& path, int stream, int64_t shiftUs, int64_t untilMs,
        AVFilterContext* main, int width, int height);

    NcEditGraph& m_g;
    int m_outPixFmt;
    const char* m_textFormat; // what the texts' overlays blend in
};
