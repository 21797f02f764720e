#!/usr/bin/env python3
"""Writes the two output-profile lists into resources/profile/.

    scripts/make-profiles.py [output folder]

The committed lists are the product data; this script is how they are kept consistent: every
encoder x resolution pair gets its videoparams entry and every encoder x channel pair its
audioparams entry, and each encoder only offers what it and its container take.
Every value is a string, as the profile reader expects.
"""
import os
import plistlib
import sys

CODEC_NAMES = {
    "H264": "H.264", "H265": "H.265 / HEVC", "MP4V": "MPEG-4", "Xvid": "Xvid MPEG-4", "MJPG": "Motion JPEG",
    "VP9": "VP9", "VP8": "VP8", "WMV2": "WMV 8", "WMV1": "WMV 7", "HMP2": "MPEG-2", "mpg1": "MPEG-1",
    "H263": "H.263", "flv1": "Sorenson Spark", "OGV": "Theora",
    "AAC": "AAC", "MP3": "MP3", "AC3": "Dolby Digital AC-3", "OGG": "Vorbis", "flac": "FLAC",
    "PCM": "PCM", "pcmb": "PCM (big-endian)", "wma2": "WMA 2", "wma1": "WMA 1", "MP2A": "MPEG Layer 2",
    "alac": "Apple Lossless",
}

# Video bit rates (kbit/s) by resolution: supports, low, default, high.
VIDEO_RATES = {
    "Original": ("1000,2000,3000,4000,6000,8000", "1000", "2000", "4000"),
    "3840*2160": ("8000,12000,16000,20000,25000,30000", "8000", "16000", "25000"),
    "1920*1080": ("2000,3000,4000,6000,8000,10000", "2000", "4000", "8000"),
    "1280*720": ("1000,1500,2000,3000,4000,5000", "1500", "2000", "4000"),
    "854*480": ("600,800,1000,1500,2000", "800", "1000", "2000"),
    "640*480": ("600,800,1000,1500,2000", "800", "1000", "2000"),
    "640*360": ("400,600,800,1000,1500", "600", "800", "1500"),
    "704*576": ("800,1000,1500,2000,3000", "1000", "1500", "3000"),
    "1408*1152": ("2000,3000,4000,6000", "2000", "3000", "6000"),
    "352*288": ("256,384,512,768,1000", "256", "512", "1000"),
    "320*240": ("256,384,512,768", "256", "384", "768"),
    "176*144": ("64,128,192,256,384", "128", "192", "384"),
    "128*96": ("64,96,128,192", "64", "96", "192"),
}

GENERAL_RES = ["Original", "1920*1080", "1280*720", "854*480", "640*360"]
H263_RES = ["128*96", "176*144", "352*288", "704*576", "1408*1152"]
ANY_RATES = "0,23.976,24,25,29.97,30,50,59.94,60"
# MPEG-1/2 video takes only the standard rates, so the source's own rate is not offered.
MPEG_RATES = "23.976,24,25,29.97,30,50,59.94,60"
LOW_RATES = "0,10,12,15,20,24,25,29.97,30"

