"""A long vendor string in the Vorbis comment."""
import sys
from mutagen.flac import FLAC
f = FLAC(sys.argv[1])
f.tags.vendor = 'V' * 100
f.save()
