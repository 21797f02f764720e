#pragma once

#include <string>

struct ass_library;
struct ass_renderer;
struct ass_track;

// A text renderer (libass) set up as FFmpeg's text filters set theirs up: default font folder, fonts found
// through the system's font lookup, messages silenced. Setting one up reads the font configuration, the
// slow part; keep it. Not thread-safe: its owner serialises calls.
class NcAssRenderer
{
public:
    NcAssRenderer();
    ~NcAssRenderer();
    NcAssRenderer(const NcAssRenderer&) = delete;
    NcAssRenderer& operator=(const NcAssRenderer&) = delete;

    bool valid() const { return m_renderer != nullptr; }
    ass_renderer* renderer() const { return m_renderer; }
    ass_library* library() const { return m_library; }
    // A script read into a track of this renderer's library (free it with ass_free_track); null when
    // unreadable or not valid().
    ass_track* read(const std::string& script) const;

private:
    ass_library* m_library = nullptr;
    ass_renderer* m_renderer = nullptr;
};
