#pragma once

#include <cstdint>

// One tag field as the tag file and its blocks pass it around, by value.
// Text is zero-terminated UTF-32 in native byte order; length is 4 x characters.
struct TagField
{
    int32_t block;
    int32_t id;
    int32_t kind;
    int32_t length;
    void* data;
};

// Slots of the tag blocks of one file.
enum TagBlockSlot
{
    kTagSlotId3v1 = 0,
    kTagSlotId3v2 = 1,
    kTagSlotRiffInfo = 2,
    kTagSlotAsf = 3,
    kTagSlotMp4 = 4,
    kTagSlotOggVorbis = 5,
    kTagSlotApe = 6,
    kTagSlotFlac = 7,
    kTagSlotCount = 8
};

enum TagFieldId
{
    kTagTitle = 0,
    kTagArtist = 1,
    kTagAlbum = 2,
    kTagGenre = 3,
    kTagYear = 4,
    kTagTrack = 5,
    kTagComment = 6,
    kTagCopyright = 7,
    kTagLyrics = 8,
    kTagPicture = 9,
    kTagAlbumArtist = 10,
    kTagComposer = 11,
    kTagGrouping = 12,
    kTagDisc = 13,
    kTagFieldIdCount = 14
};

enum TagFieldKind
{
    kTagKindText = 0,
    kTagKindBinary = 1
};

// Text encoding codes of AddText and EncodeText.
enum TagTextEncoding
{
    kTagTextDetect = 0,
    kTagTextLegacy = 1,
    kTagTextUtf8 = 2,
    kTagTextUtf16LE = 3,
    kTagTextUtf16BE = 4,
    kTagTextUtf32 = 5,
    kTagText16In32 = 6
};
