/*
 * Drives one library player handle: it opens a source, plays, seeks, and sets picture, watermark,
 * subtitle and sound options. The handle is created, referenced or borrowed; m_borrowed tells
 * Release_Player whether to shut it down or just forget it, and m_open remembers whether a source
 * is taken as open. Nearly all other methods keep no state and pass their arguments straight
 * through call, which turns the library's answer into a bool, or ask, which returns a value or a
 * stand-by answer when there is no handle. Create, reference or borrow a handle first, then open a
 * source on a created one.
 */
#include "YWPlayerClass.h"

#include "NorvaCodec.h"

#include <type_traits>

// FrameCallback must be the very same type as the library's callback. A changed parameter list
// stops the build here, where a cast would let the library call a function with the wrong
// arguments.
static_assert(std::is_same<YWPlayerClass::FrameCallback, NcVideoFrameCallback>::value,
    "frame callbacks reach the library unchanged");

// Calls a library function with the handle in front. The && stops at a null handle, so the
// function is not reached and the answer is false; otherwise any non-zero answer, 1 or -1 alike,
// becomes true. A false therefore means either no handle or a refusal by the library. Arguments
// pass by value, and a pointer is handed on without copying what it points to.
template <typename Function, typename... Args> bool YWPlayerClass::call(Function function, Args... args) const
{
    return m_handle && function(m_handle, args...) != 0;
}

// Like call, but for functions that answer a value. The type of none fixes Result, and the
// library's answer is converted to it, so callers write 0u, 0.0 or a typed null pointer. A bare
// nullptr would make Result std::nullptr_t, to which the library's pointer cannot be converted.
template <typename Result, typename Function, typename... Args>
Result YWPlayerClass::ask(Result none, Function function, Args... args) const
{
    return m_handle ? Result(function(m_handle, args...)) : none;
}

namespace {

// Puts two ints into one 64-bit value, low in bits 0 to 31 and high in bits 32 to 63. A reader
// gets them back by truncating to 32 bits and by shifting right by 32.
uint64_t pack(int low, int high)
{
    // The casts to uint32_t keep a negative low from spreading its sign into the upper half: low
    // -1 and high 0 give 0x00000000FFFFFFFF. Widening high to 64 bits has to come before the
    // shift, because shifting a 32-bit value by 32 is undefined.
    return uint64_t(uint32_t(low)) | (uint64_t(uint32_t(high)) << 32);
}

} // namespace

YWPlayerClass::YWPlayerClass(QObject* parent)
    : QObject(parent)
{
}

YWPlayerClass::~YWPlayerClass()
{
    Release_Player();
}

// ---- Handle and open ----

void YWPlayerClass::Release_Player()
{
    // A borrowed handle is forgotten first, so that the block below sees null and leaves the
    // owner's player running. Clearing the flag lets the next handle count as owned.
    if (m_borrowed) {
        m_handle = nullptr;
        m_borrowed = false;
    }
    if (m_handle) {
        // Playback is stopped and the source closed while the handle is still valid; the release
        // comes last because the handle may not be used after it.
        NcStop_Player(m_handle);
        NcClose_Player(m_handle);
        NcRelease_Player(m_handle);
        m_handle = nullptr;
    }
    // The flag describes the handle held; a new one starts unopened.
    m_open = false;
}

// Gives the handle up like Release_Player, but closes it without the separate NcStop_Player call.
void YWPlayerClass::CloseAndRelease_Player()
{
    if (m_handle) {
        NcClose_Player(m_handle);
        NcRelease_Player(m_handle);
        m_handle = nullptr;
    }
    // Cleared even when there was no handle, so that IsOpenPlayerSuccess answers false afterwards
    // in either case.
    m_open = false;
}

void YWPlayerClass::Create_Player(bool flag)
{
    // Gives up the former handle and resets m_open, so the new player counts as unopened until
    // OpenEx_Player or OpenDVD_ExPlayer succeeds.
    Release_Player();
    // A null answer is stored as it is. IsCreatePlayer then answers false and the other calls do
    // nothing, so callers test it after creating.
    m_handle = NcCreate_Player(flag ? -1 : -3);
}

