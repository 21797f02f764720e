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
// - Threads: any call may come from any thread, and every call holds its handle until it returns. A
//   release makes new calls on the handle fail at once, waits for the calls already running on it, and
//   only then stops the handle's own threads and frees it; once it has begun, every call on the handle
//   answers its failure value, and of two releases of one handle one answers 1 and the other 0. Calls on
//   one info, frame, memory-stream or convert-configuration handle run one at a time; player, converter
//   and merger calls may overlap (a poll or a stop while another call waits). A release from inside a
//   call on the same handle is refused (0); a call made from a frame callback while its player is being
//   released answers its failure value rather than waiting for the release.

#include <stdint.h>

// The library is built with hidden symbols; only what carries NC_API is exported.
#define NC_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// Frame callback of the playback thread: the frame is lent, to be read only, for the duration of the call.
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
// The bytes one read of the library may take (an open, a packet, a search for a picture) before it is
// refused; 0 restores the bound of 128 MiB. For tests whose source must read on until it is stopped: the
// program never calls it.
NC_API int NcSetReadBound_Global(uint64_t bytes);

// ---- Memory stream ----
// The bytes are copied (null for no bytes or more than 2 GiB); a stream may be released while an info
// handle still reads it.
NC_API void* NcCreate_Stream(const void* data, uint64_t size, unsigned flags);
NC_API int NcRelease_Stream(void* stream);

// ---- Media info ----
NC_API void* NcCreate_Info(int flags);
// Regular files only: a FIFO or a device is refused at once (its open would wait for a writer where no
// abort reaches), and so are concat scripts and streaming playlists, which may name one.
NC_API int NcOpen_Info(void* info, const char* path);
// A DVD-Video folder (VIDEO_TS) or a Blu-ray folder (BDMV), given as the disc root or that folder.
NC_API int NcOpenDVD_Info(void* info, const char* path);
NC_API int NcOpenStream_Info(void* info, void* stream);
// The source a player has open, with the tracks and program it plays.
NC_API int NcOpenWithPlayer_Info(void* info, void* player);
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

/* Player */
// A player plays one source in real time on a thread of its own: audio through the sound device (the
// master clock; without a device the system clock), pictures through the two frame callbacks.
// - After NcStop_Player, NcClose_Player or NcRelease_Player returns, no callback is running, and none
//   runs until a later request (play, seek, step, show) asks for a picture again; after release, never.
//   Stop and close made from inside a frame callback only ask the thread and do not wait; release
//   from inside a frame callback is refused (0).
// - Seeks, frame steps and key-frame steps deliver exactly one picture when a video track is present,
//   and return when it has been delivered. Times past the end are clamped to the end; times with the
//   top bit set are negative times passed through the unsigned type and are clamped to 0.
// - A player made by NcReference_Player is a second, independent player of the original's source (same
//   program, tracks, output size and position): stop, close and release on it never touch the
//   original, and either may be released first.
// Without an opened source every call answers 0 (or null), except the two callback setters: callbacks
// may be set at any time and stay set across opens.
NC_API void* NcCreate_Player(int flags);
NC_API void* NcReference_Player(void* player);
// width, height: size of the processed picture (0, 0 for the source's size; one of them 0 keeps the
// display aspect ratio). The last two arguments are reserved (0).
NC_API int NcOpenEx_Player(
    void* player, const char* path, unsigned width, unsigned height, unsigned reserved1, unsigned reserved2);
// A DVD-Video or Blu-ray folder, as NcOpenDVD_Info takes it.
NC_API int NcOpenDVD_ExPlayer(
    void* player, const char* path, unsigned width, unsigned height, unsigned reserved1, unsigned reserved2);
NC_API int NcStop_Player(void* player);
NC_API int NcClose_Player(void* player);
NC_API int NcRelease_Player(void* player);

