#pragma once

#include "IAudioTagFile.h"

#include <cstdint>

class CTagBlock;

// The tag file: recognises the container, builds its tag blocks and writes the changed ones.
class CAudioTagFile : public IAudioTagFile
{
public:
    CAudioTagFile();
    ~CAudioTagFile() override;

    CAudioTagFile(const CAudioTagFile&) = delete;
    CAudioTagFile& operator=(const CAudioTagFile&) = delete;

    int Open(const wchar_t* path) override;
    int Open(CTagStream* stream) override;
    int Close() override;
    int GetFileType() override;
    int Write() override;
    int GetFieldCount() override;
    TagField GetField(int index) override;
    int SetField(int index, TagField field) override;
    int SetFieldById(int id, TagField field) override;
    int AddField(TagField field) override;
    int RemoveField(int index) override;
    int ClearBlock(int slot) override;
    int RemoveFieldsById(int id) override;
    int ClearFields() override;

    int LocateField(int index, int* slot, int* localIndex);
    // The block of a slot, or null; for tests and tools.
    CTagBlock* GetBlock(int slot) const;

    enum FileType
    {
        kWav = 0,
        kWma = 1,
        kMp3 = 2,
        kAac = 3,
        kM4a = 4,
        kOgg = 5,
        kApe = 6,
        kFlac = 7
    };

    static int GuessType(const char32_t* path);
    static int NativeSlot(int type);

private:
    bool IsOpen() const { return m_fileType >= 0; }
    void Mark(int slot) { m_modified[slot] = true; }

    CTagStream* m_stream;
    bool m_ownsStream;
    CTagBlock* m_blocks[kTagSlotCount];
    bool m_modified[kTagSlotCount];
    int m_fileType;
    int m_guessedType;
};

// Builds the native block of a file type on the stream; null when the stream is not of that type.
CTagBlock* CreateTagBlock(int type, CTagStream* stream);