// Takes a reference of its own to a player held elsewhere. m_borrowed stays false, so
// Release_Player later stops, closes and releases this handle just as it does a created one.
bool YWPlayerClass::Reference_Player(void* other)
{
    Release_Player();
    // The former handle is already gone here, so other must not depend on this object to stay
    // alive.
    m_handle = NcReference_Player(other);
    // The source is taken to be open already in the referenced player; the library is not asked.
    m_open = m_handle != nullptr;
    return m_open;
}

// Uses a player without owning it: the owner must keep it alive and open until Release_Player or
// the next handle replaces it here.
void YWPlayerClass::Borrow_Player(void* handle)
{
    Release_Player();
    m_handle = handle;
    // Null borrows nothing: both flags end up false and the object is empty.
    m_borrowed = handle != nullptr;
    m_open = m_borrowed;
}

// Opens a source on the handle held, replacing the remembered result of the former open. The four
// numbers go to the library unchanged.
bool YWPlayerClass::OpenEx_Player(const char* path, unsigned a, unsigned b, unsigned c, unsigned d)
{
    if (!m_handle)
        return false;
    // A failed open sets this to false but keeps the handle, so another path can be tried without
    // Create_Player.
    m_open = NcOpenEx_Player(m_handle, path, a, b, c, d) != 0;
    return m_open;
}

// The disc counterpart of OpenEx_Player. It records its result in the same m_open, so
// IsOpenPlayerSuccess does not tell which of the two was used.
bool YWPlayerClass::OpenDVD_ExPlayer(const char* path, unsigned a, unsigned b, unsigned c, unsigned d)
{
    if (!m_handle)
        return false;
    m_open = NcOpenDVD_ExPlayer(m_handle, path, a, b, c, d) != 0;
    return m_open;
}

bool YWPlayerClass::IsCreatePlayer() const
{
    return m_handle != nullptr;
}

// Answers the remembered result of the last open, reference or borrow without asking the library.
bool YWPlayerClass::IsOpenPlayerSuccess() const
{
    return m_open;
}

// Ownership stays here, so the pointer is good only until this object releases the handle. It is
// the kind of handle that Reference_Player, Borrow_Player and YWInfoClass::OpenWithPlayer_Info
// take.
void* YWPlayerClass::getPlayer() const
{
    return m_handle;
}

// ---- Queries ----

uint64_t YWPlayerClass::GetDuration_Player() const
{
    // 0 stands for no handle as well, so test it before dividing a play time by it.
    return ask(uint64_t(0), NcGetDuration_Player);
}

uint64_t YWPlayerClass::GetPlayTime_Player() const
{
    return ask(uint64_t(0), NcGetPlayTime_Player);
}

uint64_t YWPlayerClass::GetVideoTime_Player() const
{
    return ask(uint64_t(0), NcGetVideoTime_Player);
}

// The terms are asked one after the other, width (x) first: arguments of one call have no order.
uint64_t YWPlayerClass::GetVideoSize_Player() const
{
    // Tested by hand because two library calls follow. The 0 returned reads as a width and height
    // of 0.
    if (!m_handle)
        return 0;
    // Width ends up in the low half and height in the high half: 1920 x 1080 gives
    // 0x0000043800000780.
    const int width = NcGetVideoWidth_Player(m_handle);
    return pack(width, NcGetVideoHeight_Player(m_handle));
}

// Packed like GetVideoSize_Player, x low and y high: 16:9 gives 0x0000000900000010. Without a
// handle both halves are 0, so test y before dividing by it.
uint64_t YWPlayerClass::GetVideoAspectRatio_Player() const
{
    if (!m_handle)
        return 0;
    const int x = NcGetVideoAspectRatioX_Player(m_handle);
    return pack(x, NcGetVideoAspectRatioY_Player(m_handle));
}

// True when at least one of the two is present, so a source with sound alone also passes. Video is
// asked for only when there is no audio.
bool YWPlayerClass::HasVideoAndAudio_Player() const
{
    return call(NcHasAudio_Player) || call(NcHasVideo_Player);
}

// False is also the answer without a handle, so it does not prove that sound output was opened.
bool YWPlayerClass::IsAudioRendererOpenFailed_Player() const
{
    return call(NcIsAudioRendererOpenFailed_Player);
}