// Transport. Pause on a player that does not play keeps it still where it is; play after the end (or
// after stop) starts from the beginning.
NC_API int NcPlay_Player(void* player);
NC_API int NcPause_Player(void* player);
NC_API int NcSeek_Player(void* player, uint64_t time);
// Seek to the key frame at or before the time.
NC_API int NcFastSeek_Player(void* player, uint64_t time, int reserved);
// Scrubbing: between these two calls NcSeek_Player returns at once and only the latest target is
// shown; targets within the window (microseconds) after the picture shown are reached by decoding on
// rather than by a new demuxer seek. The end waits for the latest target's picture.
NC_API int NcBeginAsyncSeek_Player(void* player, uint64_t window);
NC_API int NcEndAsyncSeek_Player(void* player);
// Seeks asked for before this call give way: the one running returns at once (or, when it has come
// within fifty pictures of its target, once it has shown that picture) and those waiting never start;
// the picture shown stays. For a caller about to ask for a newer target: a later target in the
// same stretch between key frames is reached by decoding on from where the given-up seek stopped.
NC_API int NcCancelSeek_Player(void* player);
// -1 one frame (key frame) back, +1 one forward; the player pauses first. 0 at the first or last one.
NC_API int NcFrameStep_Player(void* player, int direction);
NC_API int NcKeyFrameStep_Player(void* player, int direction);
// Speed in percent, 25 to 400; the sound keeps its pitch (its tempo changes, as in a conversion) and
// the clock runs at that speed.
NC_API int NcChangeSpeed_Player(void* player, int percent);
// Length of the audio wave blocks, 10000 to 1000000 microseconds (50000 at open).
NC_API int NcSetTimeInterval_Player(void* player, uint64_t interval);
// Restart from the beginning at the end instead of completing.
NC_API int NcEnableLoop_Player(void* player, int enable);
NC_API int NcIsCompleted_Player(void* player);
// Opened and not playing (paused, stopped, completed or not yet started).
NC_API int NcIsPause_Player(void* player);
NC_API int NcIsStop_Player(void* player);
NC_API int NcIsRunning_Player(void* player);
NC_API int NcCanSeek_Player(void* player);

// Tracks of the source, as the info handle counts them; the player keeps its position.
NC_API int NcSetProgrIndex_Player(void* player, unsigned index);
NC_API int NcSetVideoIndex_Player(void* player, unsigned index);
// -1 (all bits set) plays no sound.
NC_API int NcSetAudioIndex_Player(void* player, unsigned index);

NC_API uint64_t NcGetDuration_Player(void* player);
// Playback position: while playing the clock, else where the player stands.
NC_API uint64_t NcGetPlayTime_Player(void* player);
// Time of the picture shown last; 0 without video.
NC_API uint64_t NcGetVideoTime_Player(void* player);
NC_API int NcHasVideo_Player(void* player);
NC_API int NcHasAudio_Player(void* player);
// Size and display aspect ratio (in lowest terms) of the upright picture: a source stored turned (a phone's
// display rotation) reports the size it is shown at.
NC_API int NcGetVideoWidth_Player(void* player);
NC_API int NcGetVideoHeight_Player(void* player);
NC_API int NcGetVideoAspectRatioX_Player(void* player);
NC_API int NcGetVideoAspectRatioY_Player(void* player);

// Pictures: the processed picture (at the open's output size) and the unprocessed one, both upright (the
// source's display rotation applied), each in the first of the global frame formats; a null callback removes it. Once a set call returns, the previous
// callback is not running and will not run again.
NC_API int NcSetVideoFrameHandle_Player(void* player, NcVideoFrameCallback callback, void* user);
NC_API int NcSetOriginalVideoFrameHandle_Player(void* player, NcVideoFrameCallback callback, void* user);
// Show: the current picture again through both callbacks. Update: the picture at the current position
// through both callbacks (decoded afresh when the position moved without one). Refresh: the processed
// picture again, after its settings changed.
NC_API int NcShowVideoFrame_Player(void* player);
NC_API int NcUpdateVideoFrame_Player(void* player);
NC_API int NcRefreshVideoFrame_Player(void* player);
// The current processed picture as a BMP file (its byte count at offset 2), optionally scaled to
// width x height (0, 0 for the processed size). Free with NcFreeVideoImage_Player.
NC_API unsigned char* NcCaptureVideoImage_Player(void* player, unsigned width, unsigned height, unsigned reserved);
NC_API int NcFreeVideoImage_Player(void* player, unsigned char* image);

// Volume of the sound in percent, 0 to 200; the renderer volume (0 to 100) scales the output as a whole.
NC_API int NcSetAudioVolume_Player(void* player, uint64_t percent);
NC_API int NcSetAudioRendererVolume_Player(void* player, uint64_t percent);
// True when the source has sound and no sound device could be opened; playback then runs on the
// system clock.
NC_API int NcIsAudioRendererOpenFailed_Player(void* player);

