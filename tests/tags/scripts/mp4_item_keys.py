"""The keys of the item list, sorted, with the copyright sign as @."""
import sys
from mutagen.mp4 import MP4
t = MP4(sys.argv[1]).tags or {}
print(' '.join(sorted(k.replace('\xa9', '@') for k in t.keys())))