// The picture is given back through FreeVideoImage_Player; null means no handle or no picture.
unsigned char* YWPlayerClass::CaptureVideoImage_Player(unsigned width, unsigned height, unsigned reserved)
{
    return ask(static_cast<unsigned char*>(nullptr), NcCaptureVideoImage_Player, width, height, reserved);
}

// The byte block comes without a length: GetAudioWaveDataSize_Player tells it from the pointer,
// and FreeAudioWaveData_Player takes the block back.
unsigned char* YWPlayerClass::GetAudioWaveData_Player(unsigned channels)
{
    return ask(static_cast<unsigned char*>(nullptr), NcGetAudioWaveData_Player, channels);
}

unsigned char* YWPlayerClass::GetAudioOutputData_Player(unsigned channels)
{
    return ask(static_cast<unsigned char*>(nullptr), NcGetAudioOutputData_Player, channels);
}

unsigned YWPlayerClass::GetAudioWaveDataSize_Player(const unsigned char* data) const
{
    return ask(0u, NcGetAudioWaveDataSize_Player, data);
}

// No watermark getter takes an index. The one to measure is chosen beforehand with
// SetWatermarkIndex_Player, the only method here that passes a watermark index.
double YWPlayerClass::GetWatermarkTextWidth_Player() const
{
    return ask(0.0, NcGetWatermarkTextWidth_Player);
}

double YWPlayerClass::GetWatermarkTextHeight_Player() const
{
    return ask(0.0, NcGetWatermarkTextHeight_Player);
}

double YWPlayerClass::GetWatermarkTextPosX_Player() const
{
    return ask(0.0, NcGetWatermarkTextPosX_Player);
}

double YWPlayerClass::GetWatermarkTextPosY_Player() const
{
    return ask(0.0, NcGetWatermarkTextPosY_Player);
}

double YWPlayerClass::GetWatermarkImageWidth_Player() const
{
    return ask(0.0, NcGetWatermarkImageWidth_Player);
}

double YWPlayerClass::GetWatermarkImageHeight_Player() const
{
    return ask(0.0, NcGetWatermarkImageHeight_Player);
}

double YWPlayerClass::GetWatermarkImagePosX_Player() const
{
    return ask(0.0, NcGetWatermarkImagePosX_Player);
}

double YWPlayerClass::GetWatermarkImagePosY_Player() const
{
    return ask(0.0, NcGetWatermarkImagePosY_Player);
}

// ---- Forwarders ----

bool YWPlayerClass::Play_Player()
{
    // As with the forwarders below, false means either that no handle is held or that the library
    // refused.
    return call(NcPlay_Player);
}

bool YWPlayerClass::Pause_Player()
{
    return call(NcPause_Player);
}

bool YWPlayerClass::Stop_Player()
{
    // Only stops playback: the handle stays held, unlike after Release_Player.
    return call(NcStop_Player);
}

bool YWPlayerClass::Close_Player()
{
    return call(NcClose_Player);
}

bool YWPlayerClass::Seek_Player(unsigned long long time)
{
    return call(NcSeek_Player, time);
}

// Nothing here remembers that an asynchronous seek has begun, so the caller has to match it with
// EndAsyncSeek_Player.
bool YWPlayerClass::BeginAsyncSeek_Player(unsigned long long window)
{
    return call(NcBeginAsyncSeek_Player, window);
}

bool YWPlayerClass::EndAsyncSeek_Player()
{
    return call(NcEndAsyncSeek_Player);
}

bool YWPlayerClass::CancelSeek_Player()
{
    return call(NcCancelSeek_Player);
}

// direction is signed, and its sign and size reach the library as given.
bool YWPlayerClass::FrameStep_Player(int direction)
{
    return call(NcFrameStep_Player, direction);
}

bool YWPlayerClass::KeyFrameStep_Player(int direction)
{
    return call(NcKeyFrameStep_Player, direction);
}

bool YWPlayerClass::ChangeSpeed_Player(int percent)
{
    return call(NcChangeSpeed_Player, percent);
}

bool YWPlayerClass::SetTimeInterval_Player(unsigned long long interval)
{
    return call(NcSetTimeInterval_Player, interval);
}

