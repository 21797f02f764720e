"""Attributes the tag library does not map, one with a language."""
import sys
from mutagen.asf import ASF, ASFUnicodeAttribute
f = ASF(sys.argv[1])
f['WM/Composer'] = [ASFUnicodeAttribute('Someone')]
f['MusicBrainz/Track Id'] = [ASFUnicodeAttribute('abc')]
f['WM/Mood'] = [ASFUnicodeAttribute('calm', language=1)]
f.save()