// Audio wave data: the most recent sound handed to the output, one time interval long, as a WAV file
// image (PCM 16-bit signed; sample rate at byte 24, data byte count at byte 40, samples from byte 44).
// channels: 1 mixes to mono, 2 keeps the output's channels. Null when disabled or nothing was played.
NC_API int NcEnableAudioWaveData_Player(void* player, unsigned enable);
NC_API unsigned char* NcGetAudioWaveData_Player(void* player, unsigned channels);
// The same block as heard: after the volume and the renderer volume it was played at (the wave data is
// the sound before them). Null when wave data is disabled or nothing was played; freed like a wave block.
NC_API unsigned char* NcGetAudioOutputData_Player(void* player, unsigned channels);
// Byte count of a block from NcGetAudioWaveData_Player, header included.
NC_API unsigned NcGetAudioWaveDataSize_Player(void* player, const unsigned char* data);
NC_API int NcFreeAudioWaveData_Player(void* player, unsigned char* data);

// ---- Edits of the processed picture and its sound ----
// The player keeps an edit record like a convert configuration and runs it through the converter's edit
// graph, so the processed picture and the played sound are what a conversion with the same settings
// writes. Edit setters work on any created player, opened or not; the record stays across opens,
// closes and seeks (a reference starts without edits). Each answers 1 when the value was taken, 0 when
// it was refused (the previous value stays). Changes are applied off the caller's thread, the latest
// winning: a paused player processes its current picture again, which the next NcShowVideoFrame_Player
// delivers; NcRefreshVideoFrame_Player delivers it before returning.
// Between NcBeginSettings_Player and NcEndSettings_Player changes are only recorded; batches nest and
// are applied at the outermost end. An end without a begin answers 0; a close ends an open batch.
NC_API int NcBeginSettings_Player(void* player);
NC_API int NcEndSettings_Player(void* player);

// Picture: rotation 0, 90, 180, 270 degrees; mirror 0/1; pad on/off and its ARGB colour; crop x, y, w,
// h as fractions of the upright source picture; display aspect terms (0, 0 keeps the source's);
// saturation and contrast in percent (100 unchanged); hue and brightness are signed values passed
// through the unsigned type (0 unchanged).
NC_API int NcSetVideoRotate_Player(void* player, unsigned degrees);
NC_API int NcSetVideoMirror_Player(void* player, unsigned mirror);
NC_API int NcSetVideoPadAndColor_Player(void* player, unsigned pad, unsigned color);
NC_API int NcSetVideoCrop_Player(void* player, double x, double y, double width, double height);
NC_API int NcSetVideoAspectRatio_Player(void* player, unsigned x, unsigned y);
NC_API int NcSetVideoSaturation_Player(void* player, unsigned percent);
NC_API int NcSetVideoContrast_Player(void* player, unsigned percent);
NC_API int NcSetVideoHue_Player(void* player, unsigned hue);
NC_API int NcSetVideoYOffset_Player(void* player, unsigned brightness);

// Overlay slots (at most three): the slot the following overlay setters and getters address. A slot's
// border switches frame its image and its text with a one-pixel white line at the border alpha (0 draws
// none), in the processed picture only, never in a conversion: the image around its drawn size, the text
// around the box its getters measure, both turning with their overlay's angle.
NC_API int NcSetVideoWatermarkMaxCount_Player(void* player, unsigned count);
NC_API int NcSetWatermarkIndex_Player(void* player, unsigned index);
NC_API int NcSetWatermarkBorderAlpha_Player(void* player, unsigned alpha);

// Image overlay of the current slot. Paths UTF-8; times in source microseconds (end 0: the source's
// end); positions, sizes and crop as fractions; angle in degrees; alpha 0..255; scale in percent.
NC_API int NcSetWatermarkImageFile_Player(void* player, const char* path);
NC_API int NcSetWatermarkImageMaskFile_Player(void* player, const char* path);
NC_API int NcSetWatermarkImageMirror_Player(void* player, unsigned mirror);
NC_API int NcSetWatermarkImageShowTime_Player(void* player, uint64_t start, uint64_t end);
NC_API int NcSetWatermarkImageSplitTime_Player(void* player, uint64_t start, uint64_t end);
NC_API int NcSetWatermarkImageMixMode_Player(void* player, unsigned mode);
NC_API int NcSetWatermarkImagePosition_Player(void* player, double x, double y);
NC_API int NcSetWatermarkImageSize_Player(void* player, double width, double height);
NC_API int NcSetWatermarkImageAngle_Player(void* player, int degrees);
NC_API int NcSetWatermarkImageAlpha_Player(void* player, unsigned alpha);
NC_API int NcSetWatermarkImageScale_Player(void* player, unsigned x, unsigned y);
NC_API int NcSetWatermarkImageLoop_Player(void* player, unsigned loop);
NC_API int NcSetWatermarkImageCrop_Player(void* player, double x, double y, double width, double height);
NC_API int NcEnableWatermarkImageBorder_Player(void* player, int enable);

