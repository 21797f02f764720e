/*
 * Finds where the media of an ASF file ends from its header and, when the file is cut short, from
 * its last data packets. NcAsfPackets::end walks the header's child objects for the declared size,
 * preroll and packet size, then compares that size with the bytes held. For a short file it passes
 * the last complete packets to payloads(), which steps through each with a Fields cursor and
 * collects times by stream number. Structures it cannot read or recognise make the answer "whole",
 * leaving the length as it was.
 */
#include "NcAsfPackets.h"

#include "NcByteOrder.h"
#include "NcContainerEnd.h"
#include "NcFileBytes.h"
#include "NcTrackEnd.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

using nc::le16;
using nc::le32;
using nc::le64;

// An ASF object starts with a 16-byte id and a 64-bit size, 24 bytes in all. The ids are compared
// as they lie in the file.
const unsigned char kHeaderObject[16]
    = { 0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C };
const unsigned char kFileProperties[16]
    = { 0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11, 0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65 };
const unsigned char kDataObject[16]
    = { 0x36, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11, 0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C };

// A packet's fields of 0, 1, 2 or 4 bytes, as their two bits of type say.
class Fields
{
public:
    // Borrows the bytes. A take or skip that would pass the end fails and leaves the position
    // where it was.
    Fields(const unsigned char* p, size_t n)
        : m_p(p)
        , m_n(n)
    {
    }
    bool take(int type, uint32_t& value)
    {
        static const size_t kBytes[4] = { 0, 1, 2, 4 };
        // Only the low two bits count, so callers can shift a flags byte and pass the rest
        // unmasked. Type 3 means four bytes; type 0 is an absent field, read as 0.
        const size_t bytes = kBytes[type & 3];
        if (m_at + bytes > m_n)
            return false;
        value = bytes == 0 ? 0 : bytes == 1 ? m_p[m_at] : bytes == 2 ? le16(m_p + m_at) : le32(m_p + m_at);
        m_at += bytes;
        return true;
    }
    bool skip(size_t bytes)
    {
        if (m_at + bytes > m_n)
            return false;
        m_at += bytes;
        return true;
    }
    const unsigned char* here() const { return m_p + m_at; }
    size_t at() const { return m_at; }

private:
    const unsigned char* m_p;
    size_t m_n;
    size_t m_at = 0;
};

// The presentation times (milliseconds, the preroll included) of a packet's payloads, by stream number.
bool payloads(const unsigned char* p, size_t n, std::map<int, NcTrackEnd>& streams)
{
    Fields f(p, n);
    uint32_t value = 0;
    // The low four bits give the length: 0x82 skips 1 + 2 = 3 bytes.
    if (n > 0 && (p[0] & 0x80) && !f.skip(1 + (p[0] & 0x0F))) // error correction data
        return false;
    uint32_t lengthFlags = 0, propertyFlags = 0, packetLength = 0, padding = 0;
    // The fields must be taken in this order. Flags of 0x10 mean no packet length, no sequence and
    // a two-byte padding length. The sequence is dropped, and the six bytes are the send time and
    // duration.
    if (!f.take(1, lengthFlags) || !f.take(1, propertyFlags) || !f.take(lengthFlags >> 5, packetLength)
        || !f.take(lengthFlags >> 1, value) || !f.take(lengthFlags >> 3, padding) || !f.skip(6))
        return false;
    const bool multiple = lengthFlags & 1;
    uint32_t count = 1, lengthType = 0;
    if (multiple) {
        if (!f.take(1, value))
            return false;
        // 0x82 means two payloads, each with a two-byte length.
        count = value & 0x3F;
        lengthType = value >> 6;
    }
    const size_t used = packetLength > 0 && packetLength <= n ? packetLength : n;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t stream = 0, object = 0, offset = 0, replicated = 0, length = 0;
        if (!f.take(1, stream) || !f.take(propertyFlags >> 4, object) || !f.take(propertyFlags >> 2, offset)
            || !f.take(propertyFlags, replicated))
            return false;
        const unsigned char* data = f.here();
        if (!f.skip(replicated))
            return false;
        // Replicated data: the media object's size and its presentation time; one byte only: a compressed
        // payload, whose offset field is the time.
        int64_t time = -1;
        if (replicated >= 8)
            time = le32(data + 4);
        else if (replicated == 1)
            time = offset;
        if (multiple) {
            if (!f.take(lengthType, length))
                return false;
        } else {
            // A single payload has no length field and runs up to the padding: 3200 used, 100 of
            // padding and position 20 give 3080 bytes.
            const size_t end = used > padding ? used - padding : 0;
            length = end > f.at() ? uint32_t(end - f.at()) : 0;
        }
        if (!f.skip(length))
            return false;
        // The top bit of the stream byte marks a key frame and is not part of the number.
        if (time >= 0)
            streams[int(stream & 0x7F)].take(time);
    }
    return true;
}

} // namespace

