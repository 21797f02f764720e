"""The tags of any container as mutagen reads them, as JSON: texts by field, and the md5 of the
cover.
"""
import sys, json, hashlib, base64, struct, mutagen
from mutagen.mp4 import MP4
from mutagen.asf import ASF
from mutagen.flac import FLAC, Picture
from mutagen.oggvorbis import OggVorbis
from mutagen.id3 import ID3
p = sys.argv[1]
md5 = lambda b: hashlib.md5(bytes(b)).hexdigest()
out = {}
if p.endswith('.mp3') or p.endswith('.aac'):
    t = ID3(p)
    for k, n in [('TIT2','title'),('TPE1','artist'),('TALB','album'),('TCON','genre'),
                 ('TYER','year'),('TDRC','year'),('TRCK','track'),('TCOP','copyright')]:
        if k in t: out[n] = str(t[k].text[0])
    c = t.getall('COMM')
    if c: out['comment'] = str(c[0].text[0])
    a = t.getall('APIC')
    if a: out['cover'] = md5(a[0].data)
else:
    f = mutagen.File(p)
    t = f.tags
    if isinstance(f, MP4):
        for k, n in [('\xa9nam','title'),('\xa9ART','artist'),('\xa9alb','album'),('\xa9gen','genre'),
                     ('\xa9day','year'),('\xa9cmt','comment'),('cprt','copyright')]:
            if k in t: out[n] = t[k][0]
        if 'trkn' in t:
            n, m = t['trkn'][0]
            out['track'] = '%d/%d' % (n, m) if m else str(n)
        if 'covr' in t: out['cover'] = md5(t['covr'][0])
    elif isinstance(f, ASF):
        for k, n in [('Title','title'),('Author','artist'),('WM/AlbumTitle','album'),('WM/Genre','genre'),
                     ('WM/Year','year'),('WM/TrackNumber','track'),('Description','comment'),
                     ('Copyright','copyright')]:
            if k in t: out[n] = str(t[k][0])
        if 'WM/Picture' in t:
            v = bytes(t['WM/Picture'][0].value)
            size = struct.unpack('<I', v[1:5])[0]
            at = 5
            for _ in range(2):
                while v[at:at+2] != b'\0\0': at += 2
                at += 2
            out['cover'] = md5(v[at:at+size])
    else:
        for k, n in [('title','title'),('artist','artist'),('album','album'),('genre','genre'),
                     ('date','year'),('tracknumber','track'),('comment','comment'),('copyright','copyright')]:
            if k in t: out[n] = t[k][0]
        if isinstance(f, FLAC) and f.pictures: out['cover'] = md5(f.pictures[0].data)
        if isinstance(f, OggVorbis) and 'metadata_block_picture' in t:
            out['cover'] = md5(Picture(base64.b64decode(t['metadata_block_picture'][0])).data)
print(json.dumps(out))
