#pragma once

// The media library's C interface as the program calls it.
//
// Conventions of every call:
// - Handles are opaque pointers; a create call returns null on failure. Every call checks its handle
//   and answers its failure value (0, null, or -1 where 0 is a valid answer) for a null, released or
//   unopened handle.
// - Success is reported as non-zero.
// - Times are unsigned 64-bit microseconds. Text in and out is zero-terminated UTF-8; returned strings
//   belong to the library and stay valid until the next call on the same handle that changes them
//   (open, close, release, a selection), so callers copy them at once.
// - Track selections take an index, or -1 (all bits set) for none.
// - Codec ids use the library's own numbering (H.264 28, HEVC 0x48323635, AAC 86018, closed captions
//   0x43432020, ...), never FFmpeg's AVCodecID of the running build.
// - Frame formats: 0 planar YUV 4:2:0 (three planes), 30 packed BGRA (one plane).

#include <stdint.h>

// The library is built with hidden symbols; only what carries NC_API is exported.
#define NC_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// Frame callback of the playback thread: the frame is lent for the duration of the call.
typedef unsigned (*NcVideoFrameCallback)(void* user, void* frame);

// The value of metadata key "cover_image": the encoded bytes of the attached picture.
typedef struct NcMetaDataBlob
{
    const unsigned char* data;
    uint32_t size;
} NcMetaDataBlob;

enum
{
    NC_FRAME_FORMAT_YUV420P = 0,
    NC_FRAME_FORMAT_BGRA = 30,
};

enum
{
    NC_IMAGE_KIND_BMP = 0, // a BMP file; its byte count is the little-endian 32-bit value at offset 2
    NC_IMAGE_KIND_ENCODED = 1, // a JPEG picture; its byte count comes from NcGetVideoImageSize_Info
};

// ---- Global set-up ----
// threadedDecoding: decoders may use several threads; quietLog: FFmpeg logs errors only.
NC_API int NcSetGlobalFlags_Global(unsigned threadedDecoding, unsigned quietLog);
// Folder for the library's own data; the text is copied.
NC_API int NcSetDataPath_Global(const char* path);
// Frame formats the player may deliver, in order of preference; each 0 or 30. The array is copied.
NC_API int NcSetVideoFrameFormats_Global(const int* formats, int count);
// Abort switch: while raised, pending and new opens, probes and picture decodes return early.
NC_API int NcSetInterrupt_Global(unsigned raised);

// ---- Memory stream ----
// The bytes are copied (null for no bytes or more than 2 GiB); a stream may be released while an info
// handle still reads it.
NC_API void* NcCreate_Stream(const void* data, uint64_t size, unsigned flags);
NC_API int NcRelease_Stream(void* stream);

// ---- Media info ----
NC_API void* NcCreate_Info(int flags);
NC_API int NcOpen_Info(void* info, const char* path);
// A DVD-Video folder (VIDEO_TS) or a Blu-ray folder (BDMV), given as the disc root or that folder.
NC_API int NcOpenDVD_Info(void* info, const char* path);
NC_API int NcOpenStream_Info(void* info, void* stream);
NC_API int NcClose_Info(void* info);
NC_API int NcRelease_Info(void* info);

NC_API const char* NcGetFormatName_Info(void* info);
NC_API uint64_t NcGetDuration_Info(void* info);
NC_API int NcCanSeek_Info(void* info);
// Metadata value of a key, or null. "cover_image" gives an NcMetaDataBlob, "ffmpeg_format" the
// demuxer's name.
NC_API const char* NcGetMetaData_Info(void* info, const char* key);
NC_API const unsigned char* NcGetMetaDataBlobData_Info(const void* blob);
NC_API uint32_t NcGetMetaDataBlobSize_Info(const void* blob);

NC_API int NcGetProgrCount_Info(void* info);
NC_API int NcSetProgrIndex_Info(void* info, unsigned index);
NC_API const char* NcGetProgrName_Info(void* info);

NC_API int NcHasVideo_Info(void* info);
NC_API int NcHasAudio_Info(void* info);
NC_API int NcGetVideoCount_Info(void* info);
NC_API int NcGetAudioCount_Info(void* info);
NC_API int NcGetSubtlCount_Info(void* info);
NC_API int NcSetVideoIndex_Info(void* info, unsigned index);
NC_API int NcSetAudioIndex_Info(void* info, unsigned index);
NC_API int NcSetSubtlIndex_Info(void* info, unsigned index);
// Turning closed captions on makes them the subtitle selection; it needs a video track.
NC_API int NcEnableClosedCaption_Info(void* info, unsigned enable);
// A subtitle file (or memory stream) beside the source as the subtitle selection; null drops it. The
// Ex forms pick the file's subtitle track by position; their last argument is reserved (0). Selecting
// a track or the closed captions drops the file.
NC_API int NcSetSubtlFile_Info(void* info, const char* path);
NC_API int NcSetSubtlFileEx_Info(void* info, const char* path, unsigned track, unsigned reserved);
NC_API int NcSetSubtlStream_Info(void* info, void* stream);
NC_API int NcSetSubtlStreamEx_Info(void* info, void* stream, unsigned track, unsigned reserved);