// Without a handle this answers false, so code waiting for the end of playback needs a handle to
// begin with.
bool YWPlayerClass::IsCompleted_Player() const
{
    return call(NcIsCompleted_Player);
}

bool YWPlayerClass::IsPause_Player() const
{
    return call(NcIsPause_Player);
}

bool YWPlayerClass::HasVideo_Player() const
{
    return call(NcHasVideo_Player);
}

bool YWPlayerClass::HasAudio_Player() const
{
    return call(NcHasAudio_Player);
}

// The library calls back on its own playback thread and lends each frame only for the length of
// the call. Whatever user points to has to live as long as the callback stays registered.
bool YWPlayerClass::SetVideoFrameHandle_Player(FrameCallback callback, void* user)
{
    return call(NcSetVideoFrameHandle_Player, callback, user);
}

bool YWPlayerClass::SetOriginalVideoFrameHandle_Player(FrameCallback callback, void* user)
{
    return call(NcSetOriginalVideoFrameHandle_Player, callback, user);
}

bool YWPlayerClass::ShowVideoFrame_Player()
{
    return call(NcShowVideoFrame_Player);
}

bool YWPlayerClass::UpdateVideoFrame_Player()
{
    return call(NcUpdateVideoFrame_Player);
}

bool YWPlayerClass::RefreshVideoFrame_Player()
{
    return call(NcRefreshVideoFrame_Player);
}

// Begin and end are neither counted nor paired here, so an early return between them in the caller
// has to reach EndSettings_Player too.
bool YWPlayerClass::BeginSettings_Player()
{
    return call(NcBeginSettings_Player);
}

bool YWPlayerClass::EndSettings_Player()
{
    return call(NcEndSettings_Player);
}

// Needs the handle: once it has been released nothing is freed and the answer is false, so give
// pictures back first.
bool YWPlayerClass::FreeVideoImage_Player(unsigned char* image)
{
    return call(NcFreeVideoImage_Player, image);
}

bool YWPlayerClass::EnableAudioWaveData_Player(unsigned enable)
{
    return call(NcEnableAudioWaveData_Player, enable);
}

// As with pictures, wave data has to be given back before the handle is released.
bool YWPlayerClass::FreeAudioWaveData_Player(unsigned char* data)
{
    return call(NcFreeAudioWaveData_Player, data);
}

bool YWPlayerClass::SetVideoRotate_Player(unsigned degrees)
{
    return call(NcSetVideoRotate_Player, degrees);
}

bool YWPlayerClass::SetVideoMirror_Player(unsigned mirror)
{
    return call(NcSetVideoMirror_Player, mirror);
}

bool YWPlayerClass::SetVideoPadAndColor_Player(unsigned pad, unsigned color)
{
    return call(NcSetVideoPadAndColor_Player, pad, color);
}

// Four doubles in the order x, y, width, height; since all have the same type, the compiler does
// not notice a swapped pair.
bool YWPlayerClass::SetVideoCrop_Player(double x, double y, double width, double height)
{
    return call(NcSetVideoCrop_Player, x, y, width, height);
}

bool YWPlayerClass::SetVideoAspectRatio_Player(unsigned x, unsigned y)
{
    return call(NcSetVideoAspectRatio_Player, x, y);
}

bool YWPlayerClass::SetVideoSaturation_Player(unsigned percent)
{
    return call(NcSetVideoSaturation_Player, percent);
}

bool YWPlayerClass::SetVideoContrast_Player(unsigned percent)
{
    return call(NcSetVideoContrast_Player, percent);
}

bool YWPlayerClass::SetVideoHue_Player(unsigned hue)
{
    return call(NcSetVideoHue_Player, hue);
}

bool YWPlayerClass::SetVideoYOffset_Player(unsigned brightness)
{
    return call(NcSetVideoYOffset_Player, brightness);
}

bool YWPlayerClass::SetVideoWatermarkMaxCount_Player(unsigned count)
{
    return call(NcSetVideoWatermarkMaxCount_Player, count);
}

// The following watermark setters carry no index, so the choice made here has to come before them.
bool YWPlayerClass::SetWatermarkIndex_Player(unsigned index)
{
    return call(NcSetWatermarkIndex_Player, index);
}

