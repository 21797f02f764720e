"""Items the tag library does not map: tempo, compilation, media kind, freeform items."""
import sys
from mutagen.mp4 import MP4, MP4FreeForm
f = MP4(sys.argv[1])
f['tmpo'] = [120]
f['cpil'] = True
f['stik'] = [1]
f['----:com.apple.iTunes:iTunSMPB'] = [MP4FreeForm(b' 00000000 00000840')]
f['----:com.apple.iTunes:MusicBrainz Album Id'] = [MP4FreeForm(b'abc')]
f.save()
