/*
 * Finds a time's part by binary search, so parts must be sorted by start; equal starts yield the
 * last.
 */
#include "NcChainedParts.h"

#include <algorithm>

NcChainedParts::NcChainedParts(std::vector<Part> parts)
    : m_parts(std::move(parts))
{
}

size_t NcChainedParts::holding(int64_t us) const
{
    auto it = std::upper_bound(
        m_parts.begin(), m_parts.end(), us, [](int64_t t, const Part& part) { return t < part.at; });
    return it == m_parts.begin() ? 0 : size_t(it - m_parts.begin() - 1);
}
