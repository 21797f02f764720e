/*
 * Answers the media library's C calls from a script and keeps a record of them, without opening,
 * decoding or playing anything. Most definitions turn their arguments into text and pass them to
 * answer(), which records the call and then takes the scripted value or the default. Calls that
 * create or reference an object record themselves and let handle() make the pointer. No definition
 * remembers what an earlier one was given, so a setter never changes what a getter answers.
 * Pictures, wave data and frame pixels come from static buffers that all handles share.
 */
#include "NcRecorder.h"

#include "NorvaCodec.h"

#include <QString>
#include <QStringList>

// A recording stand-in for the media library's global, player (with its edit calls), info and frame
// calls. Linked into a test executable, these definitions take the place of the library's, so a test can
// force failures and see the order of the calls. Each call is recorded as "Name(arguments)" without its
// handle; it answers what the test scripted, else a working default (1, a fresh handle, 0 for sizes and
// times).

namespace {

// For calls that record no arguments.
QStringList none()
{
    return QStringList();
}

// A null pointer is recorded as the word null and an empty string as empty text, so a test can
// tell the two apart.
QString str(const char* value)
{
    return value ? QString::fromUtf8(value) : QStringLiteral("null");
}

// Whole numbers are written in full. A double gets QString::number's default of six significant
// digits, so 0.1234567 is recorded as 0.123457, and an expected record has to be written the same
// way.
template <typename Value> QString num(Value value)
{
    return QString::number(value);
}

// The caller's count has to fit the array, as that many values are read. Values 60 and 170 give
// "{60 170}", a count of 0 gives "{}", and a null pointer gives "null" whatever the count.
QString array(const double* values, unsigned count)
{
    if (!values)
        return QStringLiteral("null");
    QStringList list;
    for (unsigned i = 0; i < count; ++i)
        list << num(values[i]);
    return "{" + list.join(' ') + "}";
}

// Does not record the call: the caller does that first, with its arguments. A scripted 0 makes the
// creation fail with a null handle; any other value gives a new one.
void* handle(const char* name)
{
    return NcRecorder::next(name, 1) ? NcRecorder::newHandle() : nullptr;
}

// The record is made before the answer is taken, so a call that is scripted to fail still shows in
// the list.
int answer(const char* name, const QStringList& arguments, int fallback)
{
    NcRecorder::record(name, arguments);
    return NcRecorder::next(name, fallback);
}

// Pixels the frame accessors hand out: big enough for a 64 x 64 picture of either layout.
unsigned char s_pixels[64 * 64 * 4];
// The bytes of an encoded picture, and the wave data block.
unsigned char s_image[64];
// 108 bytes in all, the size that NcGetAudioWaveDataSize_Player answers by default.
unsigned char s_wave[44 + 64];

} // namespace

