// The program's tag write on one file, as a process of its own for the tests that kill it in
// the middle: clears every field, adds eight texts and (given a second path) a cover, writes.
// Usage: tag_write_child <audio file> [cover file]; exit status 0 when the write succeeded.
#include "IAudioTagFile.h"
#include "TagField.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    std::vector<char> cover;
    if (argc > 2) {
        std::ifstream in(argv[2], std::ios::binary);
        cover.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (cover.empty())
            return 2;
    }
    const std::string name = argv[1];
    const std::u32string path(name.begin(), name.end()); // ASCII paths
    static const char32_t* const kTexts[] = { U"Interrupted title", U"Artist", U"Album", U"Jazz", U"2024",
        U"3/12", U"A comment long enough to need some room", U"(c) Nobody" };
    const int ids[]
        = { kTagTitle, kTagArtist, kTagAlbum, kTagGenre, kTagYear, kTagTrack, kTagComment, kTagCopyright };
    IAudioTagFile* file = CreateAudioTagFile();
    int result = file->Open(reinterpret_cast<const wchar_t*>(path.c_str()));
    if (result == 0)
        result = file->ClearFields();
    for (int i = 0; result == 0 && i < 8; ++i) {
        std::u32string text = kTexts[i];
        result = file->AddField(TagField { -1, ids[i], kTagKindText, int(text.size() * 4), &text[0] });
    }
    if (result == 0 && !cover.empty())
        result
            = file->AddField(TagField { -1, kTagPicture, kTagKindBinary, int(cover.size()), cover.data() });
    if (result == 0)
        result = file->Write();
    file->Close();
    DestroyAudioTagFile(file);
    return result == 0 ? 0 : 1;
}
