#pragma once

#include <string>

// Metadata tags of a segment, written into its output file. Texts are UTF-8; cover holds the raw
// bytes of an image file.
struct VEAudioTagInfo
{
    std::string title;
    std::string artist;
    std::string albumArtist;
    std::string composer;
    std::string album;
    std::string genre;
    // "n/m"
    std::string track;
    std::string year;
    std::string date;
    std::string grouping;
    std::string comment;
    // "n/m"
    std::string disc;
    std::string copyright;
    std::string cover;
    int coverSize = 0;
    int reserved = 0;

    void reset();
    // Replaces the cover bytes and keeps coverSize in step; a null pointer or no bytes clears it.
    void setCover(const unsigned char* data, int size);

    bool operator==(const VEAudioTagInfo& other) const;
    bool operator!=(const VEAudioTagInfo& other) const { return !(*this == other); }
};
