/*
 * Holds what the tag formats share: the life of the field list, the parse state, and the clean-up
 * before a write. Parse makes a fresh list, resets the state and hands over to the format's
 * ParseTag; a negative result sets m_readFailed. Close drops the list and the stream, after which
 * GetFields returns null until the next Parse.
 */
#include "CTagBlock.h"

#include "CTagFieldList.h"

#include <cstring>

CTagBlock::CTagBlock()
    : m_stream(nullptr)
    , m_fields(nullptr)
    , m_tagOffset(0)
    , m_tagSize(0)
    , m_readFailed(false)
{
}

CTagBlock::~CTagBlock()
{
    delete m_fields;
}

int CTagBlock::Reload()
{
    // Kept aside because Close sets m_stream to null.
    CTagStream* stream = m_stream;
    Close();
    return Parse(stream);
}

CTagFieldList* CTagBlock::GetFields()
{
    return m_fields;
}

int CTagBlock::Parse(CTagStream* stream)
{
    delete m_fields;
    m_fields = new CTagFieldList(kInitialCapacity);
    m_stream = stream;
    m_tagOffset = 0;
    m_tagSize = 0;
    m_readFailed = false;
    // Runs before ParseTag so that the format starts without leftovers of the last tag.
    ForgetTag();
    if (!stream) {
        m_readFailed = true;
        return -1;
    }
    const int result = ParseTag(stream);
    if (result < 0)
        m_readFailed = true;
    return result;
}

int CTagBlock::Close()
{
    delete m_fields;
    m_fields = nullptr;
    m_stream = nullptr;
    m_tagOffset = 0;
    m_tagSize = 0;
    m_readFailed = false;
    ForgetTag();
    return 0;
}

int CTagBlock::DetectPicture(const void* data, int length)
{
    // Four bytes are the most that the tests below look at.
    if (!data || length < 4)
        return kPictureUnknown;
    const unsigned char* p = static_cast<const unsigned char*>(data);
    const bool png = p[0] == 0x89 && p[1] == 0x50;
    const bool mng = p[0] == 0x8A && p[1] == 0x4D;
    if ((png || mng) && p[2] == 0x4E && p[3] == 0x47)
        return kPicturePng;
    if (p[0] == 0xFF && p[1] == 0xD8)
        return kPictureJpeg;
    if (std::memcmp(p, "GIF", 3) == 0)
        return kPictureGif;
    if (p[0] == 'B' && p[1] == 'M')
        return kPictureBmp;
    return kPictureUnknown;
}

void CTagBlock::PruneUnwritableFields(int lastId, bool textOnly)
{
    bool seen[kTagFieldIdCount] = {};
    for (int i = 0; i < m_fields->GetFieldCount();) {
        const TagField f = m_fields->GetField(i);
        // The range tests stand before seen[f.id] so that the array is not indexed with a bad id.
        bool drop = f.id < 0 || f.id > lastId || f.id >= kTagFieldIdCount || f.length <= 0 || seen[f.id];
        if (!drop && f.id == kTagPicture)
            drop = DetectPicture(f.data, f.length) == kPictureUnknown;
        else if (!drop && textOnly)
            drop = f.kind != kTagKindText;
        if (drop) {
            // The next field moves into this index, so i must not advance.
            m_fields->RemoveField(i);
            continue;
        }
        seen[f.id] = true;
        ++i;
    }
}
