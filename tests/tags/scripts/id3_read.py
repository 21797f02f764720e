"""The ID3v2 tag as mutagen reads it, as JSON: the version, the program's text frames, the comment
and the cover's md5.
"""
import sys, json, hashlib
from mutagen.id3 import ID3
t = ID3(sys.argv[1], translate=False)
out = {'version': t.version[1]}
for k in ['TIT2','TPE1','TALB','TCON','TYER','TRCK','TCOP']:
    out[k] = str(t[k].text[0]) if k in t else None
c = t.getall('COMM')
out['COMM'] = str(c[0].text[0]) if c else None
out['COMMlang'] = c[0].lang if c else None
p = t.getall('APIC')
out['APIC'] = p[0].mime + ' ' + hashlib.md5(p[0].data).hexdigest() if p else None
out['frames'] = len(t.keys())
print(json.dumps(out))
