"""Two covers in the covr item, a JPEG and a PNG."""
import sys
from mutagen.mp4 import MP4, MP4Cover
f = MP4(sys.argv[1])
f['covr'] = [MP4Cover(b'\xff\xd8\xff\xe0' + b'j' * 40, MP4Cover.FORMAT_JPEG),
             MP4Cover(b'\x89PNG\r\n\x1a\n' + b'p' * 40, MP4Cover.FORMAT_PNG)]
f.save()
