"""Checks every page: capture pattern, CRC, sequence numbers without gaps per stream, and granule
-1 on pages where no packet ends. Prints "ok <pages>" or the first fault.
"""
import struct
import sys

from oggpages import crc

d = open(sys.argv[1], 'rb').read()
at = 0; pages = 0; seq = {}
while at < len(d):
    if d[at:at+4] != b'OggS': print('no page at', at); sys.exit(0)
    flags, granule, serial, number, check, n = struct.unpack('<BqIIIB', d[at+5:at+27])
    lacing = d[at+27:at+27+n]
    size = 27 + n + sum(lacing)
    page = bytearray(d[at:at+size]); page[22:26] = b'\0\0\0\0'
    if crc(page) != check: print('crc', number); sys.exit(0)
    if serial in seq and number != seq[serial] + 1: print('sequence', serial, number); sys.exit(0)
    seq[serial] = number
    if all(l == 255 for l in lacing) and granule != -1: print('granule', number, granule); sys.exit(0)
    at += size; pages += 1
print('ok', pages)
