"""The ID3v2 version of the tag."""
import sys
from mutagen.id3 import ID3
print(ID3(sys.argv[1]).version)
