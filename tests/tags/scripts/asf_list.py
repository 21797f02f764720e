"""Every attribute as name=value, sorted, as mutagen reads them (pictures as their length)."""
import sys
from mutagen.asf import ASF
f = ASF(sys.argv[1])
out = []
for k, vs in f.tags.as_dict().items():
    for v in vs:
        out.append('%s=%s' % (k, len(v.value) if k == 'WM/Picture' else v))
print('|'.join(sorted(out)))
