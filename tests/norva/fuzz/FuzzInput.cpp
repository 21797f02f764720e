/*
 * Splits a fuzz input into a choice byte and the content after it, which stays in the caller's
 * buffer, and puts that content under fixed names in a folder made once per process, so a later
 * run overwrites what an earlier one left.
 */
#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

FuzzInput::FuzzInput(const uint8_t* data, size_t size)
{
    if (size > 0) {
        m_choice = data[0];
        m_content = data + 1;
        m_size = size - 1;
    }
}

const std::string& FuzzInput::folder()
{
    // mkdtemp fills in the X's in place, so pattern already names the new folder when it is
    // returned.
    static const std::string dir = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/norva-fuzz-XXXXXX";
        return std::string(mkdtemp(&pattern[0]) ? pattern : std::string("/tmp"));
    }();
    return dir;
}

std::string FuzzInput::writeFile(const char* const* extensions, size_t count, unsigned shift) const
{
    const std::string path = folder() + "/input." + extensions[(m_choice >> shift) % count];
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return std::string();
    const bool written = m_size == 0 || std::fwrite(m_content, 1, m_size, f) == m_size;
    // fclose comes first so that the file is closed after a short write too; buffered bytes may
    // fail only there.
    return std::fclose(f) == 0 && written ? path : std::string();
}

std::string FuzzInput::outputPath(const char* extension)
{
    return folder() + "/output." + extension;
}

void FuzzInput::remove(const std::string& path)
{
    if (!path.empty())
        ::unlink(path.c_str());
}
