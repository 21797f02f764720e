/*
 * Recognises the audio container in a stream by building parsers on it, then shows the fields of
 * its tag blocks as one indexed list. Edits go through LocateField or a loop over the slots into a
 * block's field list in memory and mark that slot as modified. Write then passes over the marked
 * blocks in a fixed order, and either swaps in a new file or undoes the finished blocks when one
 * fails. The blocks work on the shared stream, so it must outlive them. Open has to succeed first,
 * since the field calls and Write return -1 without it.
 */
#include "CAudioTagFile.h"

#include "AudioStreamProbe.h"
#include "CApeTagBlock.h"
#include "CAsfTagBlock.h"
#include "CFileTagStream.h"
#include "CFlacTagBlock.h"
#include "CId3v1TagBlock.h"
#include "CId3v2TagBlock.h"
#include "CMp4TagBlock.h"
#include "COggVorbisTagBlock.h"
#include "CRiffInfoTagBlock.h"
#include "CTagFieldList.h"
#include "CTagStream.h"
#include "TagStreamRegion.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

// Indexed by file type, so the order must match the FileType enum. Entries are lower case because
// GuessType lowers only the path's letters.
const char32_t* const kExtensions[]
    = { U".wav", U".wma", U".mp3", U".aac", U".m4a", U".ogg", U".ape", U".flac" };
// File types in the order they are tried. The types found by a frame search, 2 and 3, come last,
// so that a real container is recognised before its bytes can pass for frames.
const int kProbeOrder[] = { 0, 1, 4, 5, 6, 7, 2, 3 };
// Also indexed by file type. Three types share the APE slot, so a slot alone does not tell the
// type.
const int kNativeSlots[] = { kTagSlotRiffInfo, kTagSlotAsf, kTagSlotApe, kTagSlotApe, kTagSlotMp4,
    kTagSlotOggVorbis, kTagSlotApe, kTagSlotFlac };
// ID3v2 last: rewriting the tag at the start of the file moves everything behind it.
const int kWriteOrder[] = { kTagSlotId3v1, kTagSlotApe, kTagSlotRiffInfo, kTagSlotAsf, kTagSlotMp4,
    kTagSlotOggVorbis, kTagSlotFlac, kTagSlotId3v2 };

// GetField returns a field by value and has no error code, so this stands for "no such field".
TagField emptyField()
{
    return TagField { -1, -1, 0, 0, nullptr };
}

// Folds ASCII letters only, which is enough for the extensions compared here.
char32_t lower(char32_t c)
{
    return (c >= U'A' && c <= U'Z') ? c - U'A' + U'a' : c;
}

// A constructor cannot return a failure, so it reports through result. It starts at -1, so a block
// that never sets it counts as failed and is deleted.
template <class Block> CTagBlock* build(CTagStream* stream)
{
    int result = -1;
    CTagBlock* block = new (std::nothrow) Block(stream, &result);
    if (block && result < 0) {
        delete block;
        return nullptr;
    }
    return block;
}

// The bytes a block's tag occupied before a write, to put them back when a later block fails.
struct Snapshot
{
    int slot;
    int64_t oldOffset;
    std::vector<uint8_t> oldBytes;
    // Where the tag lies after its write: the range the undo replaces with oldBytes. A size of 0
    // means the tag was removed.
    int64_t newOffset;
    int64_t newSize;
};

} // namespace

// The caller owns the returned block. The stream must stay alive as long as the block does.
CTagBlock* CreateTagBlock(int type, CTagStream* stream)
{
    if (!stream)
        return nullptr;
    switch (type) {
    case CAudioTagFile::kWav:
        return build<CRiffInfoTagBlock>(stream);
    case CAudioTagFile::kWma:
        return build<CAsfTagBlock>(stream);
    case CAudioTagFile::kMp3:
        // An APE tag does not tell what audio it belongs to, so for the three types that use it
        // the audio itself must be found before the block is built.
        return FindMpegAudioStart(stream) < 0 ? nullptr : build<CApeTagBlock>(stream);
    case CAudioTagFile::kAac:
        return FindAdtsAudioStart(stream) < 0 ? nullptr : build<CApeTagBlock>(stream);
    case CAudioTagFile::kApe:
        return FindApeAudioStart(stream) < 0 ? nullptr : build<CApeTagBlock>(stream);
    case CAudioTagFile::kM4a:
        return build<CMp4TagBlock>(stream);
    case CAudioTagFile::kOgg:
        return build<COggVorbisTagBlock>(stream);
    case CAudioTagFile::kFlac:
        return build<CFlacTagBlock>(stream);
    default:
        return nullptr;
    }
}

