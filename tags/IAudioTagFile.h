#pragma once

#include "TagField.h"

class CTagStream;

static_assert(sizeof(wchar_t) == 4, "paths and texts are UTF-32: wchar_t must be 32 bits");

// One audio file's tags as one numbered list of fields over the tag blocks its kind carries.
// Every operation reports failure as -1; while nothing is open every operation but Open,
// Close and GetFileType fails.
class IAudioTagFile
{
public:
    virtual int Open(const wchar_t* path) = 0;
    // The stream stays the caller's and must outlive the object's use of it.
    virtual int Open(CTagStream* stream) = 0;
    virtual int Close() = 0;
    // 0 wav, 1 wma, 2 mp3, 3 aac, 4 m4a, 5 ogg, 6 ape, 7 flac; -1 while nothing is open.
    virtual int GetFileType() = 0;
    // Writes every changed block: 0, or -1 when a block could not be written (the file is then
    // put back as it was before this call).
    virtual int Write() = 0;
    virtual int GetFieldCount() = 0;
    // The field at a global index; an empty record (block -1, no data) when there is none.
    virtual TagField GetField(int index) = 0;
    virtual int SetField(int index, TagField field) = 0;
    virtual int SetFieldById(int id, TagField field) = 0;
    // To the block named in the record, or for block -1 to the file's main block.
    virtual int AddField(TagField field) = 0;
    virtual int RemoveField(int index) = 0;
    virtual int ClearBlock(int slot) = 0;
    virtual int RemoveFieldsById(int id) = 0;
    // Every field of every block goes, and with them the items the blocks carry unmapped.
    virtual int ClearFields() = 0;
    virtual ~IAudioTagFile() = default;
};

extern "C" {
IAudioTagFile* CreateAudioTagFile();
void DestroyAudioTagFile(IAudioTagFile* file);
}