bool YWPlayerClass::SetWatermarkBorderAlpha_Player(unsigned alpha)
{
    return call(NcSetWatermarkBorderAlpha_Player, alpha);
}

bool YWPlayerClass::SetWatermarkImageFile_Player(const char* path)
{
    return call(NcSetWatermarkImageFile_Player, path);
}

bool YWPlayerClass::SetWatermarkImageMaskFile_Player(const char* path)
{
    return call(NcSetWatermarkImageMaskFile_Player, path);
}

bool YWPlayerClass::SetWatermarkImageMirror_Player(unsigned mirror)
{
    return call(NcSetWatermarkImageMirror_Player, mirror);
}

// Takes a start and an end, not a length as the merger's tasks do: showing from 2 for 3 units is
// passed as 2 and 5.
bool YWPlayerClass::SetWatermarkImageShowTime_Player(unsigned long long start, unsigned long long end)
{
    return call(NcSetWatermarkImageShowTime_Player, start, end);
}

bool YWPlayerClass::SetWatermarkImageSplitTime_Player(unsigned long long start, unsigned long long end)
{
    return call(NcSetWatermarkImageSplitTime_Player, start, end);
}

bool YWPlayerClass::SetWatermarkImageMixMode_Player(unsigned mode)
{
    return call(NcSetWatermarkImageMixMode_Player, mode);
}

bool YWPlayerClass::SetWatermarkImagePosition_Player(double x, double y)
{
    return call(NcSetWatermarkImagePosition_Player, x, y);
}

bool YWPlayerClass::SetWatermarkImageSize_Player(double width, double height)
{
    return call(NcSetWatermarkImageSize_Player, width, height);
}

bool YWPlayerClass::SetWatermarkImageAngle_Player(int degrees)
{
    return call(NcSetWatermarkImageAngle_Player, degrees);
}

bool YWPlayerClass::SetWatermarkImageAlpha_Player(unsigned alpha)
{
    return call(NcSetWatermarkImageAlpha_Player, alpha);
}

bool YWPlayerClass::SetWatermarkImageScale_Player(unsigned x, unsigned y)
{
    return call(NcSetWatermarkImageScale_Player, x, y);
}

bool YWPlayerClass::SetWatermarkImageLoop_Player(unsigned loop)
{
    return call(NcSetWatermarkImageLoop_Player, loop);
}

bool YWPlayerClass::SetWatermarkImageCrop_Player(double x, double y, double width, double height)
{
    return call(NcSetWatermarkImageCrop_Player, x, y, width, height);
}

// Takes an int where the text counterpart, EnableWatermarkTextBorder_Player, takes an unsigned.
bool YWPlayerClass::EnableWatermarkImageBorder_Player(int enable)
{
    return call(NcEnableWatermarkImageBorder_Player, enable);
}

bool YWPlayerClass::SetWatermarkText_Player(const char* text)
{
    return call(NcSetWatermarkText_Player, text);
}

// Start and end again, kept apart from the image's times, so a watermark with both parts needs
// both calls.
bool YWPlayerClass::SetWatermarkTextShowTime_Player(unsigned long long start, unsigned long long end)
{
    return call(NcSetWatermarkTextShowTime_Player, start, end);
}

bool YWPlayerClass::SetWatermarkTextLayerTopmost_Player(unsigned topmost)
{
    return call(NcSetWatermarkTextLayerTopmost_Player, topmost);
}

bool YWPlayerClass::SetWatermarkTextScale_Player(unsigned x, unsigned y)
{
    return call(NcSetWatermarkTextScale_Player, x, y);
}

bool YWPlayerClass::SetWatermarkTextFont_Player(const char* family)
{
    return call(NcSetWatermarkTextFont_Player, family);
}

bool YWPlayerClass::SetWatermarkTextSize_Player(unsigned size)
{
    return call(NcSetWatermarkTextSize_Player, size);
}

bool YWPlayerClass::SetWatermarkTextBold_Player(unsigned bold)
{
    return call(NcSetWatermarkTextBold_Player, bold);
}

bool YWPlayerClass::SetWatermarkTextItalic_Player(unsigned italic)
{
    return call(NcSetWatermarkTextItalic_Player, italic);
}

