"""The version, the title and the unmapped frames of an ID3v2 tag."""
import sys
from mutagen.id3 import ID3
t = ID3(sys.argv[1])
print(t.version[1], t['TIT2'].text[0], t['TXXX:replaygain_track_gain'].text[0],
      t.getall('PRIV')[0].data.hex())