// Text overlay of the current slot; null or empty text removes it. Colours ARGB, flags 0/1.
NC_API int NcSetWatermarkText_Player(void* player, const char* text);
NC_API int NcSetWatermarkTextShowTime_Player(void* player, uint64_t start, uint64_t end);
NC_API int NcSetWatermarkTextLayerTopmost_Player(void* player, unsigned topmost);
NC_API int NcSetWatermarkTextScale_Player(void* player, unsigned x, unsigned y);
NC_API int NcSetWatermarkTextFont_Player(void* player, const char* family);
NC_API int NcSetWatermarkTextSize_Player(void* player, unsigned size);
NC_API int NcSetWatermarkTextBold_Player(void* player, unsigned bold);
NC_API int NcSetWatermarkTextItalic_Player(void* player, unsigned italic);
NC_API int NcSetWatermarkTextUnderline_Player(void* player, unsigned underline);
NC_API int NcSetWatermarkTextStrikeout_Player(void* player, unsigned strikeout);
NC_API int NcSetWatermarkTextColor_Player(void* player, unsigned color);
NC_API int NcSetWatermarkTextShadowColor_Player(void* player, unsigned color);
NC_API int NcSetWatermarkTextOutlineColor_Player(void* player, unsigned color);
NC_API int NcSetWatermarkTextShadowOffset_Player(void* player, double offset);
NC_API int NcSetWatermarkTextOutlineSize_Player(void* player, double size);
NC_API int NcSetWatermarkTextAngle_Player(void* player, int degrees);
NC_API int NcEnableWatermarkTextBorder_Player(void* player, unsigned enable);
NC_API int NcSetWatermarkTextAlpha_Player(void* player, unsigned alpha);
NC_API int NcSetWatermarkTextPosition_Player(void* player, double x, double y);
NC_API int NcSetWatermarkTextSpacingH_Player(void* player, double spacing);
NC_API int NcSetWatermarkTextSpacingV_Player(void* player, double spacing);

// Where the graph put the current slot's text or image in the processed picture, as fractions of it:
// position is the anchor the setters take, size the extent before the angle. 0 without one.
NC_API double NcGetWatermarkTextWidth_Player(void* player);
NC_API double NcGetWatermarkTextHeight_Player(void* player);
NC_API double NcGetWatermarkTextPosX_Player(void* player);
NC_API double NcGetWatermarkTextPosY_Player(void* player);
NC_API double NcGetWatermarkImageWidth_Player(void* player);
NC_API double NcGetWatermarkImageHeight_Player(void* player);
NC_API double NcGetWatermarkImagePosX_Player(void* player);
NC_API double NcGetWatermarkImagePosY_Player(void* player);

// Subtitles burned into the processed picture: a subtitle track of the source (-1, all bits set: none),
// a subtitle file (UTF-8 path), or the video's closed captions.
NC_API int NcSetSubtlIndex_Player(void* player, unsigned index);
NC_API int NcSetSubtlFile_Player(void* player, const char* path);
NC_API int NcEnableClosedCaption_Player(void* player, unsigned enable);
NC_API int NcSetSubtlAlpha_Player(void* player, unsigned alpha);
NC_API int NcSetSubtlScale_Player(void* player, unsigned x, unsigned y);
NC_API int NcSetSubtlDelay_Player(void* player, int64_t delay);
NC_API int NcSetSubtlTextFont_Player(void* player, const char* family);
NC_API int NcSetSubtlTextSize_Player(void* player, unsigned size);
NC_API int NcSetSubtlTextBold_Player(void* player, unsigned bold);
NC_API int NcSetSubtlTextItalic_Player(void* player, unsigned italic);
NC_API int NcSetSubtlTextUnderline_Player(void* player, unsigned underline);
NC_API int NcSetSubtlTextStrikeout_Player(void* player, unsigned strikeout);
NC_API int NcSetSubtlTextColor_Player(void* player, unsigned color);
NC_API int NcSetSubtlTextShadowColor_Player(void* player, unsigned color);
NC_API int NcSetSubtlTextOutlineColor_Player(void* player, unsigned color);
NC_API int NcSetSubtlTextShadowOffset_Player(void* player, double offset);
NC_API int NcSetSubtlTextOutlineSize_Player(void* player, double size);
NC_API int NcSetSubtlTextAlign_Player(void* player, unsigned align);
NC_API int NcSetSubtlTextSpacingH_Player(void* player, double spacing);
NC_API int NcSetSubtlTextSpacingV_Player(void* player, double spacing);
NC_API int NcSetSubtlTextMarginH_Player(void* player, double margin);
NC_API int NcSetSubtlTextMarginV_Player(void* player, double margin);

