// Writes the program's eight text fields and a 300 KB cover into copies of a 60 s file of each
// container (wav, wma, m4a, ogg, flac), once through the tag file as the program does and once
// with TagLib, and prints the ratio of the times per container.
// Usage: bench_tag_file_write [work folder] [copies]
#include "IAudioTagFile.h"
#include "TagWriteRace.h"

#include <taglib/asffile.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/mp4file.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The index is the field id that writeOurs passes on, and it also selects the entry of keys in
// writeTagLib, so both lists must keep the same order.
const char32_t* const kTexts[] = { U"Benchmark Title", U"Benchmark Artist", U"Benchmark Album", U"Jazz",
    U"2024", U"3/12", U"Written by the benchmark", U"(c) Benchmark" };

// Each step runs only if the ones before it returned 0, while Close and the destroy call run on
// every path, so a failure still releases the file.
bool writeOurs(const std::string& path, const std::vector<char>& cover)
{
    IAudioTagFile* file = CreateAudioTagFile();
    const std::wstring name(path.begin(), path.end()); // ASCII paths
    bool ok = file->Open(name.c_str()) == 0 && file->ClearFields() == 0;
    for (int id = 0; ok && id < 8; ++id) {
        // A local copy, because the field takes a non-const pointer and kTexts is constant.
        std::u32string text = kTexts[id];
        // The size is in bytes, four per char32_t and without a terminator: "Jazz" gives 16.
        ok = file->AddField(TagField { -1, id, 0, int(text.size() * 4), &text[0] }) == 0;
    }
    // The cover goes in under id 9, with 1 where the texts have 0; its size is a plain byte count.
    if (ok)
        ok = file->AddField(TagField { -1, 9, 1, int(cover.size()), const_cast<char*>(cover.data()) }) == 0;
    // Reached with ok true only when every field was accepted, so a partly filled tag is never
    // written.
    ok = ok && file->Write() == 0;
    file->Close();
    DestroyAudioTagFile(file);
    return ok;
}

bool writeTagLib(const std::string& path, const std::vector<char>& cover)
{
    TagLib::FileRef ref(path.c_str());
    // Null when the file cannot be opened or its type is not recognised.
    if (ref.isNull())
        return false;
    TagLib::PropertyMap map;
    const char* const keys[]
        = { "TITLE", "ARTIST", "ALBUM", "GENRE", "DATE", "TRACKNUMBER", "COMMENT", "COPYRIGHT" };
    for (int id = 0; id < 8; ++id) {
        std::u32string t = kTexts[id];
        // Building the string from the iterators narrows each char32_t to one char, which keeps
        // the text intact only while kTexts holds plain ASCII.
        map.insert(keys[id],
            TagLib::StringList(TagLib::String(std::string(t.begin(), t.end()), TagLib::String::UTF8)));
    }
    // The property map is independent of the format, so one call covers the texts of every
    // container; pictures need the format's own class below.
    ref.file()->setProperties(map);
    const TagLib::ByteVector data(cover.data(), static_cast<unsigned int>(cover.size()));
    // The dynamic type of the opened file picks the branch; a type that matches none is saved with
    // the texts alone.
    if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(ref.file())) {
        // addPicture appends, so earlier pictures are removed first.
        flac->removePictures();
        auto* p = new TagLib::FLAC::Picture;
        p->setType(TagLib::FLAC::Picture::FrontCover);
        p->setMimeType("image/jpeg");
        p->setData(data);
        // The file takes ownership of the picture, which is why p is not deleted here; the Ogg
        // branch works the same way.
        flac->addPicture(p);
    } else if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(ref.file())) {
        // Setting the item replaces whatever was stored under this key, so nothing has to be
        // removed beforehand.
        mp4->tag()->setItem("covr",
            TagLib::MP4::CoverArtList().append(TagLib::MP4::CoverArt(TagLib::MP4::CoverArt::JPEG, data)));
    } else if (auto* ogg = dynamic_cast<TagLib::Ogg::Vorbis::File*>(ref.file())) {
        ogg->tag()->removeAllPictures();
        auto* p = new TagLib::FLAC::Picture;
        p->setType(TagLib::FLAC::Picture::FrontCover);
        p->setMimeType("image/jpeg");
        p->setData(data);
        ogg->tag()->addPicture(p);
    } else if (auto* asf = dynamic_cast<TagLib::ASF::File*>(ref.file())) {
        TagLib::ASF::Picture p;
        p.setType(TagLib::ASF::Picture::FrontCover);
        p.setMimeType("image/jpeg");
        p.setPicture(data);
        asf->tag()->setAttribute("WM/Picture", TagLib::ASF::Attribute(p));
    }
    return ref.save();
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path work = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "bench_tag_file_write";
    const int copies = argc > 2 ? std::atoi(argv[2]) : 50;
    fs::create_directories(work);
    // 307200 bytes, generated once and shared by both writers and all containers.
    const std::vector<char> cover = TagWriteRace::cover(300 * 1024);
    // File extension and ffmpeg encoder. The extension selects the container when the source is
    // made, and the copies keep it.
    const char* const kinds[][2] = { { "wav", "pcm_s16le" }, { "wma", "wmav2" }, { "m4a", "aac" },
        { "ogg", "libvorbis" }, { "flac", "flac" } };
    for (const auto& kind : kinds) {
        const fs::path source = work / (std::string("source.") + kind[0]);
        // A source is made once and then reused from the work folder, so a changed recipe takes
        // effect only after the old file is deleted.
        if (!fs::exists(source)) {
            const std::string command = "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i "
                                        "\"sine=frequency=440:sample_rate=44100:duration=60\" -c:a "
                + std::string(kind[1]) + " \"" + source.string() + "\"";
            if (std::system(command.c_str()) != 0) {
                std::fprintf(stderr, "ffmpeg failed for %s\n", kind[0]);
                return 1;
            }
        }
        const TagWriteRace::Result r = TagWriteRace::run(source, work, copies, cover, writeOurs, writeTagLib);
        const double ours = r.ours, taglib = r.theirs;
        // Each side wrote 2 * copies files: with 50 copies, 0.4 s in total is 4 ms a file. A ratio
        // below 1 means our side took less time.
        std::printf("%-5s %.2f MB: ours %.2f ms a file, TagLib %.2f ms a file, ratio %.2fx\n", kind[0],
            double(fs::file_size(source)) / 1e6, ours * 1000 / (2 * copies), taglib * 1000 / (2 * copies),
            ours / taglib);
    }
    return 0;
}
