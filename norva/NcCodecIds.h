#pragma once

#include "NorvaCodec.h"

extern "C" {
#include <libavcodec/codec_id.h>
}

// Translates the library's codec-id numbering to and from FFmpeg's AVCodecID.
//
// The library's numbering is FFmpeg's older enumeration: the video list held two entries that FFmpeg
// has since removed (an XvMC variant of MPEG-2 after MPEG-2 video, and IFF ByteRun1 after IFF ILBM),
// and the audio list one (Voxware after ATRAC3), so the later ids sit one or two above today's. HEVC
// and closed captions are FourCCs. The PCM, ADPCM, AMR and subtitle blocks are unchanged.
class NcCodecIds
{
public:
    static constexpr int HevcFourcc = 0x48323635; // 'H265'
    static constexpr int ClosedCaptionFourcc = 0x43432020; // 'CC  '
    // MPEG-4 part 2 flavours: the same codec, told apart by their encoder and stream tag.
    static constexpr int XvidFourcc = 0x44495658; // MKTAG('X','V','I','D')
    static constexpr int Divx5Fourcc = 0x30355844; // MKTAG('D','X','5','0')

    // AV_CODEC_ID_NONE for an id that names no codec of this FFmpeg build.
    static AVCodecID toAv(int libraryId);
    // 0 for AV_CODEC_ID_NONE or a codec the numbering cannot express.
    static int fromAv(AVCodecID id);
};
