/*
 * Builds whole-buffer and positioned transfers on the virtual Read, Write and Seek, looping
 * because one call may move fewer bytes than asked. Positioned calls seek first and stop unless
 * the stream reports exactly the offset asked for.
 */
#include "CTagStream.h"

#include "TagStreamRegion.h"

int CTagStream::ReadFully(void* buffer, int size)
{
    if (size < 0 || (!buffer && size > 0))
        return -1;
    int done = 0;
    while (done < size) {
        const int n = Read(static_cast<char*>(buffer) + done, size - done);
        if (n < 0)
            return -1;
        // End of the stream gives a short count, not a failure.
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

int CTagStream::ReadAt(int64_t offset, void* buffer, int size)
{
    if (offset < 0 || Seek(offset) != offset)
        return -1;
    return ReadFully(buffer, size);
}

int CTagStream::WriteFully(const void* data, int size)
{
    if (size < 0 || (!data && size > 0))
        return -1;
    int done = 0;
    while (done < size) {
        const int n = Write(static_cast<const char*>(data) + done, size - done);
        // Zero is a failure here, because a write without progress would repeat forever.
        if (n <= 0)
            return -1;
        done += n;
    }
    return 0;
}

int CTagStream::WriteAt(int64_t offset, const void* data, int size)
{
    if (offset < 0 || Seek(offset) != offset)
        return -1;
    return WriteFully(data, size);
}

int CTagStream::ReplaceRegion(int64_t offset, int oldSize, const void* data, int newSize)
{
    return ReplaceStreamRegionInPlace(this, offset, oldSize, data, newSize);
}
