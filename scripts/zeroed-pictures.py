#!/usr/bin/env python3
"""Writes an MP4 whose first COUNT pictures are SIZE bytes of zeros each, followed by the rest of the
source's pictures as they were. The zeros are a hole in the file: hundreds of megabytes of media data that
take no room on disk. The source has one track, faststart, made by ffmpeg.

Usage: zeroed-pictures.py SOURCE OUTPUT COUNT SIZE
"""
import struct
import sys

CONTAINERS = (b"moov", b"trak", b"mdia", b"minf", b"stbl")


def boxes(buf, at, end):
    while at + 8 <= end:
        size, kind = struct.unpack_from(">I4s", buf, at)
        head = 8
        if size == 1:
            size, head = struct.unpack_from(">Q", buf, at + 8)[0], 16
        elif size == 0:
            size = end - at
        yield kind, at, head, size
        at += size


def box(kind, payload):
    return struct.pack(">I4s", 8 + len(payload), kind) + payload


def find(buf, at, end, path):
    for kind, start, head, size in boxes(buf, at, end):
        if kind == path[0]:
            return (start + head, start + size) if len(path) == 1 else find(buf, start + head, start + size, path[1:])
    sys.exit("no %s box" % path[0].decode())


def main():
    source, output, count, size = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    data = open(source, "rb").read()
    stbl = find(data, 0, len(data), [b"moov", b"trak", b"mdia", b"minf", b"stbl"])

    def payload(kind):
        start, end = find(data, stbl[0], stbl[1], [kind])
        return data[start:end]

    stsz = payload(b"stsz")
    samples = struct.unpack_from(">I", stsz, 8)[0]
    sizes = list(struct.unpack_from(">%dI" % samples, stsz, 12))
    stsc = payload(b"stsc")
    runs = [struct.unpack_from(">III", stsc, 8 + 12 * i) for i in range(struct.unpack_from(">I", stsc, 4)[0])]
    stco = payload(b"stco")
    chunks = struct.unpack_from(">%dI" % struct.unpack_from(">I", stco, 4)[0], stco, 8)
    offsets = []
    for chunk, at in enumerate(chunks):
        for _ in range([run[1] for run in runs if run[0] <= chunk + 1][-1]):
            offsets.append(at)
            at += sizes[len(offsets) - 1]
    if count >= samples:
        sys.exit("the source has only %d pictures" % samples)
    new_sizes = [size] * count + sizes[count:]
    rest = b"".join(data[offsets[i]:offsets[i] + sizes[i]] for i in range(count, samples))

    # One sample to a chunk, with 64-bit offsets from the media data's start (base).
    def rebuild(at, end, base):
        out = b""
        for kind, start, head, length in boxes(data, at, end):
            if kind in CONTAINERS:
                out += box(kind, rebuild(start + head, start + length, base))
            elif kind == b"stsz":
                out += box(kind, struct.pack(">III", 0, 0, samples) + struct.pack(">%dI" % samples, *new_sizes))
            elif kind == b"stsc":
                out += box(kind, struct.pack(">IIIII", 0, 1, 1, 1, 1))
            elif kind == b"stco":
                starts, at2 = [], base
                for length2 in new_sizes:
                    starts.append(at2)
                    at2 += length2
                out += box(b"co64", struct.pack(">II", 0, samples) + struct.pack(">%dQ" % samples, *starts))
            else:
                out += data[start:start + length]
        return out

    ftyp = find(data, 0, len(data), [b"ftyp"])
    head = data[ftyp[0] - 8:ftyp[1]]
    moov = find(data, 0, len(data), [b"moov"])
    # The moov's length does not depend on the offsets it holds: build it once to know where data starts.
    base = len(head) + 8 + len(rebuild(moov[0], moov[1], 0)) + 16
    moov_box = box(b"moov", rebuild(moov[0], moov[1], base))
    with open(output, "wb") as out:
        out.write(head + moov_box + struct.pack(">I4sQ", 1, b"mdat", 16 + count * size + len(rest)))
        out.seek(count * size, 1)
        out.write(rest)


main()