// Sound through the edit graph, in step after seeks: equaliser bands (frequencies in Hz, gains in dB),
// rate in percent (the pitch moves, the length stays), background music of the current slot (UTF-8
// path; volume and weight in percent; times in source microseconds, end 0: the source's end).
NC_API int NcSetAudioEqualize_Player(void* player, const double* frequencies, const double* gains, unsigned count);
NC_API int NcSetAudioRate_Player(void* player, uint64_t percent);
NC_API int NcSetAudioBackgroundIndex_Player(void* player, unsigned index);
NC_API int NcSetAudioBackgroundFile_Player(void* player, const char* path);
NC_API int NcSetAudioBackgroundLoop_Player(void* player, unsigned loop);
NC_API int NcSetAudioBackgroundMixMode_Player(void* player, unsigned mode);
NC_API int NcSetAudioBackgroundVolume_Player(void* player, unsigned percent);
NC_API int NcSetAudioBackgroundWeight_Player(void* player, unsigned percent);
NC_API int NcSetAudioBackgroundShowTime_Player(void* player, uint64_t start, uint64_t end);
NC_API int NcSetAudioBackgroundSplitTime_Player(void* player, uint64_t start, uint64_t end);
/* End of player */


/* Converter, convert configuration and merger */

// ---- Convert configuration ----
// Filled before an open; the converter and the merger copy it at open and add-task, so it may be released
// right after. Setters answer 1, or 0 for a null or foreign handle or a value out of range.
NC_API void* NcCreate_ConvertConfig(void);
NC_API int NcRelease_ConvertConfig(void* config);
// Encoding. Codec ids in the library's numbering (0: the container's usual codec, -1: no such track). Option:
// the encoder's speed step (0 fastest .. 9 slowest; 2 is a fast preset). Profile: the codec's profile number
// (66 H.264 Baseline, 1 HEVC Main). Bit rates in bit/s, 0 for a quality-driven rate. Quality: 0 small size, 1
// high quality, 2 customized. Option string: encoder options as "key=value:key=value".
NC_API int NcSetVideoCodec_ConvertConfig(void* config, int codecId);
NC_API int NcSetAudioCodec_ConvertConfig(void* config, int codecId);
NC_API int NcSetEncodeFlagA_ConvertConfig(void* config, int flag);
NC_API int NcSetEncodeFlagB_ConvertConfig(void* config, int flag);
NC_API int NcSetVideoCodecOption_ConvertConfig(void* config, int option);
NC_API int NcSetVideoProfile_ConvertConfig(void* config, int profile);
NC_API int NcSetVideoSize_ConvertConfig(void* config, int width, int height);
NC_API int NcSetVideoFrameRate_ConvertConfig(void* config, int num, int den);
NC_API int NcSetVideoBitRate_ConvertConfig(void* config, unsigned bitsPerSecond);
NC_API int NcSetAudioBitRate_ConvertConfig(void* config, unsigned bitsPerSecond);
NC_API int NcSetAudioChannels_ConvertConfig(void* config, int channels);
NC_API int NcSetAudioSampleRate_ConvertConfig(void* config, int sampleRate);
NC_API int NcSetVideoQuality_ConvertConfig(void* config, int quality);
NC_API int NcSetAudioQuality_ConvertConfig(void* config, int quality);
NC_API int NcSetOptionString_ConvertConfig(void* config, const char* options);
// Tracks, counted per kind within the program as the info handle counts them; -1 for none. The masks (bit i
// for track i) choose several audio or subtitle tracks for a stream copy. The subtitle file joins a
// stream-copy output as a subtitle track. Subtitle codec: the output's subtitle format (94213 MOV text, 94210
// plain text) where the container takes it.
NC_API int NcSetProgrIndex_ConvertConfig(void* config, int index);
NC_API int NcSetAudioIndex_ConvertConfig(void* config, int index);
NC_API int NcSetAudioTrackMask_ConvertConfig(void* config, uint64_t mask);
NC_API int NcSetAudioTrackString_ConvertConfig(void* config, const char* text);
NC_API int NcSetSubtlIndex_ConvertConfig(void* config, int index);
NC_API int NcSetSubtlTrackMask_ConvertConfig(void* config, uint64_t mask);
NC_API int NcSetSubtlTrackString_ConvertConfig(void* config, const char* text);
NC_API int NcSetSubtlFile_ConvertConfig(void* config, const char* path);
NC_API int NcSetSubtlCodec_ConvertConfig(void* config, int codecId);
// Edits, kept in the configuration for the edit graph: colour, geometry, overlay slots (the index setter
// chooses the slot the following setters address), subtitle style, background music (its index setter
// likewise), audio. Rectangles and positions are fractions of the picture, percentages 100 for no change,
// colours ARGB.
// How an encoding run carries them out (a stream copy ignores them all):
// - Refused, so that the start fails and the handle reports stopped = 1, leaving no file: a missing,
//   unreadable or corrupt overlay image, mask, subtitle file or background-music file; a picture-based
//   subtitle track; a crop (video or overlay image) with a non-finite value, starting outside the
//   picture or of zero size.
// - Clamped to the valid range: brightness -254..254, contrast 0..300, saturation 0..200 (percent), hue
//   -180..180 degrees; rotation to the nearest quarter turn; crop width and height to the picture; alpha
//   0..255; overlay scale 1..1000 %; text and subtitle size 1..1000 (a text or subtitle scale is held
//   where it would take the size past 1000); volume 0..200 %; rate 50..200 %
//   (pitch, length kept); speed 25..400 % (picture and sound, kept in step); background weight 0..100 and
//   volume 0..200 %; subtitle scale 25..400 %; equaliser gains -30..30 dB, frequencies 20 Hz..0.45 x the
//   sample rate, the first 32 bands used.
// - Overlay mix mode: 0 normal alpha blending, 1 screen (1 - (1 - a)(1 - b) per colour channel: black
//   leaves the video unchanged); other values blend as 0.
// - Fonts are found by family name through fontconfig; a missing family falls back to the default sans.
// - An empty overlay text draws nothing. Subtitle align: 0 bottom, 16 top, 32 middle.
NC_API int NcSetVideoYOffset_ConvertConfig(void* config, int value);
NC_API int NcSetVideoSaturation_ConvertConfig(void* config, int value);
NC_API int NcSetVideoContrast_ConvertConfig(void* config, int value);
NC_API int NcSetVideoHue_ConvertConfig(void* config, int value);
NC_API int NcSetVideoAspectRatio_ConvertConfig(void* config, int x, int y);
NC_API int NcSetVideoRotate_ConvertConfig(void* config, int degrees);
NC_API int NcSetVideoMirror_ConvertConfig(void* config, int mirror);
NC_API int NcSetVideoPadAndColor_ConvertConfig(void* config, int pad, int color);
NC_API int NcSetVideoCrop_ConvertConfig(void* config, double x, double y, double width, double height);
NC_API int NcSetVideoWatermarkMaxCount_ConvertConfig(void* config, int count);
NC_API int NcSetWatermarkIndex_ConvertConfig(void* config, int slot);
NC_API int NcSetWatermarkImageFile_ConvertConfig(void* config, const char* path);
NC_API int NcSetWatermarkImageMaskFile_ConvertConfig(void* config, const char* path);
NC_API int NcSetWatermarkImageMirror_ConvertConfig(void* config, int mirror);
NC_API int NcSetWatermarkImagePosition_ConvertConfig(void* config, double x, double y);
NC_API int NcSetWatermarkImageScale_ConvertConfig(void* config, int x, int y);
NC_API int NcSetWatermarkImageAngle_ConvertConfig(void* config, int degrees);
NC_API int NcSetWatermarkImageAlpha_ConvertConfig(void* config, int alpha);
NC_API int NcSetWatermarkImageMixMode_ConvertConfig(void* config, int mode);
NC_API int NcSetWatermarkImageSize_ConvertConfig(void* config, double width, double height);
NC_API int NcSetWatermarkImageLoop_ConvertConfig(void* config, int loop);
NC_API int NcSetWatermarkImageCrop_ConvertConfig(void* config, double x, double y, double width,
    double height);