CAudioTagFile::CAudioTagFile()
    : m_stream(nullptr)
    , m_ownsStream(false)
    , m_blocks {}
    , m_modified {}
    , m_fileType(-1)
    , m_guessedType(-1)
{
}

CAudioTagFile::~CAudioTagFile()
{
    Close();
}

// Takes the last dot behind the last slash: "/a.b/song.MP3" gives 2, while "/a.mp3/song" gives -1
// because the slash forgets the dot. The result is only a hint; Open still has to parse the
// stream.
int CAudioTagFile::GuessType(const char32_t* path)
{
    if (!path)
        return -1;
    const char32_t* dot = nullptr;
    for (const char32_t* p = path; *p; ++p) {
        if (*p == U'.')
            dot = p;
        else if (*p == U'/')
            dot = nullptr;
    }
    if (!dot)
        return -1;
    for (int type = 0; type < 8; ++type) {
        const char32_t* e = kExtensions[type];
        const char32_t* p = dot;
        while (*e && *p && lower(*p) == *e) {
            ++e;
            ++p;
        }
        // Both strings must end together, so neither ".mp" nor ".mp3x" matches ".mp3".
        if (!*e && !*p)
            return type;
    }
    return -1;
}

int CAudioTagFile::NativeSlot(int type)
{
    return (type >= 0 && type < 8) ? kNativeSlots[type] : -1;
}

CTagBlock* CAudioTagFile::GetBlock(int slot) const
{
    return (slot >= 0 && slot < kTagSlotCount) ? m_blocks[slot] : nullptr;
}

// Opens the file for reading and writing and owns the stream on success. The cast needs a 32-bit
// wchar_t, as on Linux.
int CAudioTagFile::Open(const wchar_t* path)
{
    Close();
    if (!path)
        return -1;
    const char32_t* name = reinterpret_cast<const char32_t*>(path);
    int result = -1;
    CFileTagStream* stream = new (std::nothrow) CFileTagStream(name, CFileTagStream::kReadWrite, &result);
    if (!stream)
        return -1;
    if (result < 0) {
        delete stream;
        return -1;
    }
    // The hint travels in a member because the stream overload has no parameter for it. It is
    // reset right after the call, so a later Open on a bare stream starts without one.
    m_guessedType = GuessType(name);
    result = Open(static_cast<CTagStream*>(stream));
    m_guessedType = -1;
    // The failed overload has left m_stream null, so the stream is deleted here and nowhere else.
    if (result < 0) {
        delete stream;
        return result;
    }
    // Must come after the inner Open, which clears the flag.
    m_ownsStream = true;
    return result;
}

// The caller keeps ownership of the stream. An earlier file is closed first, even when the new
// stream turns out not to be recognised.
int CAudioTagFile::Open(CTagStream* stream)
{
    const int guess = m_guessedType;
    Close();
    if (!stream)
        return -1;
    int type = -1;
    CTagBlock* native = nullptr;
    // The type named by the extension gets the first try; when its parser refuses, the content
    // decides.
    if (guess >= 0) {
        native = CreateTagBlock(guess, stream);
        if (native)
            type = guess;
    }
    // mp3 and aac have no container, only a frame search: a file that names another kind and
    // fails its parser (RF64, a damaged MP4) could show frame-like bytes, and an ID3v2 tag put
    // in front of it would break it. Those two are tried only for their own names or none.
    const bool frameSearch = guess < 0 || guess == kMp3 || guess == kAac;
    for (int i = 0; !native && i < 8; ++i) {
        if (kProbeOrder[i] == guess)
            continue;
        if (!frameSearch && (kProbeOrder[i] == kMp3 || kProbeOrder[i] == kAac))
            continue;
        native = CreateTagBlock(kProbeOrder[i], stream);
        if (native)
            type = kProbeOrder[i];
    }
    // Nothing has been stored yet, so the object simply stays closed.
    if (!native)
        return -1;
    m_stream = stream;
    m_ownsStream = false;
    m_fileType = type;
    m_blocks[kNativeSlots[type]] = native;
    // These types can carry ID3 tags beside the native block. A failed allocation leaves the slot
    // null, which the loops over the slots skip.
    if (type == kMp3 || type == kAac || type == kApe || type == kFlac) {
        int result = 0;
        m_blocks[kTagSlotId3v1] = new (std::nothrow) CId3v1TagBlock(stream, &result);
        m_blocks[kTagSlotId3v2] = new (std::nothrow) CId3v2TagBlock(stream, &result);
    }
    return 0;
}

