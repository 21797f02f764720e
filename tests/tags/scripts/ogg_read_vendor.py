"""The vendor string's length, the unmapped entry and the artist."""
import sys
from mutagen.oggvorbis import OggVorbis
f = OggVorbis(sys.argv[1])
print(len(f.tags.vendor), f['foo'][0], f['artist'][0])
