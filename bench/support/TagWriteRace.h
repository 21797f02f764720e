#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Our tag writer against another on the same work: the same tags and cover written into fresh copies of
// one source file, twice, alternating which side meets a warm page cache first.
class TagWriteRace
{
public:
    using Write = std::function<bool(const std::string& path, const std::vector<char>& cover)>;

    struct Result
    {
        double ours = 0; // seconds for all writes
        double theirs = 0;
        int writes = 0; // per side
    };

    // Picture bytes that do not compress, behind a JPEG signature.
    static std::vector<char> cover(size_t size);
    // Exits the process when a write fails: a benchmark of failing writes means nothing.
    static Result run(const std::filesystem::path& source, const std::filesystem::path& work, int copies,
        const std::vector<char>& cover, const Write& ours, const Write& theirs);
};