// The blocks go before the stream they were built on. Pending edits are dropped without a write.
// Calling it again, or with nothing open, does no harm.
int CAudioTagFile::Close()
{
    for (int slot = 0; slot < kTagSlotCount; ++slot) {
        delete m_blocks[slot];
        m_blocks[slot] = nullptr;
        m_modified[slot] = false;
    }
    if (m_ownsStream)
        delete m_stream;
    m_stream = nullptr;
    m_ownsStream = false;
    m_fileType = -1;
    return 0;
}

int CAudioTagFile::GetFileType()
{
    return m_fileType;
}

// Returns 0 when every marked block was written or none was marked, and -1 otherwise.
int CAudioTagFile::Write()
{
    if (!IsOpen())
        return -1;
    bool anyModified = false;
    for (int slot = 0; slot < kTagSlotCount; ++slot)
        anyModified = anyModified || (m_blocks[slot] && m_modified[slot]);
    // A file opened by its name is rewritten as a new file that replaces it whole (see
    // CFileTagStream::BeginReplace): a process killed at any point leaves the old file or the
    // new one. Where that is not possible, and on other streams, the changes go to the stream
    // itself: each block's write is all or nothing, and across blocks the tags written before
    // a failing one are put back from their old bytes, newest first.
    CFileTagStream* file = m_ownsStream ? static_cast<CFileTagStream*>(m_stream) : nullptr;
    // A refused BeginReplace is no error: the blocks then write into the stream itself and the
    // snapshots serve as undo.
    const bool replacing = anyModified && file && file->BeginReplace() == 0;
    std::vector<Snapshot> written;
    int result = 0;
    for (int slot : kWriteOrder) {
        CTagBlock* block = m_blocks[slot];
        if (!block || !m_modified[slot])
            continue;
        Snapshot s;
        s.slot = slot;
        // Must be read before the block writes, since its offset can change then.
        s.oldOffset = block->GetTagOffset();
        // Replacing, the old file is the undo.
        const int64_t oldSize = replacing ? 0 : block->GetTagSize();
        // The stream calls below take int lengths, so a larger tag could not be saved or put back.
        bool canUndo = oldSize >= 0 && oldSize <= 0x7FFFFFF0ll;
        if (canUndo) {
            try {
                s.oldBytes.resize(size_t(oldSize));
            } catch (const std::bad_alloc&) {
                canUndo = false;
            }
        }
        // A short read means the old bytes are incomplete. The block is then not written at all,
        // because its write could not be undone.
        if (canUndo && oldSize > 0
            && m_stream->ReadAt(s.oldOffset, s.oldBytes.data(), int(oldSize)) != int(oldSize))
            canUndo = false;
        if (!canUndo) {
            result = -1;
            break;
        }
        const int r = block->Write();
        if (r < 0) {
            result = -1;
            break;
        }
        // Only 0 counts as a change. A positive result leaves no snapshot, so there is nothing to
        // undo for this block.
        if (r == 0) {
            s.newSize = block->GetTagSize();
            // For a removed tag the old offset is kept: if 128 bytes were cut out at that place,
            // the undo replaces 0 bytes there with the saved 128.
            s.newOffset = s.newSize > 0 ? block->GetTagOffset() : s.oldOffset;
            written.push_back(std::move(s));
        }
    }

    // A failing CommitReplace has already aborted by itself, so AbortReplace is called only when a
    // block failed.
    if (replacing) {
        if (result == 0 && file->CommitReplace() != 0)
            result = -1;
        else if (result < 0)
            file->AbortReplace();
    } else if (result < 0) {
        // Each newOffset was right just after its own write. Later writes may have shifted it, so
        // they have to be undone before it holds again.
        for (auto it = written.rbegin(); it != written.rend(); ++it) {
            ReplaceStreamRegion(
                m_stream, it->newOffset, int(it->newSize), it->oldBytes.data(), int(it->oldBytes.size()));
        }
    }
    // Positions behind a rewritten tag moved (or were put back): the blocks read the file
    // again; one that no longer parses is dropped.
    const int lastWritten = written.empty() ? -1 : written.back().slot;
    // After a success the block written last is left alone, since nothing moved after it. After a
    // failure it is reloaded too, because its bytes may have been put back.
    if (result < 0 || !written.empty()) {
        for (int slot = 0; slot < kTagSlotCount; ++slot) {
            CTagBlock* block = m_blocks[slot];
            if (!block || (result == 0 && slot == lastWritten))
                continue;
            if (block->Reload() < 0) {
                delete block;
                m_blocks[slot] = nullptr;
            }
        }
    }
    // The flags are cleared after a failure as well, so another Write does nothing until a new
    // edit marks a slot.
    for (bool& flag : m_modified)
        flag = false;
    return result;
}