# Audio: channels offered, sample rates (supports, default) and bit rates per channel count.
LOSSLESS_RATE = {1: ("0", "0", "0", "0"), 2: ("0", "0", "0", "0"), 6: ("0", "0", "0", "0")}
AUDIO = {
    "AAC": ([1, 2, 6], "0,22050,32000,44100,48000",
            {1: ("64,96,128", "64", "96", "128"), 2: ("96,128,160,192,256,320", "96", "128", "192"),
             6: ("256,320,384,448", "256", "320", "384")}),
    "MP3": ([1, 2], "32000,44100,48000",
            {1: ("64,96,128,160", "64", "96", "128"), 2: ("96,128,160,192,256,320", "128", "192", "256")}),
    "AC3": ([1, 2, 6], "32000,44100,48000",
            {1: ("64,96,128,160,192", "96", "128", "160"), 2: ("128,160,192,224,256,320", "128", "192", "256"),
             6: ("256,320,384,448,640", "320", "384", "448")}),
    "OGG": ([1, 2, 6], "0,22050,32000,44100,48000",
            {1: ("64,96,128", "64", "96", "128"), 2: ("96,128,160,192,256", "96", "128", "192"),
             6: ("256,320,384", "256", "320", "384")}),
    "MP2A": ([1, 2], "32000,44100,48000",
             {1: ("64,96,128,160,192", "96", "128", "160"), 2: ("128,160,192,224,256,320,384", "128", "192", "256")}),
    "wma2": ([1, 2], "32000,44100,48000",
             {1: ("48,64,96", "48", "64", "96"), 2: ("96,128,160,192", "96", "128", "192")}),
    "wma1": ([1, 2], "32000,44100,48000",
             {1: ("48,64,96", "48", "64", "96"), 2: ("96,128,160,192", "96", "128", "192")}),
    "flac": ([1, 2, 6], "0,44100,48000,96000", LOSSLESS_RATE),
    "PCM": ([1, 2, 6], "0,22050,44100,48000", LOSSLESS_RATE),
    "pcmb": ([1, 2], "0,22050,44100,48000", LOSSLESS_RATE),
    "alac": ([1, 2, 6], "0,44100,48000,96000", LOSSLESS_RATE),
}
# Flash video takes MP3 only at 44.1, 22.05 and 11.025 kHz.
FLV_AUDIO_RATES = {"MP3": "11025,22050,44100", "AAC": "22050,44100"}


def drop_zero(csv):
    return ",".join(v for v in csv.split(",") if v != "0")


def video_params(encoders, auto, rates_for=None):
    """encoders: {fourcc: [resolutions]}"""
    out = []
    for fourcc, resolutions in encoders.items():
        for res in resolutions:
            supports, low, default, high = VIDEO_RATES[res]
            fr = (rates_for or {}).get(fourcc, ANY_RATES)
            fr_default = "0" if fr.startswith("0,") else "25"
            if auto:
                fr = drop_zero(fr)
            out.append({
                "fourcc": fourcc, "resolution": res,
                "framerate": {"default": fr_default, "supports": fr},
                "videobitrate": {"default": default, "low": low, "high": high, "supports": supports},
            })
    return out


def audio_params(encoders, auto, sample_rates=None, max_channels=6):
    out = []
    for fourcc in encoders:
        channels, rates, bitrates = AUDIO[fourcc]
        rates = (sample_rates or {}).get(fourcc, rates)
        if auto:
            rates = drop_zero(rates)
        for ch in channels:
            if ch > max_channels:
                continue
            supports, low, default, high = bitrates[ch]
            out.append({
                "fourcc": fourcc, "channel": str(ch),
                "audiobitrate": {"default": default, "low": low, "high": high, "supports": supports},
                "samplerate": {"default": "44100", "supports": rates},
            })
    return out


def entry(title, fid, ext, icon, video, audio, resolution="1280*720", auto=False, vfilter=None,
          rates_for=None, sample_rates=None, max_channels=6):
    """video: {fourcc: [resolutions]} in order (first = default), or {} for audio only."""
    e = {"baseinfo": {"title": title, "id": fid, "ext": ext, "icon": icon, "auto": "1" if auto else "0"}}
    if video:
        codes = list(video)
        e["videoencoders"] = {"supports": ",".join(codes), "default": codes[0]}
        if vfilter:
            e["videoencoders"]["filter"] = vfilter
        e["resolution"] = {"default": resolution}
        e["videoparams"] = video_params(video, auto, rates_for)
    e["audioencoders"] = {"supports": ",".join(audio), "default": audio[0]}
    e["channels"] = {"default": "2"}
    e["audioparams"] = audio_params(audio, auto, sample_rates, max_channels)
    return e


