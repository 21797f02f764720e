/*
 * Builds a libass library and renderer pair, lets scripts be parsed only when both came up, and
 * frees them in the reverse order.
 */
#include "NcAssRenderer.h"

#include <cstdarg>

extern "C" {
#include <ass/ass.h>
}

NcAssRenderer::NcAssRenderer()
{
    m_library = ass_library_init();
    if (!m_library)
        return;
    ass_set_message_cb(
        m_library, [](int, const char*, va_list, void*) {}, nullptr);
    ass_set_fonts_dir(m_library, nullptr);
    m_renderer = ass_renderer_init(m_library);
    if (m_renderer)
        ass_set_fonts(m_renderer, nullptr, nullptr, ASS_FONTPROVIDER_AUTODETECT, nullptr, 1);
}

NcAssRenderer::~NcAssRenderer()
{
    if (m_renderer)
        ass_renderer_done(m_renderer);
    // The renderer was created from this library, so the library is released last.
    if (m_library)
        ass_library_done(m_library);
}

ass_track* NcAssRenderer::read(const std::string& script) const
{
    // A library without a renderer also counts as not set up.
    if (!m_renderer)
        return nullptr;
    std::string text = script; // the reader takes a writable buffer
    return ass_read_memory(m_library, text.data(), text.size(), nullptr);
}