// Turns an index into the whole list into a slot and an index within that block, by subtracting
// the counts of the blocks passed. With 3 ID3v2 and 2 APE fields in an mp3, index 4 is not below
// 3, becomes 1, and is APE field 1. Index -1 is below any count, even 0, and so picks the first
// block that has a field list.
int CAudioTagFile::LocateField(int index, int* slot, int* localIndex)
{
    if (!IsOpen() || index < -1)
        return -1;
    int order[kTagSlotCount];
    int n = 0;
    if (m_fileType == kMp3 || m_fileType == kAac) {
        order[n++] = kTagSlotId3v2;
        order[n++] = kTagSlotApe;
        order[n++] = kTagSlotId3v1;
    } else {
        // Here the ID3 tags come behind the other slots, so a FLAC file lists its own fields
        // first. Slots without a block are passed over.
        for (int s = kTagSlotRiffInfo; s <= kTagSlotFlac; ++s)
            order[n++] = s;
        order[n++] = kTagSlotId3v2;
        order[n++] = kTagSlotId3v1;
    }
    for (int i = 0; i < n; ++i) {
        CTagBlock* block = m_blocks[order[i]];
        if (!block || !block->GetFields())
            continue;
        const int count = block->GetFields()->GetFieldCount();
        if (index < count) {
            if (slot)
                *slot = order[i];
            if (localIndex)
                *localIndex = index;
            return 0;
        }
        index -= count;
    }
    return -1;
}

// Gives -1 when nothing is open, which differs from 0 for an open file without fields.
int CAudioTagFile::GetFieldCount()
{
    if (!IsOpen())
        return -1;
    int count = 0;
    for (CTagBlock* block : m_blocks) {
        if (block && block->GetFields())
            count += block->GetFields()->GetFieldCount();
    }
    return count;
}

TagField CAudioTagFile::GetField(int index)
{
    int slot = -1, local = -1;
    // LocateField accepts -1, so a negative index has to be refused here.
    if (index < 0 || LocateField(index, &slot, &local) != 0)
        return emptyField();
    return m_blocks[slot]->GetFields()->GetField(local);
}

int CAudioTagFile::SetField(int index, TagField field)
{
    int slot = -1, local = -1;
    if (index < 0 || LocateField(index, &slot, &local) != 0)
        return -1;
    // A field stays in its block: the caller passes -1 or the slot the index leads to.
    if (field.block != -1 && field.block != slot)
        return -1;
    field.block = slot;
    const int r = m_blocks[slot]->GetFields()->SetField(local, field);
    // Marked only once the list took the change, so a refused edit does not cause a write.
    if (r == 0)
        Mark(slot);
    return r;
}

