"""The title and the unmapped item of an APE tag."""
import sys
from mutagen.apev2 import APEv2
t = APEv2(sys.argv[1])
print(t['Title'], t['REPLAYGAIN_ALBUM_GAIN'])