bool YWPlayerClass::SetWatermarkTextUnderline_Player(unsigned underline)
{
    return call(NcSetWatermarkTextUnderline_Player, underline);
}

bool YWPlayerClass::SetWatermarkTextStrikeout_Player(unsigned strikeout)
{
    return call(NcSetWatermarkTextStrikeout_Player, strikeout);
}

bool YWPlayerClass::SetWatermarkTextColor_Player(unsigned color)
{
    return call(NcSetWatermarkTextColor_Player, color);
}

bool YWPlayerClass::SetWatermarkTextShadowColor_Player(unsigned color)
{
    return call(NcSetWatermarkTextShadowColor_Player, color);
}

bool YWPlayerClass::SetWatermarkTextOutlineColor_Player(unsigned color)
{
    return call(NcSetWatermarkTextOutlineColor_Player, color);
}

bool YWPlayerClass::SetWatermarkTextShadowOffset_Player(double offset)
{
    return call(NcSetWatermarkTextShadowOffset_Player, offset);
}

bool YWPlayerClass::SetWatermarkTextOutlineSize_Player(double size)
{
    return call(NcSetWatermarkTextOutlineSize_Player, size);
}

bool YWPlayerClass::SetWatermarkTextAngle_Player(int degrees)
{
    return call(NcSetWatermarkTextAngle_Player, degrees);
}

bool YWPlayerClass::EnableWatermarkTextBorder_Player(unsigned enable)
{
    return call(NcEnableWatermarkTextBorder_Player, enable);
}

bool YWPlayerClass::SetWatermarkTextAlpha_Player(unsigned alpha)
{
    return call(NcSetWatermarkTextAlpha_Player, alpha);
}

bool YWPlayerClass::SetWatermarkTextPosition_Player(double x, double y)
{
    return call(NcSetWatermarkTextPosition_Player, x, y);
}

bool YWPlayerClass::SetWatermarkTextSpacingH_Player(double spacing)
{
    return call(NcSetWatermarkTextSpacingH_Player, spacing);
}

bool YWPlayerClass::SetWatermarkTextSpacingV_Player(double spacing)
{
    return call(NcSetWatermarkTextSpacingV_Player, spacing);
}

bool YWPlayerClass::SetSubtlAlpha_Player(unsigned alpha)
{
    return call(NcSetSubtlAlpha_Player, alpha);
}

bool YWPlayerClass::SetSubtlScale_Player(unsigned x, unsigned y)
{
    return call(NcSetSubtlScale_Player, x, y);
}

// The delay is signed, so a shift in either direction can be expressed.
bool YWPlayerClass::SetSubtlDelay_Player(long long delay)
{
    return call(NcSetSubtlDelay_Player, delay);
}

bool YWPlayerClass::SetSubtlTextFont_Player(const char* family)
{
    return call(NcSetSubtlTextFont_Player, family);
}

bool YWPlayerClass::SetSubtlTextSize_Player(unsigned size)
{
    return call(NcSetSubtlTextSize_Player, size);
}

bool YWPlayerClass::SetSubtlTextBold_Player(unsigned bold)
{
    return call(NcSetSubtlTextBold_Player, bold);
}

bool YWPlayerClass::SetSubtlTextItalic_Player(unsigned italic)
{
    return call(NcSetSubtlTextItalic_Player, italic);
}

bool YWPlayerClass::SetSubtlTextUnderline_Player(unsigned underline)
{
    return call(NcSetSubtlTextUnderline_Player, underline);
}

bool YWPlayerClass::SetSubtlTextStrikeout_Player(unsigned strikeout)
{
    return call(NcSetSubtlTextStrikeout_Player, strikeout);
}

bool YWPlayerClass::SetSubtlTextColor_Player(unsigned color)
{
    return call(NcSetSubtlTextColor_Player, color);
}

bool YWPlayerClass::SetSubtlTextShadowColor_Player(unsigned color)
{
    return call(NcSetSubtlTextShadowColor_Player, color);
}

bool YWPlayerClass::SetSubtlTextOutlineColor_Player(unsigned color)
{
    return call(NcSetSubtlTextOutlineColor_Player, color);
}

bool YWPlayerClass::SetSubtlTextShadowOffset_Player(double offset)
{
    return call(NcSetSubtlTextShadowOffset_Player, offset);
}

