"""Year and track as DWORD attributes, as some writers store them."""
import sys
from mutagen.asf import ASF, ASFDWordAttribute
f = ASF(sys.argv[1])
f['WM/Year'] = [ASFDWordAttribute(2021)]
f['WM/Track'] = [ASFDWordAttribute(0)]
f.save()
