"""Writes a copy of an Ogg Vorbis file whose first audio page is merged into the page that ends the
setup header, as some muxers do: argv[1] source, argv[2] target.
"""
import struct
import sys

from oggpages import crc, read_pages

src, dst = sys.argv[1], sys.argv[2]
pages = read_pages(src)
# The page on which the third header packet ends.
count, last = 0, None
for i, (h, lacing, body) in enumerate(pages):
    count += sum(1 for l in lacing if l < 255)
    if count >= 3:
        last = i
        break
nxt = pages[last + 1]
assert len(pages[last][1]) + len(nxt[1]) <= 255 and not (nxt[0][5] & 1)
# The first audio page's packets move onto the end of the header page, with its granule.
pages[last][1] += nxt[1]
pages[last][2] += nxt[2]
pages[last][0][6:14] = nxt[0][6:14]
del pages[last + 1]
out = bytearray()
for i, (h, lacing, body) in enumerate(pages):
    h = bytearray(h)
    if i > last:
        h[18:22] = struct.pack('<I', struct.unpack('<I', h[18:22])[0] - 1)
    h[22:26] = b'\0\0\0\0'
    h[26] = len(lacing)
    raw = bytes(h) + bytes(lacing) + body
    out += raw[:22] + struct.pack('<I', crc(raw)) + raw[26:]
open(dst, 'wb').write(out)