// Selected video track.
NC_API int NcGetVideoWidth_Info(void* info);
NC_API int NcGetVideoHeight_Info(void* info);
NC_API int NcGetVideoAspectRatioX_Info(void* info);
NC_API int NcGetVideoAspectRatioY_Info(void* info);
NC_API int NcGetVideoFrameRateNum_Info(void* info);
NC_API int NcGetVideoFrameRateDen_Info(void* info);
NC_API int NcGetVideoCodecId_Info(void* info);
NC_API const char* NcGetVideoCodecName_Info(void* info);
NC_API const char* NcGetVideoLanguage_Info(void* info);
NC_API const char* NcGetVideoTrackTitle_Info(void* info);
NC_API const unsigned char* NcGetVideoExtraData_Info(void* info);
NC_API unsigned NcGetVideoExtraDataSize_Info(void* info);
// A: pixel format (FFmpeg numbering), B: bit rate in bit/s, C: the display matrix's rotation in
// degrees counterclockwise, 0 to 359,
// value64: frame count (0 when the container does not say).
NC_API int NcGetVideoTrackParamA_Info(void* info);
NC_API int NcGetVideoTrackParamB_Info(void* info);
NC_API int NcGetVideoTrackParamC_Info(void* info);
NC_API uint64_t NcGetVideoTrackValue64_Info(void* info);

// Selected audio track.
NC_API int NcGetAudioCodecId_Info(void* info);
NC_API const char* NcGetAudioCodecName_Info(void* info);
NC_API const char* NcGetAudioLanguage_Info(void* info);
NC_API const char* NcGetAudioTrackTitle_Info(void* info);
NC_API const unsigned char* NcGetAudioExtraData_Info(void* info);
NC_API unsigned NcGetAudioExtraDataSize_Info(void* info);
// A: sample rate in Hz, B: channel count, C: sample format (FFmpeg numbering), D: bit rate in bit/s,
// E: codec profile (-99 unknown), value64: channel layout mask (0 when unknown).
NC_API int NcGetAudioTrackParamA_Info(void* info);
NC_API int NcGetAudioTrackParamB_Info(void* info);
NC_API int NcGetAudioTrackParamC_Info(void* info);
NC_API int NcGetAudioTrackParamD_Info(void* info);
NC_API int NcGetAudioTrackParamE_Info(void* info);
NC_API uint64_t NcGetAudioTrackValue64_Info(void* info);

// Selected subtitle track (or the subtitle file, or the closed captions when they are on).
NC_API int NcGetSubtlCodecId_Info(void* info);
NC_API const char* NcGetSubtlCodecName_Info(void* info);
NC_API const char* NcGetSubtlLanguage_Info(void* info);
NC_API const char* NcGetSubtlTrackTitle_Info(void* info);
NC_API const unsigned char* NcGetSubtlExtraData_Info(void* info);
NC_API unsigned NcGetSubtlExtraDataSize_Info(void* info);
// Disposition flags of the track (FFmpeg's AV_DISPOSITION_* bits: default, forced, ...).
NC_API uint64_t NcGetSubtlTrackValue64_Info(void* info);

NC_API int NcGetChapterCount_Info(void* info);
NC_API uint64_t NcGetChapterStartTime_Info(void* info, unsigned index);
NC_API uint64_t NcGetChapterDuration_Info(void* info, unsigned index);
NC_API const char* NcGetChapterTitle_Info(void* info, unsigned index);

// A picture of the selected video track at a time (clamped into the source), scaled to width x height
// (0 for the source's size; one of them 0 keeps the aspect ratio). Kind: NC_IMAGE_KIND_*. The last
// argument is reserved (0). Null on failure; free with NcFreeVideoImage_Info on the same handle.
NC_API unsigned char* NcGetVideoImage_Info(
    void* info, uint64_t time, unsigned kind, unsigned width, unsigned height, unsigned reserved);
NC_API unsigned NcGetVideoImageSize_Info(const unsigned char* image);
NC_API int NcFreeVideoImage_Info(void* info, unsigned char* image);

// ---- Frames ----
NC_API void* NcCreate_Frame(void);
NC_API void* NcReference_Frame(void* frame);
NC_API int NcRelease_Frame(void* frame);
// 0 or 30; -1 for a frame without picture.
NC_API int NcGetVideoFormat_Frame(void* frame);
NC_API int NcGetVideoWidth_Frame(void* frame);
NC_API int NcGetVideoHeight_Frame(void* frame);
NC_API int NcGetVideoStride_Frame(void* frame, unsigned plane);
NC_API unsigned char* NcGetVideoData_Frame(void* frame, unsigned plane);

#ifdef __cplusplus
}
#endif
