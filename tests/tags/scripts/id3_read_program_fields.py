"""Title, artist, track and genre of an ID3v2 tag, then the first comment."""
import sys
from mutagen.id3 import ID3
t = ID3(sys.argv[1])
print('|'.join(str(t[k].text[0]) for k in ['TIT2','TPE1','TRCK','TCON']))
print(t.getall('COMM')[0].text[0])
