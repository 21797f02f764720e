#pragma once

// The media library hands out texts as C strings that may be null: taken as empty.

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

} // namespace library_text
