/*
 * Changes the length of a byte range in the middle of a stream by shifting the tail behind it
 * through a small buffer. Growing lengthens the stream and then moves the tail up; shrinking moves
 * the tail down and then cuts the end. Replacing in place resizes the range first and writes the
 * new bytes afterwards. Each step that fails tries to reverse the ones before it, so the order of
 * restoring matters throughout.
 */
#include "TagStreamRegion.h"

#include "CTagStream.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

const int kPiece = 8192;

bool readExact(CTagStream* stream, int64_t offset, unsigned char* buffer, int size)
{
    return stream->ReadAt(offset, buffer, size) == size;
}

bool writeExact(CTagStream* stream, int64_t offset, const unsigned char* buffer, int size)
{
    return stream->WriteAt(offset, buffer, size) == 0;
}

// Moves length bytes from source down to source - distance, front to back; no undo.
bool moveDownRaw(CTagStream* stream, int64_t source, int64_t distance, int64_t length, unsigned char* buffer)
{
    // Front to back, because the target lies lower: a write covers only bytes already read, even
    // when distance is smaller than a piece.
    for (int64_t done = 0; done < length;) {
        const int n = int(std::min<int64_t>(kPiece, length - done));
        if (!readExact(stream, source + done, buffer, n)
            || !writeExact(stream, source + done - distance, buffer, n))
            return false;
        done += n;
    }
    return true;
}

// Moves length bytes from source up to source + distance, back to front; no undo.
bool moveUpRaw(CTagStream* stream, int64_t source, int64_t distance, int64_t length, unsigned char* buffer)
{
    for (int64_t done = 0; done < length;) {
        const int n = int(std::min<int64_t>(kPiece, length - done));
        // Counted from the end, so a write going up never covers unread bytes. For source 1000 and
        // length 20000 the pieces start at 12808, 4616 and 1000.
        const int64_t at = source + length - done - n;
        if (!readExact(stream, at, buffer, n) || !writeExact(stream, at + distance, buffer, n))
            return false;
        done += n;
    }
    return true;
}

// Moves up; on a failure the pieces already moved go back, so the source bytes are as before
// (the bytes above the source, which only the move itself needed, are scratch).
bool moveUp(CTagStream* stream, int64_t source, int64_t distance, int64_t length, unsigned char* buffer,
    unsigned char* spare)
{
    for (int64_t done = 0; done < length;) {
        const int n = int(std::min<int64_t>(kPiece, length - done));
        const int64_t at = source + length - done - n;
        if (!readExact(stream, at, buffer, n)) {
            // The done bytes moved so far lie in one run just above this piece's target, so one
            // downward move returns them.
            moveDownRaw(stream, at + n + distance, distance, done, spare);
            return false;
        }
        if (!writeExact(stream, at + distance, buffer, n)) {
            // A torn write may have hit the piece's own source bytes.
            writeExact(stream, at, buffer, n);
            moveDownRaw(stream, at + n + distance, distance, done, spare);
            return false;
        }
        done += n;
    }
    return true;
}

// Moves down; on a failure the pieces already moved go back up. The distance bytes below the
// source are overwritten and are the caller's to restore.
bool moveDown(CTagStream* stream, int64_t source, int64_t distance, int64_t length, unsigned char* buffer,
    unsigned char* spare)
{
    for (int64_t done = 0; done < length;) {
        const int n = int(std::min<int64_t>(kPiece, length - done));
        const int64_t at = source + done;
        if (!readExact(stream, at, buffer, n)) {
            // The moved bytes now start at source - distance; going back up needs the
            // back-to-front order.
            moveUpRaw(stream, source - distance, distance, done, spare);
            return false;
        }
        if (!writeExact(stream, at - distance, buffer, n)) {
            // When distance is smaller than n, the target overlaps this piece's own source, so the
            // piece is rewritten from the buffer before the earlier ones return.
            writeExact(stream, at, buffer, n);
            moveUpRaw(stream, source - distance, distance, done, spare);
            return false;
        }
        done += n;
    }
    return true;
}

