"""The APE tag as mutagen reads it, as JSON: the program's items and the cover's md5."""
import sys, json, hashlib
from mutagen.apev2 import APEv2
t = APEv2(sys.argv[1])
out = {}
for k, v in t.items():
    if v.kind == 0:
        out[k] = str(v)
    else:
        data = bytes(v.value)
        out[k] = hashlib.md5(data[data.index(b'\0') + 1:]).hexdigest()
print(json.dumps(out))
