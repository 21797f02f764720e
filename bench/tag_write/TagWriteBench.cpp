// Writes title, artist, album, year, track, comment and a 300 KB cover into 200 copies of a 3 MB
// mp3, once with our tag library and once with TagLib, and prints the ratio of the times.
// Usage: bench_tag_write [work folder] [copies]
#include "AudioStreamProbe.h"
#include "CApeTagBlock.h"
#include "CFileTagStream.h"
#include "CId3v1TagBlock.h"
#include "CId3v2TagBlock.h"
#include "CTagFieldList.h"
#include "TagWriteRace.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::u32string widen(const std::string& s)
{
    // Paths here are ASCII.
    return std::u32string(s.begin(), s.end());
}

// All three tag blocks work on the same stream. The field lists of v1 and ape are emptied, and
// every text and the cover go into the list of v2.
bool writeOurs(const std::string& path, const std::vector<char>& cover)
{
    const std::u32string p = widen(path);
    // Starts as a failure, so the check below passes only if the constructor stores a value that
    // is not negative.
    int result = -1;
    CFileTagStream stream(p.c_str(), CFileTagStream::kReadWrite, &result);
    // A file in which no MPEG audio start is found is refused here, before any tag block is
    // created.
    if (result < 0 || FindMpegAudioStart(&stream) < 0)
        return false;
    CId3v1TagBlock v1(&stream, &result);
    CId3v2TagBlock v2(&stream, &result);
    CApeTagBlock ape(&stream, &result);
    v1.GetFields()->ClearFields();
    ape.GetFields()->ClearFields();
    CTagFieldList* f = v2.GetFields();
    f->ClearFields();
    f->AddText(kTagSlotId3v2, kTagTitle, kTagTextUtf32, U"Benchmark Title");
    f->AddText(kTagSlotId3v2, kTagArtist, kTagTextUtf32, U"Benchmark Artist");
    f->AddText(kTagSlotId3v2, kTagAlbum, kTagTextUtf32, U"Benchmark Album");
    f->AddText(kTagSlotId3v2, kTagYear, kTagTextUtf32, U"2024");
    f->AddText(kTagSlotId3v2, kTagTrack, kTagTextUtf32, U"3/12");
    f->AddText(kTagSlotId3v2, kTagComment, kTagTextUtf32, U"Written by the benchmark");
    f->AddBinary(kTagSlotId3v2, kTagPicture, int(cover.size()), cover.data());
    // Negative results are failures, and the || stops at the first one, so v2 is written only
    // after v1 and ape have succeeded.
    if (v1.Write() < 0 || ape.Write() < 0 || v2.Write() < 0)
        return false;
    // These reloads happen inside the timed call, so they count towards our side's time.
    return v1.Reload() >= 0 && ape.Reload() >= 0;
}

bool writeTagLib(const std::string& path, const std::vector<char>& cover)
{
    TagLib::MPEG::File file(path.c_str());
    if (!file.isValid())
        return false;
    // The argument true creates the tag when the file has none, which is the case for the untagged
    // copies made here.
    TagLib::ID3v2::Tag* tag = file.ID3v2Tag(true);
    tag->setTitle(TagLib::String("Benchmark Title", TagLib::String::UTF8));
    tag->setArtist(TagLib::String("Benchmark Artist", TagLib::String::UTF8));
    tag->setAlbum(TagLib::String("Benchmark Album", TagLib::String::UTF8));
    // Year and track are numbers in this interface, so the track is stored as 3, where our side
    // passes the text "3/12".
    tag->setYear(2024);
    tag->setTrack(3);
    tag->setComment(TagLib::String("Written by the benchmark", TagLib::String::UTF8));
    auto* picture = new TagLib::ID3v2::AttachedPictureFrame;
    picture->setMimeType("image/jpeg");
    picture->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
    picture->setPicture(TagLib::ByteVector(cover.data(), static_cast<unsigned int>(cover.size())));
    // The tag takes ownership of the frame, so picture is not deleted here.
    tag->addFrame(picture);
    // Writes only the ID3v2 tag, strips the other kinds, as a counterpart to the lists emptied on
    // our side, and asks for version 2.3 of the format.
    return file.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers, TagLib::ID3v2::v3);
}

} // namespace

int main(int argc, char** argv)
{
    const fs::path work = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "bench_tag_write";
    const int copies = argc > 2 ? std::atoi(argv[2]) : 200;
    fs::create_directories(work);
    const fs::path source = work / "source.mp3";
    // The two id3 options keep ffmpeg from writing tags, so both writers start from bare audio.
    // 128 kbit/s is 16000 bytes a second, and 196 s of it make 3136000 bytes. An existing source
    // is reused as it is.
    if (!fs::exists(source)) {
        // About 3 MB: 196 s of a sine at 128 kbit/s.
        const std::string command
            = "ffmpeg -nostdin -hide_banner -loglevel error -y -f lavfi -i "
              "\"sine=frequency=440:sample_rate=44100:duration=196\" -c:a libmp3lame -b:a 128k "
              "-id3v2_version 0 -write_id3v1 0 \""
            + source.string() + "\"";
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "ffmpeg failed\n");
            return 1;
        }
    }
    const std::vector<char> cover = TagWriteRace::cover(300 * 1024);
    std::printf("source: %s (%.2f MB), %d copies, cover %zu bytes\n", source.c_str(),
        double(fs::file_size(source)) / 1e6, copies, cover.size());

    // A write that returns false ends the process inside this call, so the figures below are
    // printed only when both writers reported success for every copy.
    const TagWriteRace::Result r = TagWriteRace::run(source, work, copies, cover, writeOurs, writeTagLib);
    const double ours = r.ours, taglib = r.theirs;
    // The two rounds double the number of files: 200 copies are 400 writes, so a total of 2 s is 5
    // ms a file.
    std::printf("ours:   %.3f s (%.2f ms a file)\n", ours, ours * 1000 / (2 * copies));
    std::printf("TagLib: %.3f s (%.2f ms a file)\n", taglib, taglib * 1000 / (2 * copies));
    // 0.5 means our side needed half the time. The target is only printed: the exit status stays 0
    // whatever the ratio.
    std::printf("ratio ours/TagLib: %.2fx (target at most 1.0x)\n", ours / taglib);
    return 0;
}