// Changes each field with this id in each block. The result is 0 even when none matched or a list
// refused the value. The block must be -1, because the slot differs from match to match.
int CAudioTagFile::SetFieldById(int id, TagField field)
{
    if (!IsOpen() || id == -1 || field.block != -1)
        return -1;
    for (int slot = 0; slot < kTagSlotCount; ++slot) {
        CTagBlock* block = m_blocks[slot];
        if (!block || !block->GetFields())
            continue;
        CTagFieldList* list = block->GetFields();
        for (int i = 0; i < list->GetFieldCount(); ++i) {
            if (list->GetField(i).id != id)
                continue;
            TagField copy = field;
            copy.block = slot;
            if (list->SetField(i, copy) == 0)
                Mark(slot);
        }
    }
    return 0;
}

int CAudioTagFile::AddField(TagField field)
{
    if (!IsOpen())
        return -1;
    int slot = field.block;
    // Without a slot the field goes to the first block in LocateField's order, which is ID3v2 for
    // an mp3 that has that block.
    if (slot == -1 && LocateField(-1, &slot, nullptr) != 0)
        return -1;
    if (slot < 0 || slot >= kTagSlotCount || !m_blocks[slot] || !m_blocks[slot]->GetFields())
        return -1;
    field.block = slot;
    const int r = m_blocks[slot]->GetFields()->AddField(field);
    if (r == 0)
        Mark(slot);
    return r;
}

int CAudioTagFile::RemoveField(int index)
{
    int slot = -1, local = -1;
    if (index < 0 || LocateField(index, &slot, &local) != 0)
        return -1;
    const int r = m_blocks[slot]->GetFields()->RemoveField(local);
    if (r == 0)
        Mark(slot);
    return r;
}

// Clears the mapped fields only and leaves the unmapped items, unlike ClearFields. A slot without
// a block counts as already clear.
int CAudioTagFile::ClearBlock(int slot)
{
    if (!IsOpen() || slot < 0 || slot >= kTagSlotCount)
        return -1;
    CTagBlock* block = m_blocks[slot];
    if (!block || !block->GetFields())
        return 0;
    if (block->GetFields()->GetFieldCount() > 0) {
        block->GetFields()->ClearFields();
        Mark(slot);
    }
    return 0;
}

int CAudioTagFile::RemoveFieldsById(int id)
{
    if (!IsOpen() || id == -1)
        return -1;
    for (int slot = 0; slot < kTagSlotCount; ++slot) {
        CTagBlock* block = m_blocks[slot];
        if (!block || !block->GetFields())
            continue;
        CTagFieldList* list = block->GetFields();
        for (int i = 0; i < list->GetFieldCount();) {
            if (list->GetField(i).id == id) {
                // The next field moves into index i, so i stays put. With ids 5, 5, 7, removing 5
                // takes index 0 twice and then steps over the 7.
                list->RemoveField(i);
                Mark(slot);
            } else {
                ++i;
            }
        }
    }
    return 0;
}

int CAudioTagFile::ClearFields()
{
    if (!IsOpen())
        return -1;
    for (int slot = 0; slot < kTagSlotCount; ++slot) {
        CTagBlock* block = m_blocks[slot];
        if (!block || !block->GetFields())
            continue;
        // Taken before clearing, as the counts are gone afterwards. A block that held nothing is
        // not marked and so not rewritten.
        const bool had = block->GetFields()->GetFieldCount() > 0 || block->GetUnmappedItemCount() > 0;
        block->GetFields()->ClearFields();
        block->ClearUnmappedItems();
        if (had)
            Mark(slot);
    }
    return 0;
}

// Returns null when memory runs out. Release the object with DestroyAudioTagFile.
IAudioTagFile* CreateAudioTagFile()
{
    return new (std::nothrow) CAudioTagFile();
}

// Closes the file without writing, so edits not yet written are lost. Null is allowed.
void DestroyAudioTagFile(IAudioTagFile* file)
{
    delete file;
}
