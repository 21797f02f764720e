"""The chapter frames and the table of contents of an ID3v2 tag."""
import sys
from mutagen.id3 import ID3
t = ID3(sys.argv[1])
c = t.getall('CTOC')[0]
chaps = t.getall('CHAP')
print(len(chaps), len(c.child_element_ids), c.sub_frames['TIT2'].text[0],
      chaps[0].start_time, chaps[0].sub_frames['TIT2'].text[0])
