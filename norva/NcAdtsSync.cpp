#include "NcAdtsSync.h"

#include "NcAv.h"
#include "NcStreamHead.h"

#include <cstring>
#include <vector>

size_t NcAdtsSync::frameLength(const uint8_t* h)
{
    // Sync word and layer 0; the sampling rate index names one of the 13 rates.
    if (h[0] != 0xFF || (h[1] & 0xF6) != 0xF0 || ((h[2] >> 2) & 0x0F) > 12)
        return 0;
    const size_t length = (size_t(h[3] & 0x03) << 11) | (size_t(h[4]) << 3) | (h[5] >> 5);
    const size_t least = (h[1] & 0x01) ? kHeader : kHeader + 2; // a CRC follows without protection_absent
    return length >= least ? length : 0;
}

uint32_t NcAdtsSync::fixedFields(const uint8_t* h)
{
    return ((uint32_t(h[1]) << 16) | (uint32_t(h[2]) << 8) | h[3]) & 0x0EFDC0;
}

int NcAdtsSync::rate(const uint8_t* h)
{
    static const int kRates[13]
        = { 96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000, 7350 };
    const int index = (h[2] >> 2) & 0x0F;
    return index < 13 ? kRates[index] : 0;
}

bool NcAdtsSync::chains(const uint8_t* data, size_t size, bool dataEnds)
{
    for (size_t start = 0; start < kSearch && start + kHeader <= size; ++start) {
        if (!frameLength(data + start))
            continue;
        const uint32_t fixed = fixedFields(data + start);
        size_t at = start;
        for (int headers = 0;;) {
            if (at + kHeader > size) {
                // The data ends inside this frame's header, or at its start.
                if (dataEnds && (headers >= 2 || (headers == 1 && at == size)))
                    return true;
                break;
            }
            const size_t length = frameLength(data + at);
            if (!length || fixedFields(data + at) != fixed)
                break;
            if (++headers == kChained)
                return true;
            at += length;
        }
    }
    return false;
}

bool NcAdtsSync::holdsStream(AVFormatContext* input)
{
    if (!input || !input->iformat || std::strcmp(input->iformat->name, "aac") != 0 || !input->pb)
        return true;
    // Room for a chain that starts at the search's last byte.
    const NcStreamHead head = NcStreamHead::of(input, kSearch + (kChained - 1) * kMaxFrame + kHeader);
    return head.read && chains(head.bytes.data(), head.bytes.size(), head.ends);
}
