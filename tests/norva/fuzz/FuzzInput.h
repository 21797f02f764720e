#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The first byte of a fuzz input chooses how the rest is handed to the library (memory or file, the
// file's extension); the rest is the content. Files go to a private temporary folder.
class FuzzInput
{
public:
    FuzzInput(const uint8_t* data, size_t size);

    uint8_t choice() const { return m_choice; }
    const uint8_t* content() const { return m_content; }
    size_t contentSize() const { return m_size; }

    // Writes the content to a temporary file with one of the extensions, chosen by the choice byte
    // shifted right by shift; empty on failure.
    std::string writeFile(const char* const* extensions, size_t count, unsigned shift) const;
    // A fresh path in the temporary folder for an output.
    static std::string outputPath(const char* extension);
    static void remove(const std::string& path);

private:
    static const std::string& folder();

    uint8_t m_choice = 0;
    const uint8_t* m_content = nullptr;
    size_t m_size = 0;
};
