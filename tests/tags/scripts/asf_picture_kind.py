"""The kind and size of the first picture attribute."""
import sys
from mutagen.asf import ASF
f = ASF(sys.argv[1])
print(type(f.tags['WM/Picture'][0]).__name__, f.tags['WM/Picture'][0].data_size())
