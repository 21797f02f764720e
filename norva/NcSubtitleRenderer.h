#pragma once

#include "NcAssRenderer.h"

#include <memory>
#include <string>

struct AVFrame;

// A subtitle renderer (libass) with its fonts set up and one script read into it, lent to one user at a
// time and kept for the next when given back: the edit graph is rebuilt at every change of the preview,
// and setting a renderer up (the font configuration) and reading the script cost more than drawing a
// picture. It is set up as FFmpeg's subtitle filter sets its own up (same fonts, simple shaping, the
// style override applied to the script's styles, laid out on the picture it draws on), so that what it
// draws matches that filter. A lent renderer is its user's alone; the kept ones are shared by every thread
// under a lock.
class NcSubtitleRenderer
{
public:
    using Lease = std::shared_ptr<NcSubtitleRenderer>;

    // A renderer holding the script with the style override (FFmpeg's force_style: Name=value pairs
    // separated by commas), laid out on width x height pictures: a kept one that holds them already, else
    // one that reads them, else a new one. Null with a reason when the renderer cannot be set up or the
    // script cannot be read. Giving the lease up keeps the renderer for later.
    static Lease take(
        const std::string& script, const std::string& style, int width, int height, std::string& why);

    // Renderers set up in this process, and scripts read into them: each take() that finds a kept renderer
    // holding its script adds to neither.
    static int setUps();
    static int reads();

    ~NcSubtitleRenderer();
    NcSubtitleRenderer(const NcSubtitleRenderer&) = delete;
    NcSubtitleRenderer& operator=(const NcSubtitleRenderer&) = delete;

    // Draws on a writable picture what shows at timeMs (script time), laid out on the picture's size.
    void draw(AVFrame& picture, long long timeMs);

private:
    NcSubtitleRenderer() = default;
    bool load(const std::string& script, const std::string& style);
    void layOut(int width, int height);
    static void giveBack(NcSubtitleRenderer* r);

    NcAssRenderer m_ass;
    struct ass_track* m_track = nullptr;
    std::string m_script, m_style;
    int m_width = 0, m_height = 0;
};