NcMediaEnd NcAsfPackets::end(const AVFormatContext* ctx, const NcFileBytes& file)
{
    // The header object and, among its children, the file's properties: its size, the preroll, the size of
    // each packet.
    unsigned char head[30];
    if (!file.read(0, head, sizeof head) || std::memcmp(head, kHeaderObject, 16) != 0)
        return NcMediaEnd::whole();
    const int64_t headerSize = int64_t(le64(head + 16));
    int64_t declaredSize = -1, preroll = 0, packetSize = 0;
    for (int64_t at = 30; at + 24 <= headerSize && at + 24 <= file.size();) {
        unsigned char object[24 + 80];
        if (!file.read(at, object, 24))
            return NcMediaEnd::whole();
        const int64_t size = int64_t(le64(object + 16));
        // A size below 24 could not move past the object's own header, and 0 would loop forever.
        if (size < 24)
            break;
        if (std::memcmp(object, kFileProperties, 16) == 0 && size >= 24 + 80 && file.read(at, object, sizeof object)) {
            declaredSize = int64_t(le64(object + 40));
            preroll = int64_t(le64(object + 80));
            const uint32_t least = le32(object + 92), most = le32(object + 96);
            // Packets can be located by multiplication only when the least and greatest sizes
            // agree; 0 makes a short file answer "whole" below.
            packetSize = least == most ? least : 0;
        }
        at += size;
    }
    unsigned char data[50];
    if (declaredSize <= 0 || !file.read(headerSize, data, sizeof data) || std::memcmp(data, kDataObject, 16) != 0)
        return NcMediaEnd::whole();
    const int64_t mediaEnd = file.mediaEnd();
    if (mediaEnd < 0)
        return NcMediaEnd::whole();
    // The media is complete. Only bytes after the declared size need reporting: 1,000,000 declared
    // in a file of 1,000,500 ends at 1,000,000.
    if (declaredSize <= mediaEnd)
        return declaredSize < file.size() ? NcMediaEnd::before(declaredSize) : NcMediaEnd::whole();

    // Cut short: the packets that end in it, the last of them read for their times.
    const int64_t packetsAt = headerSize + 50;
    const int64_t dataEnd = std::min<int64_t>(headerSize + int64_t(le64(data + 16)), mediaEnd);
    if (packetSize <= 0 || dataEnd < packetsAt + packetSize)
        return NcMediaEnd::whole();
    // Division drops the packet that was cut: 10,000 bytes of 3,200-byte packets hold 3.
    const int64_t held = (dataEnd - packetsAt) / packetSize;
    std::map<int, NcTrackEnd> streams;
    std::vector<unsigned char> packet(static_cast<size_t>(packetSize));
    for (int64_t i = std::max<int64_t>(0, held - kLastPackets); i < held; ++i) {
        if (!file.read(packetsAt + i * packetSize, packet.data(), packet.size()))
            return NcMediaEnd::whole();
        // The result is ignored on purpose of keeping the times found before a packet stopped
        // making sense.
        payloads(packet.data(), packet.size(), streams);
    }
    int64_t end = INT64_MIN;
    for (unsigned i = 0; i < ctx->nb_streams; ++i) {
        const AVStream* st = ctx->streams[i];
        const AVMediaType type = st->codecpar->codec_type;
        const auto it = streams.find(st->id);
        // Other stream types are left out, so they cannot extend the end.
        if ((type == AVMEDIA_TYPE_VIDEO || type == AVMEDIA_TYPE_AUDIO) && it != streams.end()
            && it->second.end() != INT64_MIN)
            end = std::max(end, it->second.end());
    }
    if (end == INT64_MIN)
        return NcMediaEnd::whole();
    // Milliseconds become microseconds: an end of 65,000 with a preroll of 5,000 and a start of 0
    // gives 60,000,000.
    return NcMediaEnd::held(std::max<int64_t>((end - preroll) * 1000 - NcContainerEnd::startOf(ctx), 0));
}
