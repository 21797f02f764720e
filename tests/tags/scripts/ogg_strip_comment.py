"""Writes a copy of an Ogg Vorbis file whose comment header packet is left out (a damaged stream
that decoders refuse): argv[1] source, argv[2] target.
"""
import struct
import sys

from oggpages import crc, read_pages

src, dst = sys.argv[1], sys.argv[2]
pages = read_pages(src)
# Packets of the header pages (one logical stream): id on page 0, comment and setup after.
packets, cur, headerPages = [], b'', 0
for i, (h, lacing, body) in enumerate(pages[1:], 1):
    pos = 0
    for l in lacing:
        cur += body[pos:pos+l]; pos += l
        if l < 255: packets.append(cur); cur = b''
    if len(packets) >= 2:
        headerPages = i
        break
assert packets[0][:7] == b'\x03vorbis' and packets[1][:7] == b'\x05vorbis' and cur == b''
setup = packets[1]
def page(template, seq, flags, granule, lacing, body):
    h = bytearray(template)
    h[5] = flags
    h[6:14] = struct.pack('<q', granule)
    h[18:22] = struct.pack('<I', seq)
    h[22:26] = b'\0\0\0\0'
    h[26] = len(lacing)
    raw = bytes(h) + bytes(lacing) + body
    c = crc(raw)
    return raw[:22] + struct.pack('<I', c) + raw[26:]
out = bytearray()
h0, l0, b0 = pages[0]
out += bytes(h0) + bytes(l0) + b0
lac = [255] * (len(setup) // 255) + [len(setup) % 255]
seq = 1
chunks = [lac[i:i+255] for i in range(0, len(lac), 255)]
pos = 0
for k, c in enumerate(chunks):
    n = sum(c)
    ends = any(x < 255 for x in c)
    out += page(h0, seq, 1 if k else 0, 0 if ends else -1, c, setup[pos:pos+n])
    pos += n; seq += 1
delta = seq - (headerPages + 1)
for h, lacing, body in pages[headerPages+1:]:
    number = struct.unpack('<I', h[18:22])[0] + delta
    granule = struct.unpack('<q', h[6:14])[0]
    out += page(h, number, h[5], granule, lacing, body)
open(dst, 'wb').write(out)
