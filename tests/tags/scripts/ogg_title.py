"""The title of an Ogg Vorbis file."""
import sys
from mutagen.oggvorbis import OggVorbis
print(OggVorbis(sys.argv[1])['title'][0])
