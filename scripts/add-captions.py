#!/usr/bin/python3
"""Writes EIA-608 closed captions into a raw video stream, the way broadcast encoders carry them
(ATSC A/53 "GA94" user data in H.264/HEVC SEI or MPEG-2 picture user data), so the tests have a captioned source: FFmpeg can read such captions
but has no encoder that writes them.

Usage: add-captions.py h264|hevc|mpeg2 IN OUT RATE CUE...
  CUE: START,END,TEXT (seconds): a pop-on caption shown from START until END, on the bottom row.
Frames are counted in display order, which equals the stream order for streams without B-frames.
"""
import sys


def odd_parity(b):
    return b | 0x80 if bin(b).count("1") % 2 == 0 else b


def caption_pairs(cues, rate):
    """The byte pair each frame carries on field 1 (None: padding)."""
    pairs = {}

    def put(frame, hi, lo):
        while frame in pairs:
            frame += 1
        pairs[frame] = (odd_parity(hi), odd_parity(lo))
        return frame + 1

    for start, end, text in cues:
        show, hide = round(start * rate), round(end * rate)
        # Load the caption off screen well before it is shown.
        f = max(0, show - 10 - (len(text) + 1) // 2)
        for hi, lo in ((0x14, 0x20), (0x14, 0x2E), (0x14, 0x70)):  # RCL, ENM, PAC row 15
            f = put(f, hi, lo)
        padded = text + (" " if len(text) % 2 else "")
        for i in range(0, len(padded), 2):
            f = put(f, ord(padded[i]), ord(padded[i + 1]))
        if f > show:
            sys.exit("caption %r needs more time before %.2f s" % (text, start))
        put(show, 0x14, 0x2F)  # EOC: the loaded caption appears
        put(hide, 0x14, 0x2C)  # EDM: the screen clears
    return pairs


def cc_block(pair):
    # process_cc_data_flag, one construct; em_data; the construct; marker.
    if pair is None:
        construct = bytes([0xF8 | 0x00, 0x80, 0x80])  # not valid: padding
    else:
        construct = bytes([0xF8 | 0x04 | 0x00, pair[0], pair[1]])  # valid, field 1
    return bytes([0x40 | 0x01, 0xFF]) + construct + bytes([0xFF])


def ga94(pair):
    return b"GA94" + bytes([0x03]) + cc_block(pair)


def escape(rbsp):
    out = bytearray()
    zeros = 0
    for b in rbsp:
        if zeros >= 2 and b <= 3:
            out.append(3)
            zeros = 0
        out.append(b)
        zeros = zeros + 1 if b == 0 else 0
    return bytes(out)


def h264_sei(pair):
    payload = bytes([0xB5, 0x00, 0x31]) + ga94(pair)  # T.35 country, ATSC provider
    rbsp = bytes([4, len(payload)]) + payload + bytes([0x80])  # user_data_registered_itu_t_t35
    return b"\x00\x00\x00\x01" + bytes([0x06]) + escape(rbsp)


def hevc_sei(pair):
    payload = bytes([0xB5, 0x00, 0x31]) + ga94(pair)
    rbsp = bytes([4, len(payload)]) + payload + bytes([0x80])
    return b"\x00\x00\x00\x01" + bytes([39 << 1, 0x01]) + escape(rbsp)  # prefix SEI, layer 0, tid 1


def split_units(data):
    """(start, end) of each NAL unit or start-code unit, start codes included."""
    starts = []
    i = data.find(b"\x00\x00\x01")
    while i >= 0:
        starts.append(i - 1 if i > 0 and data[i - 1] == 0 else i)
        i = data.find(b"\x00\x00\x01", i + 3)
    return [(s, starts[k + 1] if k + 1 < len(starts) else len(data)) for k, s in enumerate(starts)]


def payload_at(data, s):
    return s + (4 if data[s + 2] == 0 else 3)


def inject(kind, data, pairs):
    units = split_units(data)
    out = bytearray(data[: units[0][0]] if units else b"")
    frame = 0
    picture_done = True
    for s, e in units:
        p = payload_at(data, s)
        if kind == "hevc":
            nal_type = (data[p] >> 1) & 0x3F
            first_slice = nal_type < 32 and data[p + 2] & 0x80  # first_slice_segment_in_pic_flag
            if first_slice:
                out += hevc_sei(pairs.get(frame))
                frame += 1
        elif kind == "h264":
            nal_type = data[p] & 0x1F
            first_slice = nal_type in (1, 5) and data[p + 1] & 0x80  # first_mb_in_slice == 0
            if first_slice:
                out += h264_sei(pairs.get(frame))
                frame += 1
        else:
            code = data[p]
            if 0x01 <= code <= 0xAF and not picture_done:
                # User data goes after the picture header and its extensions, before the slices.
                out += b"\x00\x00\x01\xB2" + ga94(pairs.get(frame))
                frame += 1
                picture_done = True
            if code == 0x00:
                picture_done = False
        out += data[s:e]
    return bytes(out), frame


def main():
    kind, src, dst, rate = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
    cues = []
    for arg in sys.argv[5:]:
        start, end, text = arg.split(",", 2)
        cues.append((float(start), float(end), text))
    with open(src, "rb") as f:
        data = f.read()
    out, frames = inject(kind, data, caption_pairs(cues, rate))
    if frames == 0:
        sys.exit("no pictures found in " + src)
    with open(dst, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
