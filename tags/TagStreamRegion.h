#pragma once

#include <cstdint>

class CTagStream;

// Changes the byte range [offset, offset + oldSize) of the stream to newSize bytes, moving
// everything after it in 8192-byte pieces; the first min(oldSize, newSize) bytes of the range
// stay in place. Offsets and sizes are checked against the stream's real size before anything
// moves. 0, or -1 with the stream put back as it was (as far as the stream still lets us write).
int ResizeStreamRegion(CTagStream* stream, int64_t offset, int oldSize, int newSize);

// Replaces the range [offset, offset + oldSize) with newSize bytes of data: 0, or -1 with the old
// bytes and length restored. The stream does it (CTagStream::ReplaceRegion): a file being
// replaced builds its new copy in one pass.
int ReplaceStreamRegion(CTagStream* stream, int64_t offset, int oldSize, const void* data, int newSize);

// The same in place, on any stream: the range is resized, then written.
int ReplaceStreamRegionInPlace(
    CTagStream* stream, int64_t offset, int oldSize, const void* data, int newSize);
