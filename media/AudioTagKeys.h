#pragma once

#include "VEAudioTagInfo.h"

#include <functional>
#include <string>
#include <vector>

// The one table of a segment's tags: each field of VEAudioTagInfo with the metadata key the media
// library reads and writes it under, and the tag library's field it takes in a finished file. The
// reader here is the only one; the writers walk the same rows.
class AudioTagKeys
{
public:
    struct Row
    {
        const char* key;
        std::string VEAudioTagInfo::*field;
        // The tag library's TagFieldId; -1 for date, which a file keeps in the year's field.
        int fileField;
        // The bytes of an image file (the library gives and takes an NcMetaDataBlob), not a text.
        bool picture;
    };

    AudioTagKeys() = delete;

    static const std::vector<Row>& rows();

    // The tags of a source, from metaData (the library's value of a key, or null). A cover the library
    // reports larger than an int can count is left out; a missing year or date takes the other.
    static VEAudioTagInfo read(const std::function<const char*(const char*)>& metaData);
};
