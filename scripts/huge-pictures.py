#!/usr/bin/env python3
"""Pictures that declare 16000 x 16000 pixels, for the media library's picture budget.

Usage: huge-pictures.py OUTDIR MP3
  huge_header.png  the PNG signature, its header and its end: the size alone, no pixels
  huge_valid.png   a whole black 16000 x 16000 picture (1 bit a pixel, it compresses to some 30 KB)
  huge_cover.mp3   MP3 (a file without a tag) with huge_header.png as its ID3v2.3 front cover
"""
import os
import struct
import sys
import zlib

SIDE = 16000


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(bit_depth, idat):
    header = struct.pack(">IIBBBBB", SIDE, SIDE, bit_depth, 0, 0, 0, 0)  # greyscale
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    if idat is not None:
        out += chunk(b"IDAT", idat)
    return out + chunk(b"IEND", b"")


def syncsafe(n):
    return bytes(((n >> 21) & 0x7F, (n >> 14) & 0x7F, (n >> 7) & 0x7F, n & 0x7F))


def main():
    out, mp3 = sys.argv[1], sys.argv[2]
    header_only = png(8, None)
    with open(os.path.join(out, "huge_header.png"), "wb") as f:
        f.write(header_only)
    row = b"\x00" * (1 + SIDE // 8)  # filter byte, then 16000 one-bit pixels
    packer = zlib.compressobj(9)
    idat = b"".join(packer.compress(row) for _ in range(SIDE)) + packer.flush()
    with open(os.path.join(out, "huge_valid.png"), "wb") as f:
        f.write(png(1, idat))
    apic = b"\x00" + b"image/png\x00" + b"\x03" + b"\x00" + header_only
    frame = b"APIC" + struct.pack(">I", len(apic)) + b"\x00\x00" + apic
    tag = b"ID3\x03\x00\x00" + syncsafe(len(frame)) + frame
    with open(mp3, "rb") as f:
        audio = f.read()
    with open(os.path.join(out, "huge_cover.mp3"), "wb") as f:
        f.write(tag + audio)


if __name__ == "__main__":
    main()
