#include "NcStreamHead.h"

extern "C" {
#include <libavformat/avformat.h>
}

NcStreamHead NcStreamHead::of(AVFormatContext* input, size_t n)
{
    NcStreamHead head;
    AVIOContext* pb = input ? input->pb : nullptr;
    const int64_t from = pb ? avio_tell(pb) : -1;
    if (from < 0)
        return head;
    head.bytes.resize(n);
    size_t size = 0;
    while (size < n) {
        const int got = avio_read(pb, head.bytes.data() + size, int(n - size));
        if (got <= 0)
            break;
        size += size_t(got);
    }
    head.bytes.resize(size);
    // A read ended by the bound or a stop is no end of the file.
    const bool failed = pb->error != 0;
    head.ends = size < n && avio_feof(pb) && !failed;
    head.read = avio_seek(pb, from, SEEK_SET) >= 0 && !failed;
    return head;
}
