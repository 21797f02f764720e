"""A long vendor string and an entry the tag library does not map."""
import sys
from mutagen.oggvorbis import OggVorbis
f = OggVorbis(sys.argv[1])
f.tags.vendor = 'V' * 100
f['FOO'] = 'bar'
f.save()
