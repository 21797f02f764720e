"""An independent walk of every stco/co64 table: the number of chunk offsets and the md5 of the 16
bytes at each.
"""
import sys, struct, hashlib
d = open(sys.argv[1], 'rb').read()
def atoms(start, end):
    at = start
    while at + 8 <= end:
        size, kind = struct.unpack('>I4s', d[at:at+8])
        head = 8
        if size == 1:
            size = struct.unpack('>Q', d[at+8:at+16])[0]; head = 16
        elif size == 0:
            size = end - at
        if size < head: break
        yield kind, at + head, at + size
        at += size
offsets = []
def walk(start, end):
    for kind, s, e in atoms(start, end):
        if kind in (b'moov', b'trak', b'mdia', b'minf', b'stbl'): walk(s, e)
        elif kind in (b'stco', b'co64'):
            n = struct.unpack('>I', d[s+4:s+8])[0]
            w = 4 if kind == b'stco' else 8
            for i in range(n):
                offsets.append(int.from_bytes(d[s+8+i*w:s+8+(i+1)*w], 'big'))
walk(0, len(d))
h = hashlib.md5()
for o in offsets: h.update(d[o:o+16])
print(len(offsets), h.hexdigest())
