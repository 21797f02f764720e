/*
 * Times two tag writers on fresh copies of one source file and sums two rounds for each. Both sets
 * of copies are made before either writer starts, so copying stays outside the measured time, and
 * the second round swaps the order of the writers. The cover bytes both sides embed are generated
 * here too.
 */
#include "TagWriteRace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace fs = std::filesystem;

namespace {
std::vector<std::string> makeCopies(const fs::path& source, const fs::path& folder, int copies)
{
    // Deletes everything in the folder. Copies left from the round before already carry tags, and
    // copy_file throws when its target exists.
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::vector<std::string> files;
    for (int i = 0; i < copies; ++i) {
        const fs::path target = folder / ("copy" + std::to_string(i) + source.extension().string());
        fs::copy_file(source, target);
        files.push_back(target.string());
    }
    return files;
}

double timeWrites(
    const std::vector<std::string>& files, const std::vector<char>& cover, const TagWriteRace::Write& write)
{
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& f : files) {
        if (!write(f, cover)) {
            std::fprintf(stderr, "write failed: %s\n", f.c_str());
            std::exit(1);
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
} // namespace

std::vector<char> TagWriteRace::cover(size_t size)
{
    std::vector<char> bytes(size);
    // The fixed seed gives the same bytes on each run, so results of separate runs stay
    // comparable.
    std::mt19937 random(7);
    for (char& c : bytes)
        c = char(random());
    const unsigned char jpeg[] = { 0xFF, 0xD8, 0xFF, 0xE0 };
    // The check against size keeps a cover shorter than the four signature bytes within bounds.
    for (size_t i = 0; i < 4 && i < size; ++i)
        bytes[i] = char(jpeg[i]);
    return bytes;
}

TagWriteRace::Result TagWriteRace::run(const fs::path& source, const fs::path& work, int copies,
    const std::vector<char>& cover, const Write& ours, const Write& theirs)
{
    Result r;
    for (int round = 0; round < 2; ++round) {
        const auto a = makeCopies(source, work / "ours", copies);
        const auto b = makeCopies(source, work / "theirs", copies);
        if (round == 0) {
            r.ours += timeWrites(a, cover, ours);
            r.theirs += timeWrites(b, cover, theirs);
        } else {
            r.theirs += timeWrites(b, cover, theirs);
            r.ours += timeWrites(a, cover, ours);
        }
    }
    fs::remove_all(work / "ours");
    fs::remove_all(work / "theirs");
    // Each side writes all its copies once per round: 50 copies make 100 writes.
    r.writes = 2 * copies;
    return r;
}