extern "C" {

NC_API int NcSetGlobalFlags_Global(unsigned threadedDecoding, unsigned quietLog)
{
    return answer("NcSetGlobalFlags_Global", QStringList() << num(threadedDecoding) << num(quietLog), 1);
}

// The path is recorded as text only; nothing checks that the directory exists.
NC_API int NcSetDataPath_Global(const char* path)
{
    return answer("NcSetDataPath_Global", QStringList() << str(path), 1);
}

NC_API int NcSetVideoFrameFormats_Global(const int* formats, int count)
{
    // A null array ends the loop at once and is recorded as "{}", not as "null" the way array()
    // does it. The count is recorded as it was passed, so a null array with a count of 3 still
    // shows the 3.
    QStringList list;
    for (int i = 0; formats && i < count; ++i)
        list << num(formats[i]);
    return answer(
        "NcSetVideoFrameFormats_Global", QStringList() << "{" + list.join(' ') + "}" << num(count), 1);
}

// Raising the interrupt changes no later answer: a test that wants an open to end as interrupted
// has to script that open's result.
NC_API int NcSetInterrupt_Global(unsigned raised)
{
    return answer("NcSetInterrupt_Global", QStringList() << num(raised), 1);
}

// ---- Player ----

NC_API void* NcCreate_Player(int flags)
{
    // Recorded directly instead of through answer(), because handle() already asks for the
    // scripted value and going through both would ask for it twice.
    NcRecorder::record("NcCreate_Player", QStringList() << num(flags));
    return handle("NcCreate_Player");
}

// The file is never touched, so any path opens with 1, even one that does not exist, until the
// test scripts another answer.
NC_API int NcOpenEx_Player(
    void*, const char* path, unsigned width, unsigned height, unsigned reserved1, unsigned reserved2)
{
    return answer("NcOpenEx_Player",
        QStringList() << str(path) << num(width) << num(height) << num(reserved1) << num(reserved2), 1);
}

// Defines a call that takes the handle alone. The name is both pasted into the function and turned
// into the recorded string, so the two cannot drift apart: Stop gives the function NcStop_Player
// and the record "NcStop_Player".
#define NC_PLAYER_CALL(Name, fallback)                                                                       \
    NC_API int Nc##Name##_Player(void*)                                                                      \
    {                                                                                                        \
        return answer("Nc" #Name "_Player", none(), fallback);                                               \
    }
// Unscripted, the player has sound and a 64 x 48 picture, whose 4:3 shape agrees with the ratio
// answered. The answers do not follow the calls: IsCompleted stays 0 after Stop, and Release
// leaves the handle as it is.
NC_PLAYER_CALL(Stop, 1)
NC_PLAYER_CALL(Close, 1)
NC_PLAYER_CALL(Release, 1)
NC_PLAYER_CALL(Play, 1)
NC_PLAYER_CALL(Pause, 1)
NC_PLAYER_CALL(EndAsyncSeek, 1)
NC_PLAYER_CALL(CancelSeek, 1)
NC_PLAYER_CALL(IsCompleted, 0)
NC_PLAYER_CALL(HasVideo, 1)
NC_PLAYER_CALL(HasAudio, 1)
NC_PLAYER_CALL(GetVideoWidth, 64)
NC_PLAYER_CALL(GetVideoHeight, 48)
NC_PLAYER_CALL(GetVideoAspectRatioX, 4)
NC_PLAYER_CALL(GetVideoAspectRatioY, 3)
NC_PLAYER_CALL(ShowVideoFrame, 1)
NC_PLAYER_CALL(IsAudioRendererOpenFailed, 0)
#undef NC_PLAYER_CALL

NC_API int NcSeek_Player(void*, uint64_t time)
{
    // The time goes into the record only. NcGetPlayTime_Player goes on answering 0 after a seek
    // unless it is scripted.
    return answer("NcSeek_Player", QStringList() << num(time), 1);
}

// Nothing checks that a begin is followed by NcEndAsyncSeek_Player or NcCancelSeek_Player; a test
// sees the pairing from the order of the records.
NC_API int NcBeginAsyncSeek_Player(void*, uint64_t window)
{
    return answer("NcBeginAsyncSeek_Player", QStringList() << num(window), 1);
}

// The direction is signed, so a step back passed as -1 is recorded as "-1".
NC_API int NcFrameStep_Player(void*, int direction)
{
    return answer("NcFrameStep_Player", QStringList() << num(direction), 1);
}

NC_API int NcKeyFrameStep_Player(void*, int direction)
{
    return answer("NcKeyFrameStep_Player", QStringList() << num(direction), 1);
}

NC_API int NcSetTimeInterval_Player(void*, uint64_t interval)
{
    return answer("NcSetTimeInterval_Player", QStringList() << num(interval), 1);
}

// No range is applied: a percentage above 100 is recorded and taken like any other.
NC_API int NcSetAudioVolume_Player(void*, uint64_t percent)
{
    return answer("NcSetAudioVolume_Player", QStringList() << num(percent), 1);
}

NC_API int NcEnableAudioWaveData_Player(void*, unsigned enable)
{
    return answer("NcEnableAudioWaveData_Player", QStringList() << num(enable), 1);
}

// Pointers differ from run to run, so only their presence is recorded, as a fixed word. The
// callback is not kept and never called from here: a test that needs a picture delivered has to
// call it itself.
NC_API int NcSetVideoFrameHandle_Player(void*, NcVideoFrameCallback callback, void* user)
{
    return answer("NcSetVideoFrameHandle_Player",
        QStringList() << QString(callback ? "callback" : "null") << QString(user ? "user" : "null"), 1);
}

// Recorded like the handler above but under its own name, so a test sees which of the two was set
// or cleared.
NC_API int NcSetOriginalVideoFrameHandle_Player(void*, NcVideoFrameCallback callback, void* user)
{
    return answer("NcSetOriginalVideoFrameHandle_Player",
        QStringList() << QString(callback ? "callback" : "null") << QString(user ? "user" : "null"), 1);
}

// A null player is recorded and answered with null without asking for a scripted value. Otherwise
// the caller gets a new handle rather than the player's own, unless a scripted 0 makes the
// reference fail.
NC_API void* NcReference_Player(void* player)
{
    NcRecorder::record("NcReference_Player", QStringList() << QString(player ? "player" : "null"));
    return player ? handle("NcReference_Player") : nullptr;
}

// Takes and records the same arguments as NcOpenEx_Player; only the name in the record tells which
// way the source was opened.
NC_API int NcOpenDVD_ExPlayer(
    void*, const char* path, unsigned width, unsigned height, unsigned reserved1, unsigned reserved2)
{
    return answer("NcOpenDVD_ExPlayer",
        QStringList() << str(path) << num(width) << num(height) << num(reserved1) << num(reserved2), 1);
}

NC_API int NcChangeSpeed_Player(void*, int percent)
{
    return answer("NcChangeSpeed_Player", QStringList() << num(percent), 1);
}

// Answers paused by default, even straight after NcPlay_Player. Code that asks whether the player
// is running needs a scripted 0.
NC_API int NcIsPause_Player(void*)
{
    return answer("NcIsPause_Player", none(), 1);
}

// The script holds an int, widened here, so times stop at 2147483647. A negative one wraps round:
// -1 comes back as 18446744073709551615.
NC_API uint64_t NcGetVideoTime_Player(void*)
{
    return uint64_t(answer("NcGetVideoTime_Player", none(), 0));
}

NC_API int NcUpdateVideoFrame_Player(void*)
{
    return answer("NcUpdateVideoFrame_Player", none(), 1);
}

NC_API int NcRefreshVideoFrame_Player(void*)
{
    return answer("NcRefreshVideoFrame_Player", none(), 1);
}

// Any answer but 0 hands out the same 64 bytes, whatever width and height were asked for; 0 stands
// for a failed capture. The buffer is static, so the caller must not free it by other means than
// the library's call.
NC_API unsigned char* NcCaptureVideoImage_Player(void*, unsigned width, unsigned height, unsigned reserved)
{
    const QStringList arguments = QStringList() << num(width) << num(height) << num(reserved);
    return answer("NcCaptureVideoImage_Player", arguments, 1) ? s_image : nullptr;
}

// Frees nothing and does not compare the pointer with the one handed out. A picture given back
// twice shows as two records, and one never given back as a missing record.
NC_API int NcFreeVideoImage_Player(void*, unsigned char* image)
{
    return answer("NcFreeVideoImage_Player", QStringList() << QString(image ? "image" : "null"), 1);
}

NC_API int NcSetAudioRendererVolume_Player(void*, uint64_t percent)
{
    return answer("NcSetAudioRendererVolume_Player", QStringList() << num(percent), 1);
}

// A duration of 0 is the default, so code that divides by it or scales a position to it needs a
// scripted length.
NC_API uint64_t NcGetDuration_Player(void*)
{
    return uint64_t(answer("NcGetDuration_Player", none(), 0));
}

NC_API uint64_t NcGetPlayTime_Player(void*)
{
    return uint64_t(answer("NcGetPlayTime_Player", none(), 0));
}

// Unlike the picture capture, this answers 0 by default, hence null: there is no wave data until
// the test scripts a value other than 0.
NC_API unsigned char* NcGetAudioWaveData_Player(void*, unsigned channels)
{
    return answer("NcGetAudioWaveData_Player", QStringList() << num(channels), 0) ? s_wave : nullptr;
}

// The data pointer is neither read nor recorded. The default is the real size of s_wave, so a
// caller that reads that many bytes stays inside the buffer; a larger scripted size would lead it
// past the end.
NC_API unsigned NcGetAudioWaveDataSize_Player(void*, const unsigned char*)
{
    return unsigned(answer("NcGetAudioWaveDataSize_Player", none(), int(sizeof(s_wave))));
}

NC_API int NcFreeAudioWaveData_Player(void*, unsigned char* data)
{
    return answer("NcFreeAudioWaveData_Player", QStringList() << QString(data ? "data" : "null"), 1);
}

// ---- Edits of the processed picture and its sound ----
// Setters answer 1 (taken) unless scripted; the measured boxes answer the scripted whole number.

NC_API int NcBeginSettings_Player(void*)
{
    // The setters called between begin and end are recorded one by one and not held back. A
    // missing end or a nested begin is not refused, only visible in the order of the records.
    return answer("NcBeginSettings_Player", none(), 1);
}

NC_API int NcEndSettings_Player(void*)
{
    return answer("NcEndSettings_Player", none(), 1);
}

// No angle is refused: 90, 45 and 450 are all recorded and answered with 1.
NC_API int NcSetVideoRotate_Player(void*, unsigned degrees)
{
    return answer("NcSetVideoRotate_Player", QStringList() << num(degrees), 1);
}

NC_API int NcSetVideoMirror_Player(void*, unsigned mirror)
{
    return answer("NcSetVideoMirror_Player", QStringList() << num(mirror), 1);
}

// The colour is recorded as a decimal number, so 0xFF0000 appears as 16711680.
NC_API int NcSetVideoPadAndColor_Player(void*, unsigned pad, unsigned color)
{
    return answer("NcSetVideoPadAndColor_Player", QStringList() << num(pad) << num(color), 1);
}

// The order is x, y, width, height. The rectangle is not held against the picture's size, so one
// that reaches outside it is taken as well.
NC_API int NcSetVideoCrop_Player(void*, double x, double y, double width, double height)
{
    return answer("NcSetVideoCrop_Player", QStringList() << num(x) << num(y) << num(width) << num(height), 1);
}

// Leaves the ratio getters alone: they go on answering 4 and 3 unless they are scripted.
NC_API int NcSetVideoAspectRatio_Player(void*, unsigned x, unsigned y)
{
    return answer("NcSetVideoAspectRatio_Player", QStringList() << num(x) << num(y), 1);
}

// The parameter is unsigned, so a caller's -1 arrives and is recorded as 4294967295.
NC_API int NcSetVideoSaturation_Player(void*, unsigned percent)
{
    return answer("NcSetVideoSaturation_Player", QStringList() << num(percent), 1);
}

NC_API int NcSetVideoContrast_Player(void*, unsigned percent)
{
    return answer("NcSetVideoContrast_Player", QStringList() << num(percent), 1);
}

NC_API int NcSetVideoHue_Player(void*, unsigned hue)
{
    return answer("NcSetVideoHue_Player", QStringList() << num(hue), 1);
}

NC_API int NcSetVideoYOffset_Player(void*, unsigned brightness)
{
    return answer("NcSetVideoYOffset_Player", QStringList() << num(brightness), 1);
}

NC_API int NcSetVideoWatermarkMaxCount_Player(void*, unsigned count)
{
    return answer("NcSetVideoWatermarkMaxCount_Player", QStringList() << num(count), 1);
}

// The index is neither checked against the maximum count nor remembered. Later watermark calls are
// recorded without it, so which index was set before them shows only from the order of the
// records.
NC_API int NcSetWatermarkIndex_Player(void*, unsigned index)
{
    return answer("NcSetWatermarkIndex_Player", QStringList() << num(index), 1);
}

NC_API int NcSetWatermarkBorderAlpha_Player(void*, unsigned alpha)
{
    return answer("NcSetWatermarkBorderAlpha_Player", QStringList() << num(alpha), 1);
}

// The image is not loaded. A missing file therefore answers 1 too, and a failed load has to be
// scripted.
NC_API int NcSetWatermarkImageFile_Player(void*, const char* path)
{
    return answer("NcSetWatermarkImageFile_Player", QStringList() << str(path), 1);
}

NC_API int NcSetWatermarkImageMaskFile_Player(void*, const char* path)
{
    return answer("NcSetWatermarkImageMaskFile_Player", QStringList() << str(path), 1);
}

NC_API int NcSetWatermarkImageMirror_Player(void*, unsigned mirror)
{
    return answer("NcSetWatermarkImageMirror_Player", QStringList() << num(mirror), 1);
}

// Start comes before end in the record. An end that lies before the start is taken without
// complaint.
NC_API int NcSetWatermarkImageShowTime_Player(void*, uint64_t start, uint64_t end)
{
    return answer("NcSetWatermarkImageShowTime_Player", QStringList() << num(start) << num(end), 1);
}

NC_API int NcSetWatermarkImageSplitTime_Player(void*, uint64_t start, uint64_t end)
{
    return answer("NcSetWatermarkImageSplitTime_Player", QStringList() << num(start) << num(end), 1);
}

NC_API int NcSetWatermarkImageMixMode_Player(void*, unsigned mode)
{
    return answer("NcSetWatermarkImageMixMode_Player", QStringList() << num(mode), 1);
}

NC_API int NcSetWatermarkImagePosition_Player(void*, double x, double y)
{
    return answer("NcSetWatermarkImagePosition_Player", QStringList() << num(x) << num(y), 1);
}

NC_API int NcSetWatermarkImageSize_Player(void*, double width, double height)
{
    return answer("NcSetWatermarkImageSize_Player", QStringList() << num(width) << num(height), 1);
}

// Signed, unlike the video's rotation: -45 is recorded as "-45".
NC_API int NcSetWatermarkImageAngle_Player(void*, int degrees)
{
    return answer("NcSetWatermarkImageAngle_Player", QStringList() << num(degrees), 1);
}

NC_API int NcSetWatermarkImageAlpha_Player(void*, unsigned alpha)
{
    return answer("NcSetWatermarkImageAlpha_Player", QStringList() << num(alpha), 1);
}

NC_API int NcSetWatermarkImageScale_Player(void*, unsigned x, unsigned y)
{
    return answer("NcSetWatermarkImageScale_Player", QStringList() << num(x) << num(y), 1);
}

NC_API int NcSetWatermarkImageLoop_Player(void*, unsigned loop)
{
    return answer("NcSetWatermarkImageLoop_Player", QStringList() << num(loop), 1);
}

// The same four values in the same order as NcSetVideoCrop_Player, set apart by the name alone.
NC_API int NcSetWatermarkImageCrop_Player(void*, double x, double y, double width, double height)
{
    return answer(
        "NcSetWatermarkImageCrop_Player", QStringList() << num(x) << num(y) << num(width) << num(height), 1);
}

// The flag is a signed int here and unsigned in NcEnableWatermarkTextBorder_Player; for 0 and 1
// the records look alike.
NC_API int NcEnableWatermarkImageBorder_Player(void*, int enable)
{
    return answer("NcEnableWatermarkImageBorder_Player", QStringList() << num(enable), 1);
}

// The bytes are read as UTF-8, so text in any script can be compared with a QString in the test.
// Empty text is recorded as empty and only a null pointer as "null".
NC_API int NcSetWatermarkText_Player(void*, const char* text)
{
    return answer("NcSetWatermarkText_Player", QStringList() << str(text), 1);
}

NC_API int NcSetWatermarkTextShowTime_Player(void*, uint64_t start, uint64_t end)
{
    return answer("NcSetWatermarkTextShowTime_Player", QStringList() << num(start) << num(end), 1);
}

NC_API int NcSetWatermarkTextLayerTopmost_Player(void*, unsigned topmost)
{
    return answer("NcSetWatermarkTextLayerTopmost_Player", QStringList() << num(topmost), 1);
}

NC_API int NcSetWatermarkTextScale_Player(void*, unsigned x, unsigned y)
{
    return answer("NcSetWatermarkTextScale_Player", QStringList() << num(x) << num(y), 1);
}

// The family name is not looked up, so the result does not depend on the fonts installed where the
// test runs.
NC_API int NcSetWatermarkTextFont_Player(void*, const char* family)
{
    return answer("NcSetWatermarkTextFont_Player", QStringList() << str(family), 1);
}

NC_API int NcSetWatermarkTextSize_Player(void*, unsigned size)
{
    return answer("NcSetWatermarkTextSize_Player", QStringList() << num(size), 1);
}

NC_API int NcSetWatermarkTextBold_Player(void*, unsigned bold)
{
    return answer("NcSetWatermarkTextBold_Player", QStringList() << num(bold), 1);
}

NC_API int NcSetWatermarkTextItalic_Player(void*, unsigned italic)
{
    return answer("NcSetWatermarkTextItalic_Player", QStringList() << num(italic), 1);
}

NC_API int NcSetWatermarkTextUnderline_Player(void*, unsigned underline)
{
    return answer("NcSetWatermarkTextUnderline_Player", QStringList() << num(underline), 1);
}

NC_API int NcSetWatermarkTextStrikeout_Player(void*, unsigned strikeout)
{
    return answer("NcSetWatermarkTextStrikeout_Player", QStringList() << num(strikeout), 1);
}

// An unsigned decimal even when the top bit is set: 0x80FFFFFF is recorded as 2164260863, not as a
// negative number.
NC_API int NcSetWatermarkTextColor_Player(void*, unsigned color)
{
    return answer("NcSetWatermarkTextColor_Player", QStringList() << num(color), 1);
}

NC_API int NcSetWatermarkTextShadowColor_Player(void*, unsigned color)
{
    return answer("NcSetWatermarkTextShadowColor_Player", QStringList() << num(color), 1);
}

NC_API int NcSetWatermarkTextOutlineColor_Player(void*, unsigned color)
{
    return answer("NcSetWatermarkTextOutlineColor_Player", QStringList() << num(color), 1);
}

NC_API int NcSetWatermarkTextShadowOffset_Player(void*, double offset)
{
    return answer("NcSetWatermarkTextShadowOffset_Player", QStringList() << num(offset), 1);
}

NC_API int NcSetWatermarkTextOutlineSize_Player(void*, double size)
{
    return answer("NcSetWatermarkTextOutlineSize_Player", QStringList() << num(size), 1);
}

NC_API int NcSetWatermarkTextAngle_Player(void*, int degrees)
{
    return answer("NcSetWatermarkTextAngle_Player", QStringList() << num(degrees), 1);
}

NC_API int NcEnableWatermarkTextBorder_Player(void*, unsigned enable)
{
    return answer("NcEnableWatermarkTextBorder_Player", QStringList() << num(enable), 1);
}

NC_API int NcSetWatermarkTextAlpha_Player(void*, unsigned alpha)
{
    return answer("NcSetWatermarkTextAlpha_Player", QStringList() << num(alpha), 1);
}

// Does not feed NcGetWatermarkTextPosX_Player or NcGetWatermarkTextPosY_Player, which keep their
// own answers.
NC_API int NcSetWatermarkTextPosition_Player(void*, double x, double y)
{
    return answer("NcSetWatermarkTextPosition_Player", QStringList() << num(x) << num(y), 1);
}

NC_API int NcSetWatermarkTextSpacingH_Player(void*, double spacing)
{
    return answer("NcSetWatermarkTextSpacingH_Player", QStringList() << num(spacing), 1);
}

NC_API int NcSetWatermarkTextSpacingV_Player(void*, double spacing)
{
    return answer("NcSetWatermarkTextSpacingV_Player", QStringList() << num(spacing), 1);
}

// Not measured from the text, font or size set before: the width is 0 until scripted. As the
// script holds an int, a width such as 12.5 cannot be given.
NC_API double NcGetWatermarkTextWidth_Player(void*)
{
    return double(answer("NcGetWatermarkTextWidth_Player", none(), 0));
}

NC_API double NcGetWatermarkTextHeight_Player(void*)
{
    return double(answer("NcGetWatermarkTextHeight_Player", none(), 0));
}

// A negative scripted position comes through unchanged, -5 as -5.0, since the result is a double
// and not an unsigned time.
NC_API double NcGetWatermarkTextPosX_Player(void*)
{
    return double(answer("NcGetWatermarkTextPosX_Player", none(), 0));
}

NC_API double NcGetWatermarkTextPosY_Player(void*)
{
    return double(answer("NcGetWatermarkTextPosY_Player", none(), 0));
}

// The image's box is scripted under its own names, so it can differ from the text's box in the
// same test.
NC_API double NcGetWatermarkImageWidth_Player(void*)
{
    return double(answer("NcGetWatermarkImageWidth_Player", none(), 0));
}

NC_API double NcGetWatermarkImageHeight_Player(void*)
{
    return double(answer("NcGetWatermarkImageHeight_Player", none(), 0));
}

NC_API double NcGetWatermarkImagePosX_Player(void*)
{
    return double(answer("NcGetWatermarkImagePosX_Player", none(), 0));
}

NC_API double NcGetWatermarkImagePosY_Player(void*)
{
    return double(answer("NcGetWatermarkImagePosY_Player", none(), 0));
}

// The info object has an index call of the same stem; the ending, _Player or _Info, tells in the
// record which object was set.
NC_API int NcSetProgrIndex_Player(void*, unsigned index)
{
    return answer("NcSetProgrIndex_Player", QStringList() << num(index), 1);
}

NC_API int NcSetAudioIndex_Player(void*, unsigned index)
{
    return answer("NcSetAudioIndex_Player", QStringList() << num(index), 1);
}

NC_API int NcSetSubtlIndex_Player(void*, unsigned index)
{
    return answer("NcSetSubtlIndex_Player", QStringList() << num(index), 1);
}

// The file is not read, so one that is missing or malformed is taken like a good one unless a
// failure is scripted.
NC_API int NcSetSubtlFile_Player(void*, const char* path)
{
    return answer("NcSetSubtlFile_Player", QStringList() << str(path), 1);
}

NC_API int NcEnableClosedCaption_Player(void*, unsigned enable)
{
    return answer("NcEnableClosedCaption_Player", QStringList() << num(enable), 1);
}

NC_API int NcSetSubtlAlpha_Player(void*, unsigned alpha)
{
    return answer("NcSetSubtlAlpha_Player", QStringList() << num(alpha), 1);
}

NC_API int NcSetSubtlScale_Player(void*, unsigned x, unsigned y)
{
    return answer("NcSetSubtlScale_Player", QStringList() << num(x) << num(y), 1);
}

// The delay is signed and 64 bits wide: -500 is recorded as "-500", where the unsigned time
// parameters could not hold it.
NC_API int NcSetSubtlDelay_Player(void*, int64_t delay)
{
    return answer("NcSetSubtlDelay_Player", QStringList() << num(delay), 1);
}

NC_API int NcSetSubtlTextFont_Player(void*, const char* family)
{
    return answer("NcSetSubtlTextFont_Player", QStringList() << str(family), 1);
}

NC_API int NcSetSubtlTextSize_Player(void*, unsigned size)
{
    return answer("NcSetSubtlTextSize_Player", QStringList() << num(size), 1);
}

NC_API int NcSetSubtlTextBold_Player(void*, unsigned bold)
{
    return answer("NcSetSubtlTextBold_Player", QStringList() << num(bold), 1);
}

NC_API int NcSetSubtlTextItalic_Player(void*, unsigned italic)
{
    return answer("NcSetSubtlTextItalic_Player", QStringList() << num(italic), 1);
}

NC_API int NcSetSubtlTextUnderline_Player(void*, unsigned underline)
{
    return answer("NcSetSubtlTextUnderline_Player", QStringList() << num(underline), 1);
}

NC_API int NcSetSubtlTextStrikeout_Player(void*, unsigned strikeout)
{
    return answer("NcSetSubtlTextStrikeout_Player", QStringList() << num(strikeout), 1);
}

NC_API int NcSetSubtlTextColor_Player(void*, unsigned color)
{
    return answer("NcSetSubtlTextColor_Player", QStringList() << num(color), 1);
}

NC_API int NcSetSubtlTextShadowColor_Player(void*, unsigned color)
{
    return answer("NcSetSubtlTextShadowColor_Player", QStringList() << num(color), 1);
}

NC_API int NcSetSubtlTextOutlineColor_Player(void*, unsigned color)
{
    return answer("NcSetSubtlTextOutlineColor_Player", QStringList() << num(color), 1);
}

NC_API int NcSetSubtlTextShadowOffset_Player(void*, double offset)
{
    return answer("NcSetSubtlTextShadowOffset_Player", QStringList() << num(offset), 1);
}

NC_API int NcSetSubtlTextOutlineSize_Player(void*, double size)
{
    return answer("NcSetSubtlTextOutlineSize_Player", QStringList() << num(size), 1);
}

// The number is recorded as passed, with no check that it names a known alignment.
NC_API int NcSetSubtlTextAlign_Player(void*, unsigned align)
{
    return answer("NcSetSubtlTextAlign_Player", QStringList() << num(align), 1);
}

NC_API int NcSetSubtlTextSpacingH_Player(void*, double spacing)
{
    return answer("NcSetSubtlTextSpacingH_Player", QStringList() << num(spacing), 1);
}

NC_API int NcSetSubtlTextSpacingV_Player(void*, double spacing)
{
    return answer("NcSetSubtlTextSpacingV_Player", QStringList() << num(spacing), 1);
}

NC_API int NcSetSubtlTextMarginH_Player(void*, double margin)
{
    return answer("NcSetSubtlTextMarginH_Player", QStringList() << num(margin), 1);
}

NC_API int NcSetSubtlTextMarginV_Player(void*, double margin)
{
    return answer("NcSetSubtlTextMarginV_Player", QStringList() << num(margin), 1);
}

// One count serves both arrays, so each must hold at least that many values. Frequencies 60 and
// 170 with gains 1.5 and -2 are recorded as "{60 170}", "{1.5 -2}" and "2". The values are copied
// into text during the call, so the caller may drop the arrays afterwards.
NC_API int NcSetAudioEqualize_Player(void*, const double* frequencies, const double* gains, unsigned count)
{
    return answer("NcSetAudioEqualize_Player",
        QStringList() << array(frequencies, count) << array(gains, count) << num(count), 1);
}

NC_API int NcSetAudioRate_Player(void*, uint64_t percent)
{
    return answer("NcSetAudioRate_Player", QStringList() << num(percent), 1);
}

NC_API int NcSetAudioBackgroundIndex_Player(void*, unsigned index)
{
    return answer("NcSetAudioBackgroundIndex_Player", QStringList() << num(index), 1);
}

// A null path is taken and recorded as "null", so a test can see a call that passes no file.
NC_API int NcSetAudioBackgroundFile_Player(void*, const char* path)
{
    return answer("NcSetAudioBackgroundFile_Player", QStringList() << str(path), 1);
}

NC_API int NcSetAudioBackgroundLoop_Player(void*, unsigned loop)
{
    return answer("NcSetAudioBackgroundLoop_Player", QStringList() << num(loop), 1);
}

NC_API int NcSetAudioBackgroundMixMode_Player(void*, unsigned mode)
{
    return answer("NcSetAudioBackgroundMixMode_Player", QStringList() << num(mode), 1);
}

// Volume and weight are both plain percentages with no upper bound here, and only the call's name
// tells them apart.
NC_API int NcSetAudioBackgroundVolume_Player(void*, unsigned percent)
{
    return answer("NcSetAudioBackgroundVolume_Player", QStringList() << num(percent), 1);
}

NC_API int NcSetAudioBackgroundWeight_Player(void*, unsigned percent)
{
    return answer("NcSetAudioBackgroundWeight_Player", QStringList() << num(percent), 1);
}

NC_API int NcSetAudioBackgroundShowTime_Player(void*, uint64_t start, uint64_t end)
{
    return answer("NcSetAudioBackgroundShowTime_Player", QStringList() << num(start) << num(end), 1);
}

NC_API int NcSetAudioBackgroundSplitTime_Player(void*, uint64_t start, uint64_t end)
{
    return answer("NcSetAudioBackgroundSplitTime_Player", QStringList() << num(start) << num(end), 1);
}

// ---- Info ----

NC_API void* NcCreate_Info(int flags)
{
    // Scripted under its own name, so a test can let the player be created and the info object
    // fail, or the other way round.
    NcRecorder::record("NcCreate_Info", QStringList() << num(flags));
    return handle("NcCreate_Info");
}

NC_API int NcOpen_Info(void*, const char* path)
{
    return answer("NcOpen_Info", QStringList() << str(path), 1);
}

// Records whether a player was given, not which one. A null player still answers 1 by default,
// unlike in NcReference_Player, so a test for that case has to look at the record.
NC_API int NcOpenWithPlayer_Info(void*, void* player)
{
    return answer("NcOpenWithPlayer_Info", QStringList() << QString(player ? "player" : "null"), 1);
}

// The info object's counterpart of NC_PLAYER_CALL, needed because the _Info ending is part of the
// pasted name.
#define NC_INFO_CALL(Name, fallback)                                                                         \
    NC_API int Nc##Name##_Info(void*)                                                                        \
    {                                                                                                        \
        return answer("Nc" #Name "_Info", none(), fallback);                                                 \
    }
// The size and ratio defaults are those of the player calls, so both objects describe the same 64
// x 48 picture unless a test makes them differ.
NC_INFO_CALL(Close, 1)
NC_INFO_CALL(Release, 1)
NC_INFO_CALL(HasVideo, 1)
NC_INFO_CALL(CanSeek, 1)
NC_INFO_CALL(GetVideoWidth, 64)
NC_INFO_CALL(GetVideoHeight, 48)
NC_INFO_CALL(GetVideoAspectRatioX, 4)
NC_INFO_CALL(GetVideoAspectRatioY, 3)
#undef NC_INFO_CALL

NC_API int NcOpenDVD_Info(void*, const char* path)
{
    return answer("NcOpenDVD_Info", QStringList() << str(path), 1);
}

// Answers 0 by default, yet NcSetSubtlIndex_Info still takes any index: the count limits nothing
// here.
NC_API int NcGetSubtlCount_Info(void*)
{
    return answer("NcGetSubtlCount_Info", none(), 0);
}

// For calls that take the handle and one unsigned number.
#define NC_INFO_INDEX_CALL(Name)                                                                             \
    NC_API int Nc##Name##_Info(void*, unsigned index)                                                        \
    {                                                                                                        \
        return answer("Nc" #Name "_Info", QStringList() << num(index), 1);                                   \
    }
// EnableClosedCaption goes through the same macro: its value is recorded the same way, though the
// macro calls the parameter an index.
NC_INFO_INDEX_CALL(SetProgrIndex)
NC_INFO_INDEX_CALL(SetAudioIndex)
NC_INFO_INDEX_CALL(SetSubtlIndex)
NC_INFO_INDEX_CALL(EnableClosedCaption)
#undef NC_INFO_INDEX_CALL

NC_API unsigned char* NcGetVideoImage_Info(
    void*, uint64_t time, unsigned kind, unsigned width, unsigned height, unsigned reserved)
{
    // Hands out the same s_image as the player's capture, so pictures taken from both objects
    // share one address and cannot be told apart by pointer.
    const QStringList arguments = QStringList()
        << num(time) << num(kind) << num(width) << num(height) << num(reserved);
    return answer("NcGetVideoImage_Info", arguments, 1) ? s_image : nullptr;
}

// Takes no handle, and the picture pointer is not recorded either. The default is the 64 bytes of
// s_image, whatever size was asked of NcGetVideoImage_Info.
NC_API unsigned NcGetVideoImageSize_Info(const unsigned char*)
{
    return unsigned(answer("NcGetVideoImageSize_Info", none(), int(sizeof(s_image))));
}

NC_API int NcFreeVideoImage_Info(void*, unsigned char* image)
{
    return answer("NcFreeVideoImage_Info", QStringList() << QString(image ? "image" : "null"), 1);
}

// ---- Frame ----

NC_API void* NcReference_Frame(void* frame)
{
    // As with the player, a null frame is recorded and answered with null before any script is
    // asked, and a real one gives a new handle.
    NcRecorder::record("NcReference_Frame", QStringList() << QString(frame ? "frame" : "null"));
    return frame ? handle("NcReference_Frame") : nullptr;
}

// No count of references is kept. Whether each frame was let go shows from comparing the number of
// these records with those of NcReference_Frame.
NC_API int NcRelease_Frame(void*)
{
    return answer("NcRelease_Frame", none(), 1);
}

NC_API int NcGetVideoFormat_Frame(void*)
{
    return answer("NcGetVideoFormat_Frame", none(), 0);
}

// With the default height of 48 the picture stays within the 64 x 64 that s_pixels is sized for. A
// test that scripts a larger one must not let its pixels be read.
NC_API int NcGetVideoWidth_Frame(void*)
{
    return answer("NcGetVideoWidth_Frame", none(), 64);
}

NC_API int NcGetVideoHeight_Frame(void*)
{
    return answer("NcGetVideoHeight_Frame", none(), 48);
}

// The defaults suit one byte per pixel in plane 0, 64 x 48 = 3072 bytes, and half that width in
// the other planes. A layout with four bytes per pixel needs a scripted stride of 64 x 4 = 256;
// its 64 rows then fill the 16384 bytes of s_pixels exactly.
NC_API int NcGetVideoStride_Frame(void*, unsigned plane)
{
    return answer("NcGetVideoStride_Frame", QStringList() << num(plane), plane == 0 ? 64 : 32);
}

// Every plane gets the same address, so planes overlap and a write through one shows in the
// others. The buffer is not cleared between calls or tests. A scripted 0 gives null, as for a
// plane that is not there.
NC_API unsigned char* NcGetVideoData_Frame(void*, unsigned plane)
{
    return answer("NcGetVideoData_Frame", QStringList() << num(plane), 1) ? s_pixels : nullptr;
}

} // extern "C"
