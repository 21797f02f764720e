"""Ogg pages for the test scripts: the page checksum, and a file's pages."""


def _table():
    table = []
    for i in range(256):
        r = i << 24
        for _ in range(8):
            r = ((r << 1) ^ 0x04c11db7) if r & 0x80000000 else (r << 1)
        table.append(r & 0xffffffff)
    return table


_TABLE = _table()


def crc(b):
    """The checksum of a page whose checksum field is zero."""
    c = 0
    for x in b:
        c = ((c << 8) & 0xffffffff) ^ _TABLE[((c >> 24) ^ x) & 0xff]
    return c


def read_pages(path):
    """The file's pages as [header (27 bytes, editable), lacing values, body]."""
    d = open(path, 'rb').read()
    pages = []
    at = 0
    while at < len(d):
        n = d[at + 26]
        lacing = list(d[at + 27:at + 27 + n])
        size = 27 + n + sum(lacing)
        pages.append([bytearray(d[at:at + 27]), lacing, d[at + 27 + n:at + size]])
        at += size
    return pages
