"""The artist, the number of covers and their formats."""
import sys
from mutagen.mp4 import MP4
t = MP4(sys.argv[1]).tags
print(t['\xa9ART'][0], len(t['covr']), t['covr'][0].imageformat, t['covr'][1].imageformat)
