"""A new ID3v2.4 tag with a title and frames the tag library does not map (user text, private)."""
import sys
from mutagen.id3 import ID3, TXXX, PRIV, TIT2
t = ID3()
t.add(TIT2(encoding=3, text='Old'))
t.add(TXXX(encoding=3, desc='replaygain_track_gain', text='-6.20 dB \u00e9'))
t.add(PRIV(owner='example.com', data=b'\x00\x01\x02'))
t.save(sys.argv[1], v2_version=4)
