#pragma once

#include <cstdint>

class CTagFieldList;
class CTagStream;

// Base of the tag blocks, one per tag format. A block reads its tag from a stream into a field
// list when it is built and writes the list back in its format on request.
class CTagBlock
{
public:
    CTagBlock();
    virtual ~CTagBlock();

    CTagBlock(const CTagBlock&) = delete;
    CTagBlock& operator=(const CTagBlock&) = delete;

    // Parses the same stream again; the parse result.
    virtual int Reload();
    // 0 written, 1 nothing to write and no tag in the file, -1 failure (the file unchanged).
    virtual int Write() = 0;
    virtual CTagFieldList* GetFields();

    // Items of the tag that the block carries through a rewrite without mapping them to
    // fields (user texts, private frames, ReplayGain ...); a caller that wants a bare tag
    // clears them.
    virtual int GetUnmappedItemCount() const { return 0; }
    virtual void ClearUnmappedItems() { }

    // Reads the tag into a new field list; negative when the stream is not of the block's
    // format or cannot be read.
    int Parse(CTagStream* stream);
    int Close();

    CTagStream* GetStream() const { return m_stream; }
    int64_t GetTagOffset() const { return m_tagOffset; }
    int64_t GetTagSize() const { return m_tagSize; }

    enum PictureFormat
    {
        kPictureUnknown = 0,
        kPicturePng,
        kPictureJpeg,
        kPictureGif,
        kPictureBmp
    };
    // The image format by the first bytes of a picture; PNG covers MNG too.
    static int DetectPicture(const void* data, int length);

    static const int kInitialCapacity = 20;

protected:
    // The format's reading; called by Parse with a fresh list and the position zeroed.
    virtual int ParseTag(CTagStream* stream) = 0;
    virtual void ForgetTag() { }
    // Before a write: keeps the first non-empty field of each id up to lastId and drops the rest,
    // pictures whose image format is unknown, and, with textOnly, every other field that is not text.
    void PruneUnwritableFields(int lastId, bool textOnly);

    CTagStream* m_stream;
    CTagFieldList* m_fields;
    int64_t m_tagOffset;
    int64_t m_tagSize;
    // Set when the last parse was cut short by a read error: the tag in the file is unknown,
    // so the block refuses to write over it.
    bool m_readFailed;
};