bool YWPlayerClass::SetSubtlTextOutlineSize_Player(double size)
{
    return call(NcSetSubtlTextOutlineSize_Player, size);
}

bool YWPlayerClass::SetSubtlTextAlign_Player(unsigned align)
{
    return call(NcSetSubtlTextAlign_Player, align);
}

bool YWPlayerClass::SetSubtlTextSpacingH_Player(double spacing)
{
    return call(NcSetSubtlTextSpacingH_Player, spacing);
}

bool YWPlayerClass::SetSubtlTextSpacingV_Player(double spacing)
{
    return call(NcSetSubtlTextSpacingV_Player, spacing);
}

bool YWPlayerClass::SetSubtlTextMarginH_Player(double margin)
{
    return call(NcSetSubtlTextMarginH_Player, margin);
}

bool YWPlayerClass::SetSubtlTextMarginV_Player(double margin)
{
    return call(NcSetSubtlTextMarginV_Player, margin);
}

// The index is not range-checked here, and a -1 turns into the largest unsigned value before it
// reaches the library.
bool YWPlayerClass::SetProgrIndex_Player(unsigned index)
{
    return call(NcSetProgrIndex_Player, index);
}

bool YWPlayerClass::SetAudioIndex_Player(unsigned index)
{
    return call(NcSetAudioIndex_Player, index);
}

bool YWPlayerClass::SetSubtlIndex_Player(unsigned index)
{
    return call(NcSetSubtlIndex_Player, index);
}

bool YWPlayerClass::SetSubtlFile_Player(const char* path)
{
    return call(NcSetSubtlFile_Player, path);
}

bool YWPlayerClass::EnableClosedCaption_Player(unsigned enable)
{
    return call(NcEnableClosedCaption_Player, enable);
}

// Two parallel arrays: gains[i] belongs to frequencies[i], and both must hold at least count
// elements, since neither length is checked here.
bool YWPlayerClass::SetAudioEqualize_Player(double* frequencies, double* gains, unsigned count)
{
    return call(NcSetAudioEqualize_Player, frequencies, gains, count);
}

bool YWPlayerClass::SetAudioRate_Player(unsigned long long percent)
{
    return call(NcSetAudioRate_Player, percent);
}

// Kept apart from SetAudioRendererVolume_Player, which reaches a different library setting;
// changing one here does not touch the other call.
bool YWPlayerClass::SetAudioVolume_Player(unsigned long long percent)
{
    return call(NcSetAudioVolume_Player, percent);
}

bool YWPlayerClass::SetAudioRendererVolume_Player(unsigned long long percent)
{
    return call(NcSetAudioRendererVolume_Player, percent);
}

bool YWPlayerClass::SetAudioBackgroundIndex_Player(unsigned index)
{
    return call(NcSetAudioBackgroundIndex_Player, index);
}

bool YWPlayerClass::SetAudioBackgroundFile_Player(const char* path)
{
    return call(NcSetAudioBackgroundFile_Player, path);
}

bool YWPlayerClass::SetAudioBackgroundLoop_Player(unsigned loop)
{
    return call(NcSetAudioBackgroundLoop_Player, loop);
}

bool YWPlayerClass::SetAudioBackgroundMixMode_Player(unsigned mode)
{
    return call(NcSetAudioBackgroundMixMode_Player, mode);
}

bool YWPlayerClass::SetAudioBackgroundVolume_Player(unsigned percent)
{
    return call(NcSetAudioBackgroundVolume_Player, percent);
}

bool YWPlayerClass::SetAudioBackgroundWeight_Player(unsigned percent)
{
    return call(NcSetAudioBackgroundWeight_Player, percent);
}

// Start and end of the background sound, as with the watermark times; the order of the two is not
// checked here.
bool YWPlayerClass::SetAudioBackgroundShowTime_Player(unsigned long long start, unsigned long long end)
{
    return call(NcSetAudioBackgroundShowTime_Player, start, end);
}

bool YWPlayerClass::SetAudioBackgroundSplitTime_Player(unsigned long long start, unsigned long long end)
{
    return call(NcSetAudioBackgroundSplitTime_Player, start, end);
}
