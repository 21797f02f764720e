/*
 * Pulls three-byte caption constructs out of compressed video packets and appends them to the
 * caller's vector. The constructor picks the codec family and how units are delimited; extract()
 * then splits a packet on that basis. H.264 and HEVC units pass through nalUnit(), which unescapes
 * them, and seiMessages(), while MPEG user data goes straight to userData(), where both paths
 * meet. No state is kept between packets, so a construct must lie whole within one.
 */
#include "NcCaptionData.h"

extern "C" {
#include <libavcodec/codec_id.h>
}

namespace {
// Returns the index of the next 00 00 01 at or after pos, or size.
int nextStartCode(const uint8_t* data, int size, int pos)
{
    for (int i = pos; i + 2 < size; ++i) {
        // A byte above 1 fits nowhere in 00 00 01, so with the loop's own step the search moves on
        // three bytes.
        if (data[i + 2] > 1)
            i += 2; // no start code can begin at i, i + 1 or i + 2
        else if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1)
            return i;
    }
    return size;
}
} // namespace

NcCaptionData::NcCaptionData(int codecId, const uint8_t* extradata, int extradataSize)
{
    switch (codecId) {
    case AV_CODEC_ID_H264:
        m_kind = Kind::H264;
        // The two low bits hold the prefix size minus one: 3 means four-byte lengths. Without this
        // record m_lengthSize stays 0 and extract() looks for start codes.
        if (extradata && extradataSize >= 7 && extradata[0] == 1)
            m_lengthSize = (extradata[4] & 3) + 1;
        break;
    case AV_CODEC_ID_HEVC:
        m_kind = Kind::Hevc;
        if (extradata && extradataSize >= 23 && extradata[0] == 1)
            m_lengthSize = (extradata[21] & 3) + 1;
        break;
    case AV_CODEC_ID_MPEG1VIDEO:
    case AV_CODEC_ID_MPEG2VIDEO:
        m_kind = Kind::Mpeg2;
        break;
    default:
        break;
    }
}

void NcCaptionData::extract(const uint8_t* data, int size, std::vector<uint8_t>& out) const
{
    if (!data || size <= 0 || m_kind == Kind::None)
        return;
    if (m_kind == Kind::Mpeg2) {
        for (int at = nextStartCode(data, size, 0); at < size;) {
            const int next = nextStartCode(data, size, at + 3);
            if (at + 3 < size && data[at + 3] == 0xB2)
                userData(data + at + 4, next - at - 4, out);
            at = next;
        }
        return;
    }
    if (m_lengthSize > 0) {
        int pos = 0;
        while (pos + m_lengthSize <= size) {
            uint32_t length = 0;
            for (int i = 0; i < m_lengthSize; ++i)
                length = length << 8 | data[pos + i];
            pos += m_lengthSize;
            // The loop condition keeps size - pos from going negative, and the unsigned comparison
            // rejects huge lengths before they are cast to int.
            if (length > static_cast<uint32_t>(size - pos))
                break; // cut packet
            nalUnit(data + pos, static_cast<int>(length), out);
            pos += static_cast<int>(length);
        }
        return;
    }
    for (int at = nextStartCode(data, size, 0); at < size;) {
        const int next = nextStartCode(data, size, at + 3);
        int end = next;
        // Stopping at at + 3 keeps the size passed on from going negative when a unit is empty or
        // all zeros.
        while (end > at + 3 && data[end - 1] == 0)
            --end; // the zero byte of a four-byte start code, trailing zeros
        nalUnit(data + at + 3, end - at - 3, out);
        at = next;
    }
}

void NcCaptionData::nalUnit(const uint8_t* nal, int size, std::vector<uint8_t>& out) const
{
    int header = 0;
    if (m_kind == Kind::H264 && size >= 1 && (nal[0] & 0x1F) == 6)
        header = 1;
    else if (m_kind == Kind::Hevc && size >= 2
        && (((nal[0] >> 1) & 0x3F) == 39 || ((nal[0] >> 1) & 0x3F) == 40))
        header = 2; // prefix and suffix SEI
    if (header == 0)
        return;
    // Undo the emulation prevention: 00 00 03 stands for 00 00.
    std::vector<uint8_t> rbsp;
    rbsp.reserve(static_cast<size_t>(size));
    int zeros = 0;
    for (int i = header; i < size; ++i) {
        // Dropping the 3 also restarts the count, so 00 00 03 00 00 03 01 becomes 00 00 00 00 01.
        // Message lengths count unescaped bytes, so this must precede the parsing.
        if (zeros >= 2 && nal[i] == 3) {
            zeros = 0;
            continue;
        }
        rbsp.push_back(nal[i]);
        zeros = nal[i] == 0 ? zeros + 1 : 0;
    }
    seiMessages(rbsp.data(), static_cast<int>(rbsp.size()), out);
}

void NcCaptionData::seiMessages(const uint8_t* rbsp, int size, std::vector<uint8_t>& out)
{
    int pos = 0;
    // Messages follow one another until the stop bit (a lone 0x80) closes the unit.
    while (pos < size && !(pos == size - 1 && rbsp[pos] == 0x80)) {
        int type = 0, length = 0;
        // Each 0xFF adds 255 and the first other byte ends the number: FF 05 gives 260. The length
        // below is coded alike.
        while (pos < size && rbsp[pos] == 0xFF)
            type += rbsp[pos++];
        if (pos >= size)
            return;
        type += rbsp[pos++];
        while (pos < size && rbsp[pos] == 0xFF)
            length += rbsp[pos++];
        if (pos >= size)
            return;
        length += rbsp[pos++];
        // A message running past the unit ends the parsing; constructs already appended stay in
        // out.
        if (length > size - pos)
            return;
        const uint8_t* p = rbsp + pos;
        // Registered ITU-T T.35 user data from the United States (0xB5) under the ATSC code 0x0031.
        if (type == 4 && length >= 3 && p[0] == 0xB5 && p[1] == 0x00 && p[2] == 0x31)
            userData(p + 3, length - 3, out);
        pos += length;
    }
}

void NcCaptionData::userData(const uint8_t* data, int size, std::vector<uint8_t>& out)
{
    // "GA94", user_data_type_code 3 (cc_data), flags with process_cc_data_flag and cc_count, em_data.
    if (size < 7 || data[0] != 'G' || data[1] != 'A' || data[2] != '9' || data[3] != '4' || data[4] != 3)
        return;
    if (!(data[5] & 0x40))
        return;
    const int count = data[5] & 0x1F;
    const uint8_t* cc = data + 7;
    // The declared count can exceed the bytes present, so only whole triples are copied: 15 bytes
    // leave room for two.
    const int room = (size - 7) / 3;
    for (int i = 0; i < count && i < room; ++i)
        out.insert(out.end(), cc + 3 * i, cc + 3 * i + 3);
}
