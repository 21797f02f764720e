#pragma once

#include <cstdio>
#include <string>

namespace nc {

// A number written into a filter or ASS argument: fixed notation, never the locale's decimal comma.
inline std::string num(double v)
{
    char buf[64];
    snprintf(buf, sizeof buf, "%.6f", v);
    return buf;
}

} // namespace nc
