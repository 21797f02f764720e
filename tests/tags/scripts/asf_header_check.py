"""The File Size of the File Properties object against the real size, and the header's object count
against the objects it holds.
"""
import sys, struct, os
d = open(sys.argv[1], 'rb').read()
size, count = struct.unpack('<QI', d[16:28])
at, seen, fsize = 30, 0, None
while at < size:
    guid = d[at:at+16]; osize = struct.unpack('<Q', d[at+16:at+24])[0]
    if guid == bytes.fromhex('a1dcab8c47a9cf118ee400c00c205365'):
        fsize = struct.unpack('<Q', d[at+40:at+48])[0]
    at += osize; seen += 1
print(at == size, seen == count, fsize == os.path.getsize(sys.argv[1]))