NC_API int NcSetWatermarkText_ConvertConfig(void* config, const char* text);
NC_API int NcSetWatermarkTextAlpha_ConvertConfig(void* config, int alpha);
NC_API int NcSetWatermarkTextPosition_ConvertConfig(void* config, double x, double y);
NC_API int NcSetWatermarkTextAngle_ConvertConfig(void* config, int degrees);
NC_API int NcSetWatermarkTextBold_ConvertConfig(void* config, int on);
NC_API int NcSetWatermarkTextSize_ConvertConfig(void* config, int size);
NC_API int NcSetWatermarkTextFont_ConvertConfig(void* config, const char* font);
NC_API int NcSetWatermarkTextColor_ConvertConfig(void* config, int color);
NC_API int NcSetWatermarkTextOutlineColor_ConvertConfig(void* config, int color);
NC_API int NcSetWatermarkTextOutlineSize_ConvertConfig(void* config, double size);
NC_API int NcSetWatermarkTextShadowColor_ConvertConfig(void* config, int color);
NC_API int NcSetWatermarkTextShadowOffset_ConvertConfig(void* config, double offset);
NC_API int NcSetWatermarkTextItalic_ConvertConfig(void* config, int on);
NC_API int NcSetWatermarkTextUnderline_ConvertConfig(void* config, int on);
NC_API int NcSetWatermarkTextStrikeout_ConvertConfig(void* config, int on);
NC_API int NcSetWatermarkTextScale_ConvertConfig(void* config, int x, int y);
NC_API int NcSetWatermarkTextLayerTopmost_ConvertConfig(void* config, int on);
NC_API int NcSetWatermarkTextSpacingH_ConvertConfig(void* config, double spacing);
NC_API int NcSetWatermarkTextSpacingV_ConvertConfig(void* config, double spacing);
NC_API int NcSetSubtlAlpha_ConvertConfig(void* config, int alpha);
NC_API int NcSetSubtlScale_ConvertConfig(void* config, int x, int y);
NC_API int NcSetSubtlDelay_ConvertConfig(void* config, int64_t delay);
NC_API int NcSetSubtlTextFont_ConvertConfig(void* config, const char* font);
NC_API int NcSetSubtlTextBold_ConvertConfig(void* config, int on);
NC_API int NcSetSubtlTextItalic_ConvertConfig(void* config, int on);
NC_API int NcSetSubtlTextUnderline_ConvertConfig(void* config, int on);
NC_API int NcSetSubtlTextStrikeout_ConvertConfig(void* config, int on);
NC_API int NcSetSubtlTextSize_ConvertConfig(void* config, int size);
NC_API int NcSetSubtlTextColor_ConvertConfig(void* config, int color);
NC_API int NcSetSubtlTextShadowColor_ConvertConfig(void* config, int color);
NC_API int NcSetSubtlTextOutlineColor_ConvertConfig(void* config, int color);
NC_API int NcSetSubtlTextShadowOffset_ConvertConfig(void* config, double offset);
NC_API int NcSetSubtlTextOutlineSize_ConvertConfig(void* config, double size);
NC_API int NcSetSubtlTextMarginH_ConvertConfig(void* config, double margin);
NC_API int NcSetSubtlTextMarginV_ConvertConfig(void* config, double margin);
NC_API int NcSetSubtlTextAlign_ConvertConfig(void* config, int align);
NC_API int NcSetSubtlTextSpacingH_ConvertConfig(void* config, double spacing);
NC_API int NcSetSubtlTextSpacingV_ConvertConfig(void* config, double spacing);
NC_API int NcSetAudioBackgroundIndex_ConvertConfig(void* config, int slot);
NC_API int NcSetAudioBackgroundFile_ConvertConfig(void* config, const char* path);
NC_API int NcSetAudioBackgroundLoop_ConvertConfig(void* config, int loop);
NC_API int NcSetAudioBackgroundMixMode_ConvertConfig(void* config, int mode);
NC_API int NcSetAudioBackgroundVolume_ConvertConfig(void* config, int volume);
NC_API int NcSetAudioBackgroundWeight_ConvertConfig(void* config, int weight);
NC_API int NcSetAudioBackgroundShowTime_ConvertConfig(void* config, uint64_t start, uint64_t end);
NC_API int NcSetAudioBackgroundSplitTime_ConvertConfig(void* config, uint64_t start, uint64_t end);
NC_API int NcSetAudioVolume_ConvertConfig(void* config, int percent);
NC_API int NcSetAudioRate_ConvertConfig(void* config, int percent);
NC_API int NcChangeSpeed_ConvertConfig(void* config, int percent);
// Bands of the equaliser: centre frequencies in Hz and gains; both arrays are copied; count 0 clears.
NC_API int NcSetAudioEqualize_ConvertConfig(
    void* config, const double* frequencies, const double* gains, int count);
