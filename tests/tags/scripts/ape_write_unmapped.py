"""A new APE tag with a title and an item the tag library does not map."""
import sys
from mutagen.apev2 import APEv2
t = APEv2()
t['Title'] = 'Old'
t['REPLAYGAIN_ALBUM_GAIN'] = '-3.00 dB'
t.save(sys.argv[1])
