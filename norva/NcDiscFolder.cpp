/*
 * Turns a folder path into what FFmpeg needs to open a disc's main title. resolve() finds the disc
 * root and its VIDEO_TS or BDMV folder, whichever of them was given, and passes it to resolveDvd
 * or resolveBluray. These pick by size and fill the result only once nothing can fail any more, so
 * a failed DVD attempt leaves it untouched for the Blu-ray one.
 */
#include "NcDiscFolder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {
std::string upper(std::string s)
{
    // Taken as unsigned char because toupper is undefined for negative values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// A child folder whose name matches without regard to case.
fs::path childFolder(const fs::path& parent, const std::string& name)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(parent, ec)) {
        // Only the entry's name is folded, so the name passed in must already be upper case.
        if (entry.is_directory(ec) && upper(entry.path().filename().string()) == name)
            return entry.path();
    }
    return {};
}

std::string folderName(const fs::path& p)
{
    fs::path clean = p.lexically_normal();
    // A path ending in a separator has an empty filename; its parent is the folder itself.
    if (clean.filename().empty())
        clean = clean.parent_path();
    return clean.filename().string();
}

bool resolveDvd(const fs::path& videoTs, NcDiscFolder& out)
{
    // Title set number -> (part number -> file), and the bytes of each title set.
    std::map<int, std::map<int, fs::path>> parts;
    std::map<int, uintmax_t> bytes;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(videoTs, ec)) {
        if (!entry.is_regular_file(ec))
            continue;
        const std::string name = upper(entry.path().filename().string());
        int set = 0;
        int part = 0;
        char tail[8] = {};
        // VTS_01_2.VOB gives set 1, part 2 and tail "B". Part 0, the set's menu, is left out.
        if (std::sscanf(name.c_str(), "VTS_%2d_%1d.VO%1s", &set, &part, tail) != 3 || tail[0] != 'B'
            || part < 1)
            continue;
        // The scan accepts shorter numbers and trailing text; the length refuses both, such as
        // VTS_1_1.VOB with its 11 characters.
        if (name.size() != 12)
            continue;
        parts[set][part] = entry.path();
        bytes[set] += entry.file_size(ec);
    }
    if (bytes.empty())
        return false;
    // On equal sizes the lowest set number wins, as the map is ordered and max_element keeps the
    // first.
    const auto best = std::max_element(
        bytes.begin(), bytes.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    std::string url = "concat:";
    bool first = true;
    // The inner map is ordered by part number, so the parts join in playing order whatever order
    // the folder listed them in.
    for (const auto& [number, file] : parts[best->first]) {
        const std::string s = file.string();
        if (s.find('|') != std::string::npos)
            return false; // the concat protocol separates parts with '|'
        url += (first ? "" : "|") + s;
        first = false;
    }
    out.kind = NcDiscFolder::Kind::Dvd;
    out.url = url;
    out.demuxer = "mpeg";
    out.formatName = "DVD";
    return true;
}

bool resolveBluray(const fs::path& bdmv, NcDiscFolder& out)
{
    const fs::path stream = childFolder(bdmv, "STREAM");
    if (stream.empty())
        return false;
    std::vector<fs::path> clips;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(stream, ec)) {
        if (entry.is_regular_file(ec) && upper(entry.path().extension().string()) == ".M2TS")
            clips.push_back(entry.path());
    }
    if (clips.empty())
        return false;
    // Folder order is unspecified; sorting makes the position stored in clip follow the names.
    std::sort(clips.begin(), clips.end());
    size_t best = 0;
    for (size_t i = 1; i < clips.size(); ++i) {
        // Strictly larger, so the first of equal clips stays.
        if (fs::file_size(clips[i], ec) > fs::file_size(clips[best], ec))
            best = i;
    }
    out.kind = NcDiscFolder::Kind::Bluray;
    out.url = clips[best].string();
    out.demuxer = "mpegts";
    out.formatName = "Bluray";
    // If the second of three sorted clips is the largest, this is "1,0".
    out.clip = std::to_string(best) + ",0";
    return true;
}
} // namespace

NcDiscFolder NcDiscFolder::resolve(const std::string& path)
{
    NcDiscFolder result;
    std::error_code ec;
    fs::path given = fs::path(path).lexically_normal();
    if (given.filename().empty())
        given = given.parent_path(); // a trailing separator
    if (path.empty() || !fs::is_directory(given, ec))
        return result;
    const std::string name = upper(folderName(given));
    fs::path root = given;
    fs::path videoTs;
    fs::path bdmv;
    if (name == "VIDEO_TS") {
        videoTs = given;
        root = given.parent_path();
    } else if (name == "BDMV") {
        bdmv = given;
        root = given.parent_path();
    } else {
        videoTs = childFolder(given, "VIDEO_TS");
        bdmv = childFolder(given, "BDMV");
    }
    if (root.filename().empty())
        root = root.parent_path();
    // DVD goes first: on a disc with both folders, Blu-ray is tried only when no title set was
    // found.
    const bool found
        = (!videoTs.empty() && resolveDvd(videoTs, result)) || (!bdmv.empty() && resolveBluray(bdmv, result));
    if (!found)
        return NcDiscFolder();
    result.discName = folderName(root);
    return result;
}