bool validRange(CTagStream* stream, int64_t offset, int oldSize, int newSize, int64_t* size)
{
    if (!stream || offset < 0 || oldSize < 0 || newSize < 0)
        return false;
    *size = stream->GetSize();
    // Subtracting after the offset check avoids an overflowing sum. With size 100 and offset 90,
    // an oldSize of 20 is refused because only 10 bytes remain; offset 100 with oldSize 0 passes
    // and appends.
    return *size >= 0 && offset <= *size && int64_t(oldSize) <= *size - offset;
}

} // namespace

int ResizeStreamRegion(CTagStream* stream, int64_t offset, int oldSize, int newSize)
{
    int64_t size = 0;
    if (!validRange(stream, offset, oldSize, newSize, &size))
        return -1;
    if (newSize == oldSize)
        return 0;
    std::vector<unsigned char> buffers;
    try {
        // One allocation, made before the stream changes, serves both the move and its reversal.
        buffers.resize(2 * kPiece);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    unsigned char* buffer = buffers.data();
    unsigned char* spare = buffer + kPiece;
    const int64_t tailStart = offset + oldSize;
    const int64_t tailLength = size - tailStart;

    if (newSize > oldSize) {
        // Growing 10 bytes at 100 to 30 in a 1000-byte stream gives delta 20, and the 890 tail
        // bytes move from 110 to 130.
        const int64_t delta = int64_t(newSize) - oldSize;
        if (stream->Truncate(size + delta) != size + delta) {
            stream->Truncate(size);
            return -1;
        }
        if (!moveUp(stream, tailStart, delta, tailLength, buffer, spare)) {
            // The tail is back in its old place by now, so this cut drops only the added bytes.
            stream->Truncate(size);
            return -1;
        }
        return 0;
    }

    // Shrinking overwrites the end of the range before the tail; keep it to undo a failure.
    const int distance = oldSize - newSize;
    std::vector<unsigned char> removed;
    try {
        removed.resize(size_t(distance));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    const int64_t removedAt = offset + newSize;
    // Shrinking 30 bytes at 100 to 10 saves bytes 110 to 129, which the tail from 130 then
    // overwrites.
    if (!readExact(stream, removedAt, removed.data(), distance))
        return -1;
    if (!moveDown(stream, tailStart, distance, tailLength, buffer, spare)) {
        writeExact(stream, removedAt, removed.data(), distance);
        return -1;
    }
    // The cut comes last, since until the move is complete the end of the stream still holds tail
    // bytes not yet copied.
    if (stream->Truncate(size - distance) != size - distance) {
        // The tail has to leave removedAt before the saved bytes can be written there.
        moveUpRaw(stream, tailStart - distance, distance, tailLength, buffer);
        writeExact(stream, removedAt, removed.data(), distance);
        stream->Truncate(size);
        return -1;
    }
    return 0;
}

int ReplaceStreamRegion(CTagStream* stream, int64_t offset, int oldSize, const void* data, int newSize)
{
    // Goes through the virtual call so that a stream can replace regions its own way; the default
    // returns to the in-place version below.
    return stream ? stream->ReplaceRegion(offset, oldSize, data, newSize) : -1;
}

int ReplaceStreamRegionInPlace(CTagStream* stream, int64_t offset, int oldSize, const void* data, int newSize)
{
    int64_t size = 0;
    if (!validRange(stream, offset, oldSize, newSize, &size) || (!data && newSize > 0))
        return -1;
    std::vector<unsigned char> old;
    try {
        old.resize(size_t(oldSize));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    // The whole old range is kept, as resizing may drop its end and the write covers the rest.
    if (oldSize > 0 && !readExact(stream, offset, old.data(), oldSize))
        return -1;
    if (ResizeStreamRegion(stream, offset, oldSize, newSize) != 0)
        return -1;
    if (newSize > 0 && !writeExact(stream, offset, static_cast<const unsigned char*>(data), newSize)) {
        // The old length comes back first, which returns the tail to its place; writing the old
        // bytes before that could run into the tail.
        if (ResizeStreamRegion(stream, offset, newSize, oldSize) == 0 && oldSize > 0)
            writeExact(stream, offset, old.data(), oldSize);
        return -1;
    }
    return 0;
}
