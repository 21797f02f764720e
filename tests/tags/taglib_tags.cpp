// Prints the tags TagLib reads from a file, one "KEY=value" line each, then one "PICTURE=size"
// line per embedded picture. An independent reader for the tag library's tests.
#include <taglib/apefile.h>
#include <taglib/asffile.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>

#include <cstdio>

// Pictures need a branch for each format because TagLib stores them in different places; only the
// first matching cast is used. A file of another type, such as APE or WAV, prints no picture line.
// The size is that of the image data alone, without its description or MIME type.
static void printPictures(TagLib::File* file)
{
    if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file)) {
        for (auto* p : flac->pictureList())
            std::printf("PICTURE=%u\n", p->data().size());
    } else if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file)) {
        // The lookup by name follows the contains() test, so a file without a cover prints
        // nothing.
        if (mp4->tag() && mp4->tag()->contains("covr")) {
            for (const auto& c : mp4->tag()->item("covr").toCoverArtList())
                std::printf("PICTURE=%u\n", c.data().size());
        }
    } else if (auto* asf = dynamic_cast<TagLib::ASF::File*>(file)) {
        if (asf->tag() && asf->tag()->attributeListMap().contains("WM/Picture")) {
            for (const auto& a : asf->tag()->attributeListMap()["WM/Picture"])
                std::printf("PICTURE=%u\n", a.toPicture().picture().size());
        }
    } else if (auto* ogg = dynamic_cast<TagLib::Ogg::Vorbis::File*>(file)) {
        if (ogg->tag()) {
            for (auto* p : ogg->tag()->pictureList())
                std::printf("PICTURE=%u\n", p->data().size());
        }
    } else if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file)) {
        // ID3v2Tag() returns null for a file without such a tag.
        if (mpeg->ID3v2Tag()) {
            for (auto* f : mpeg->ID3v2Tag()->frameList("APIC"))
                std::printf(
                    "PICTURE=%u\n", static_cast<TagLib::ID3v2::AttachedPictureFrame*>(f)->picture().size());
        }
    }
}

// Exit status 2 means a wrong call, 1 a file TagLib cannot read, and 0 a file that was read, even
// if it has no tags.
int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    TagLib::FileRef ref(argv[1]);
    if (ref.isNull() || !ref.file()->isValid())
        return 1;
    const TagLib::PropertyMap map = ref.file()->properties();
    for (const auto& entry : map) {
        // A key with several values gives one line for each of them, converted to UTF-8 by the
        // argument true.
        for (const auto& value : entry.second)
            std::printf("%s=%s\n", entry.first.toCString(true), value.toCString(true));
    }
    printPictures(ref.file());
    return 0;
}
