/*
 * Resets, fills and compares a segment's tags, with the cover bytes and their count changed
 * together.
 */
#include "VEAudioTagInfo.h"

#include <tuple>

void VEAudioTagInfo::reset()
{
    *this = VEAudioTagInfo();
}

void VEAudioTagInfo::setCover(const unsigned char* data, int size)
{
    // The size is signed, so a negative one has to be stopped here, before size_t(size) turns it
    // into a huge length.
    if (data && size > 0) {
        cover.assign(reinterpret_cast<const char*>(data), size_t(size));
        coverSize = size;
    } else {
        cover.clear();
        coverSize = 0;
    }
}

bool VEAudioTagInfo::operator==(const VEAudioTagInfo& o) const
{
    return std::tie(title, artist, albumArtist, composer, album, genre, track, year, date, grouping, comment,
               disc, copyright, cover, coverSize, reserved)
        == std::tie(o.title, o.artist, o.albumArtist, o.composer, o.album, o.genre, o.track, o.year, o.date,
            o.grouping, o.comment, o.disc, o.copyright, o.cover, o.coverSize, o.reserved);
}
