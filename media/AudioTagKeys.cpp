/*
 * Fills a tag set by asking the caller's lookup for each row's key and storing the answer through
 * the row's member pointer. Text rows are converted as strings, while the picture row unpacks a
 * blob. Year and date are settled after the loop, once both rows have been read.
 */
#include "AudioTagKeys.h"

#include "LibraryText.h"
#include "TagField.h"
#include "YWInfoClass.h"

#include <climits>

// Built on the first call and then shared, so the returned reference stays valid while the program
// runs.
const std::vector<AudioTagKeys::Row>& AudioTagKeys::rows()
{
    // The picture last: a configuration gets its bytes after the texts.
    static const std::vector<Row> table = {
        { "title", &VEAudioTagInfo::title, kTagTitle, false },
        { "artist", &VEAudioTagInfo::artist, kTagArtist, false },
        { "album_artist", &VEAudioTagInfo::albumArtist, kTagAlbumArtist, false },
        { "composer", &VEAudioTagInfo::composer, kTagComposer, false },
        { "album", &VEAudioTagInfo::album, kTagAlbum, false },
        { "genre", &VEAudioTagInfo::genre, kTagGenre, false },
        { "track", &VEAudioTagInfo::track, kTagTrack, false },
        { "year", &VEAudioTagInfo::year, kTagYear, false },
        { "date", &VEAudioTagInfo::date, -1, false },
        { "grouping", &VEAudioTagInfo::grouping, kTagGrouping, false },
        { "comment", &VEAudioTagInfo::comment, kTagComment, false },
        { "disc", &VEAudioTagInfo::disc, kTagDisc, false },
        { "copyright", &VEAudioTagInfo::copyright, kTagCopyright, false },
        { "cover_image", &VEAudioTagInfo::cover, kTagPicture, true },
    };
    return table;
}

VEAudioTagInfo AudioTagKeys::read(const std::function<const char*(const char*)>& metaData)
{
    VEAudioTagInfo tags;
    for (const Row& row : rows()) {
        const char* value = metaData(row.key);
        if (!row.picture) {
            tags.*row.field = library_text::text(value);
            continue;
        }
        const uint32_t size = YWInfoClass::GetMetaDataBlobSize_Info(value);
        // The size is cast to int below: 2147483647 still passes, 2147483648 would not fit.
        if (value && size <= uint32_t(INT_MAX))
            tags.setCover(YWInfoClass::GetMetaDataBlobData_Info(value), int(size));
    }
    // The text is copied whole: an empty year beside the date 2021-05-03 becomes 2021-05-03, not
    // 2021. With both empty, both stay empty.
    if (tags.year.empty())
        tags.year = tags.date;
    if (tags.date.empty())
        tags.date = tags.year;
    return tags;
}