def encoding_list():
    G = GENERAL_RES
    HD = ["1920*1080", "1280*720"]
    UHD = ["3840*2160", "1920*1080", "1280*720"]
    WEB = ["1280*720", "854*480", "640*360"]
    mpeg = {"HMP2": MPEG_RATES, "mpg1": MPEG_RATES}
    general = [
        entry("MP4", "4000", "mp4", "mp4", {"H264": G, "H265": G, "MP4V": G}, ["AAC", "MP3"],
              resolution="Original", auto=True),
        entry("MOV", "4001", "mov", "mov", {"H264": G, "H265": G, "MP4V": G}, ["AAC", "MP3", "alac"],
              resolution="Original"),
        entry("MKV", "4002", "mkv", "mkv", {"H264": G, "H265": G, "MP4V": G, "VP9": G},
              ["AAC", "MP3", "AC3", "OGG", "flac"], resolution="Original"),
        entry("AVI", "4003", "avi", "avi", {"MP4V": G, "Xvid": G, "MJPG": G}, ["MP3", "AC3", "PCM"],
              resolution="Original"),
        entry("WMV", "4004", "wmv", "wmv", {"WMV2": G, "WMV1": G}, ["wma2", "wma1"], resolution="Original"),
        entry("MPG", "4005", "mpg", "mpg", {"HMP2": ["1920*1080", "1280*720", "704*576", "640*480"],
                                            "mpg1": ["704*576", "640*480", "352*288"]},
              ["MP2A", "AC3"], resolution="704*576", rates_for=mpeg),
        entry("TS", "4006", "ts", "ts", {"H264": G, "HMP2": HD + ["704*576"], "H265": G},
              ["AAC", "MP2A", "AC3", "MP3"], resolution="Original", rates_for=mpeg),
        entry("3GP", "4007", "3gp", "3gp", {"H263": H263_RES, "H264": ["640*360", "352*288", "176*144"]},
              ["AAC"], resolution="352*288", rates_for={"H263": LOW_RATES}, max_channels=2),
        entry("OGV", "4008", "ogv", "ogv", {"OGV": G}, ["OGG"], resolution="Original"),
        entry("FLV", "4009", "flv", "flv", {"flv1": WEB, "H264": WEB}, ["MP3", "AAC"],
              vfilter="flv1:MP3|H264:AAC,MP3", sample_rates=FLV_AUDIO_RATES, max_channels=2),
        entry("WebM", "4010", "webm", "webm", {"VP9": G, "VP8": G}, ["OGG"], resolution="Original"),
    ]
    hd = [
        entry("HD MP4", "4100", "mp4", "hd", {"H264": HD, "H265": UHD}, ["AAC"], resolution="1920*1080"),
        entry("HD MKV", "4101", "mkv", "hd", {"H264": HD, "H265": UHD}, ["AAC", "AC3"], resolution="1920*1080"),
        entry("HD MOV", "4102", "mov", "hd", {"H264": HD, "H265": UHD}, ["AAC"], resolution="1920*1080"),
        entry("HD TS", "4103", "ts", "hd", {"H264": HD, "HMP2": HD}, ["AAC", "AC3"], resolution="1920*1080",
              rates_for=mpeg),
        entry("HD WMV", "4104", "wmv", "hd", {"WMV2": HD}, ["wma2"], resolution="1280*720"),
        entry("HD MPG", "4105", "mpg", "hd", {"HMP2": HD}, ["MP2A", "AC3"], resolution="1920*1080",
              rates_for=mpeg),
    ]
    web = [
        entry("Web MP4", "4200", "mp4", "mp4", {"H264": WEB}, ["AAC"], resolution="1280*720"),
        entry("Web WebM", "4201", "webm", "webm", {"VP8": WEB, "VP9": WEB}, ["OGG"], resolution="854*480"),
        entry("Web FLV", "4202", "flv", "flv", {"flv1": ["640*360", "320*240"]}, ["MP3"],
              resolution="640*360", sample_rates=FLV_AUDIO_RATES, max_channels=2),
        entry("Web OGV", "4203", "ogv", "ogv", {"OGV": WEB}, ["OGG"], resolution="854*480"),
    ]
    devices = [
        entry("Phone", "4300", "mp4", "phone", {"H264": ["1280*720", "854*480", "640*360"]}, ["AAC"],
              resolution="1280*720", max_channels=2),
        entry("Tablet", "4301", "mp4", "tablet", {"H264": ["1920*1080", "1280*720"]}, ["AAC"],
              resolution="1920*1080", max_channels=2),
        entry("TV", "4302", "mp4", "tv", {"H264": HD, "H265": UHD}, ["AAC", "AC3"], resolution="1920*1080"),
        entry("Basic Phone", "4303", "3gp", "phone", {"H263": ["176*144", "352*288"]}, ["AAC"],
              resolution="176*144", rates_for={"H263": LOW_RATES}, max_channels=2),
    ]
    audio = [
        entry("MP3", "4400", "mp3", "mp3", {}, ["MP3"]),
        entry("AAC", "4401", "aac", "aac", {}, ["AAC"]),
        entry("M4A", "4402", "m4a", "m4a", {}, ["AAC", "alac"]),
        entry("WAV", "4403", "wav", "wav", {}, ["PCM"]),
        entry("AIFF", "4404", "aiff", "aiff", {}, ["pcmb"]),
        entry("FLAC", "4405", "flac", "flac", {}, ["flac"]),
        entry("OGG", "4406", "ogg", "ogg", {}, ["OGG"]),
        entry("WMA", "4407", "wma", "wma", {}, ["wma2", "wma1"]),
        entry("AC3", "4408", "ac3", "ac3", {}, ["AC3"]),
        entry("MP2", "4409", "mp2", "mp2", {}, ["MP2A"]),
    ]
    cats = ["General Video", "HD Video", "Web Video", "Devices", "General Audio"]
    root = dict(zip(cats, [general, hd, web, devices, audio]))
    root["Categories"] = cats
    root["Codecs"] = codecs()
    return root


