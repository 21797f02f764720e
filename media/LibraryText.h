#pragma once

// The media library hands out texts as C strings that may be null: taken as empty. And the forms in which
// it takes texts.

#include <QString>

#include <string>

namespace library_text {

inline std::string text(const char* value)
{
    return value ? std::string(value) : std::string();
}

inline QString qtext(const char* value)
{
    return QString::fromUtf8(value ? value : "");
}

// An empty text handed to the library as null, which clears a source.
inline const char* orNull(const std::string& text)
{
    return text.empty() ? nullptr : text.c_str();
}

// A font name as the library takes it: a vertical-writing alias ("@Family") as its family.
inline std::string fontFamily(const std::string& font)
{
    return !font.empty() && font[0] == '@' ? font.substr(1) : font;
}

} // namespace library_text
