#!/usr/bin/env python3
"""Writes a copy of a media file whose packets of one stream, as ffprobe finds them, are overwritten with
random bytes (the same on every machine), so that they no longer decode; with a stretch, only the packets
that start inside it.

Usage: garble-packets.py SOURCE OUTPUT STREAM [FROM TO]
  STREAM   ffprobe's stream specifier: v, a
  FROM TO  seconds of the packets' presentation times, TO not included
"""
import json
import random
import subprocess
import sys


def main():
    source, output, stream = sys.argv[1:4]
    stretch = (float(sys.argv[4]), float(sys.argv[5])) if len(sys.argv) > 5 else None
    probe = subprocess.run(["ffprobe", "-v", "error", "-select_streams", stream, "-show_entries",
        "packet=pts_time,size,pos", "-of", "json", source], capture_output=True, text=True, check=True)
    packets = json.loads(probe.stdout)["packets"]
    data = bytearray(open(source, "rb").read())
    noise = random.Random(7)
    garbled = 0
    for packet in packets:
        if stretch and not stretch[0] <= float(packet["pts_time"]) < stretch[1]:
            continue
        at, size = int(packet["pos"]), int(packet["size"])
        data[at:at + size] = noise.randbytes(size)
        garbled += 1
    if not garbled:
        sys.exit("no packet of stream %s to garble" % stream)
    open(output, "wb").write(data)


main()