def copy_entry(title, fid, ext, icon):
    """A stream copy: the source's encoders, size, rates and channels."""
    return {
        "baseinfo": {"title": title, "id": fid, "ext": ext, "icon": icon, "auto": "0"},
        "videoencoders": {"supports": "0", "default": "0"},
        "resolution": {"default": "Original"},
        "videoparams": [{"fourcc": "0", "resolution": "Original",
                         "framerate": {"default": "0", "supports": "0"},
                         "videobitrate": {"default": "0", "low": "0", "high": "0", "supports": "0"}}],
        "audioencoders": {"supports": "0", "default": "0"},
        "channels": {"default": "0"},
        "audioparams": [{"fourcc": "0", "channel": "0",
                         "audiobitrate": {"default": "0", "low": "0", "high": "0", "supports": "0"},
                         "samplerate": {"default": "0", "supports": "0"}}],
    }


def lossless_list():
    return {
        "Categories": ["General Video"],
        "General Video": [
            copy_entry("Original", "3000", "Original", "original"),
            copy_entry("MKV", "3001", "mkv", "mkv"),
            copy_entry("MP4", "3002", "mp4", "mp4"),
            copy_entry("MOV", "3003", "mov", "mov"),
        ],
        "Codecs": codecs(),
    }


def codecs():
    # Three-character codes are looked up with one blank appended.
    return {(k + " " if len(k) == 3 else k): v for k, v in CODEC_NAMES.items()}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "resources", "profile")
    os.makedirs(out, exist_ok=True)
    for name, root in (("profiles_mac.plist", encoding_list()), ("profiles_mac_Lossless.plist", lossless_list())):
        with open(os.path.join(out, name), "wb") as f:
            plistlib.dump(root, f, fmt=plistlib.FMT_XML, sort_keys=False)


if __name__ == "__main__":
    main()