// Closed captions of the video track: 1 burns them into the re-encoded picture (in place of a subtitle
// track, unless a subtitle file is set), drawn with the subtitle style; the output pictures then no longer
// carry them as caption data. Without it a re-encoded picture keeps its caption data. Stream copy leaves
// the pictures as they are.
NC_API int NcEnableClosedCaption_ConvertConfig(void* config, int enable);
// Output metadata; an empty value removes the key. The key "cover_image" takes a value made by
// NcCreateMetaDataBlob_ConvertConfig (its bytes are copied).
NC_API int NcSetMetaData_ConvertConfig(void* config, const char* key, const char* value);
NC_API const char* NcCreateMetaDataBlob_ConvertConfig(const void* data, uint32_t size);
NC_API int NcReleaseMetaDataBlob_ConvertConfig(const char* blob);

// ---- Converter ----
// One range of one source into one output file, on the library's own worker thread. Open, start and the time
// range succeed only on 1. The run is polled: position and duration are microseconds of the range; completed
// reads 1 once the output is finished (written under its own name only then); stopped reads 1 after a stop,
// and also after a run that failed by itself (unreadable source, full disk, encoder refusing its settings),
// which leaves no output file. Open may be repeated (with other settings or another container) until a run
// has started; it never writes over a result this converter completed. The format name is a container name
// ("mp4", "mov", "matroska", "mpegts", ...; empty: from the output's extension).
NC_API void* NcCreate_Converter(int flags);
NC_API void* NcCreateLossless_Converter(int flags);
NC_API int NcOpen_Converter(void* converter, const char* source, const char* output, const char* formatName,
    void* config);
NC_API int NcOpenDVD_Converter(void* converter, const char* source, const char* output,
    const char* formatName, void* config);
// Length 0 runs to the source's end. Refused (0): a start at or past the end, and a length beyond the signed
// 64-bit range (an end before the start made unsigned); a range past the end is shortened to the end.
NC_API int NcSetTimeRange_Converter(void* converter, uint64_t start, uint64_t length);
NC_API int NcStart_Converter(void* converter);
NC_API int NcIsCompleted_Converter(void* converter);
NC_API int NcIsStopped_Converter(void* converter);
NC_API uint64_t NcGetPosition_Converter(void* converter);
NC_API uint64_t NcGetDuration_Converter(void* converter);
// Ends a run and returns once its worker has ended; also ends an open of this converter still reading its
// source on another thread. A stopped converter takes no open or start until it is closed. Only this
// converter is stopped: the abort switch, which every open reads, is not touched.
NC_API int NcStop_Converter(void* converter);
// 0 when the last run failed by itself, so that its output could not be finished (a full disk, a write
// error, an encoder refusing its last frames); a stopped run is not a failure.
NC_API int NcClose_Converter(void* converter);
NC_API int NcRelease_Converter(void* converter);
// A chapter of the output, relative to the range; on a configuration handle or on an opened converter.
// Without any, the source's chapters are clipped to the range.
NC_API int NcAddChapter_Converter(void* handle, uint64_t start, uint64_t duration, const char* title);

// ---- Merger ----
// Ranges of several sources one after another into one output. Open, then start, then one task at a time:
// completed, stopped, position and duration describe the task that runs. A stop between tasks does nothing;
// a stop also ends a task's open still reading its source on another thread. Close finishes the file when
// the last task handed in completed; it answers 0 when the merged output was lost to a failure (a task that
// failed by itself, or a file that could not be finished, such as on a full disk), and the last task then
// reads stopped, not completed. Stream copy: a task whose streams differ
// from the first task's (codec, picture size, sample rate, channels, codec set-up) is refused. Encoding:
// every task is converted to the output's format; a picture or sound its source lacks is filled with black
// or silence. A task that fails or is stopped while it runs ends the output, which then leaves no file; a
// merger closed right after a refused task leaves none either. Opening again on the same output keeps what
// earlier tasks wrote.
NC_API void* NcCreate_Merger(int flags);
NC_API void* NcCreateLossless_Merger(int flags);
NC_API int NcOpen_Merger(void* merger, const char* output, const char* formatName, void* config);
NC_API int NcStart_Merger(void* merger);
NC_API int NcAddTask_Merger(void* merger, const char* source, uint64_t start, uint64_t length, void* config);
NC_API int NcAddDVDTask_Merger(void* merger, const char* source, uint64_t start, uint64_t length,
    void* config);
NC_API int NcIsCompleted_Merger(void* merger);
NC_API int NcIsStopped_Merger(void* merger);
NC_API uint64_t NcGetPosition_Merger(void* merger);
NC_API uint64_t NcGetDuration_Merger(void* merger);
NC_API int NcStop_Merger(void* merger);
NC_API int NcClose_Merger(void* merger);
NC_API int NcRelease_Merger(void* merger);
/* End of converter, convert configuration and merger */

#ifdef __cplusplus
}
#endif
