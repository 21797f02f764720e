/*
 * Guards a single convert configuration handle and sends each setting to the media library through
 * it. The handle comes from Create_ConvertConfig, which makes this object its owner, or from
 * borrow, which does not; m_handle and m_owned change together, and Release_ConvertConfig reads
 * both to decide whether the library must free the handle. A setter passes its arguments unchanged
 * to handle_call::succeeds, which tests the handle, puts it first and turns the answer into a
 * bool. No value is range-checked or remembered here, so nothing set earlier is replayed on a
 * newly created handle. The order is therefore create, setters, then getConfig for the open.
 */
#include "YWConvertConfigClass.h"

#include "HandleCall.h"
#include "NorvaCodec.h"

#include <utility>

using handle_call::forward;
using handle_call::succeeds;

YWConvertConfigClass::YWConvertConfigClass() = default;

YWConvertConfigClass::~YWConvertConfigClass()
{
    Release_ConvertConfig();
}

// Takes the handle together with its ownership flag and leaves the source empty, so only one
// destructor ever frees the handle. Moving from a borrowed view gives another borrowed view.
YWConvertConfigClass::YWConvertConfigClass(YWConvertConfigClass&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr))
    , m_owned(std::exchange(other.m_owned, false))
{
}

YWConvertConfigClass& YWConvertConfigClass::operator=(YWConvertConfigClass&& other) noexcept
{
    // Without this test a self-move would release the handle first and then take back the null
    // left behind, losing the configuration.
    if (this != &other) {
        // The old handle has to go before m_handle is overwritten, because this object keeps its
        // address nowhere else.
        Release_ConvertConfig();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_owned = std::exchange(other.m_owned, false);
    }
    return *this;
}

YWConvertConfigClass YWConvertConfigClass::borrow(void* handle)
{
    // m_owned keeps its default of false, which is what stops the view from freeing the handle.
    // The view holds the bare address and is not told when the owner releases it, so it must not
    // be used after that. Over a null handle its setters answer false.
    YWConvertConfigClass view;
    view.m_handle = handle;
    return view;
}

void YWConvertConfigClass::Create_ConvertConfig()
{
    // On a borrowed view this only forgets the other owner's handle; the object then becomes the
    // owner of the new one.
    Release_ConvertConfig();
    m_handle = NcCreate_ConvertConfig();
    // A failed creation gives null, so the object reads as empty and owns nothing; the previous
    // handle is already gone by then.
    m_owned = m_handle != nullptr;
}

void YWConvertConfigClass::Release_ConvertConfig()
{
    // Both conditions count: null means there is nothing to free, and a borrowed handle is still
    // in its owner's use.
    if (m_handle && m_owned)
        NcRelease_ConvertConfig(m_handle);
    // Clearing both fields makes a second call, or the destructor after an explicit release, do
    // nothing.
    m_handle = nullptr;
    m_owned = false;
}

// Tells that a handle is held, not that it is owned: a view over a non-null handle answers true as
// well.
bool YWConvertConfigClass::IsCreateConfig() const
{
    return m_handle != nullptr;
}

// Lends the address without giving up ownership, so the receiver must not free it, and an owning
// object has to outlive the use of it.
void* YWConvertConfigClass::getConfig() const
{
    return m_handle;
}

// Static because no configuration handle takes part, so it also works before Create_ConvertConfig.
// The library's pointer comes back as it is.
const char* YWConvertConfigClass::CreateMetaDataBlob_ConvertConfig(const void* data, uint32_t size)
{
    return NcCreateMetaDataBlob_ConvertConfig(data, size);
}

bool YWConvertConfigClass::ReleaseMetaDataBlob_ConvertConfig(const char* blob)
{
    // A null blob is turned away before the library call, so the result of a failed creation can
    // be passed here; the answer is then false.
    return blob && NcReleaseMetaDataBlob_ConvertConfig(blob) != 0;
}

// As in the setters below, false stands for two cases, a missing handle and a refusal by the
// library. A caller that has to tell them apart asks IsCreateConfig.
bool YWConvertConfigClass::SetVideoCodec_ConvertConfig(int codecId)
{
    return succeeds(m_handle, NcSetVideoCodec_ConvertConfig, codecId);
}

bool YWConvertConfigClass::SetAudioCodec_ConvertConfig(int codecId)
{
    return succeeds(m_handle, NcSetAudioCodec_ConvertConfig, codecId);
}

bool YWConvertConfigClass::SetEncodeFlagA_ConvertConfig(int flag)
{
    return succeeds(m_handle, NcSetEncodeFlagA_ConvertConfig, flag);
}

bool YWConvertConfigClass::SetEncodeFlagB_ConvertConfig(int flag)
{
    return succeeds(m_handle, NcSetEncodeFlagB_ConvertConfig, flag);
}

bool YWConvertConfigClass::SetVideoCodecOption_ConvertConfig(int option)
{
    return succeeds(m_handle, NcSetVideoCodecOption_ConvertConfig, option);
}

bool YWConvertConfigClass::SetVideoProfile_ConvertConfig(int profile)
{
    return succeeds(m_handle, NcSetVideoProfile_ConvertConfig, profile);
}

// Both are plain ints, so swapping them still compiles: 1920 by 1080 has to be passed as 1920,
// 1080.
bool YWConvertConfigClass::SetVideoSize_ConvertConfig(int width, int height)
{
    return succeeds(m_handle, NcSetVideoSize_ConvertConfig, width, height);
}

// The rate travels as numerator and denominator, so 30000 and 1001 arrive exactly, with no
// rounding to 29.97.
bool YWConvertConfigClass::SetVideoFrameRate_ConvertConfig(int num, int den)
{
    return succeeds(m_handle, NcSetVideoFrameRate_ConvertConfig, num, den);
}

// Counted in single bits, not kilobits: 2 Mbit/s is 2000000. The type is unsigned, so a caller's
// -1 would arrive as 4294967295 where unsigned has 32 bits, and nothing here stops it.
bool YWConvertConfigClass::SetVideoBitRate_ConvertConfig(unsigned bitsPerSecond)
{
    return succeeds(m_handle, NcSetVideoBitRate_ConvertConfig, bitsPerSecond);
}

bool YWConvertConfigClass::SetAudioBitRate_ConvertConfig(unsigned bitsPerSecond)
{
    return succeeds(m_handle, NcSetAudioBitRate_ConvertConfig, bitsPerSecond);
}

bool YWConvertConfigClass::SetAudioChannels_ConvertConfig(int channels)
{
    return succeeds(m_handle, NcSetAudioChannels_ConvertConfig, channels);
}

bool YWConvertConfigClass::SetAudioSampleRate_ConvertConfig(int sampleRate)
{
    return succeeds(m_handle, NcSetAudioSampleRate_ConvertConfig, sampleRate);
}

// Takes a plain int, not the VideoQuality preset. That enum is unscoped and converts silently, so
// HighQuality would arrive as 1; nothing here maps one scale to the other.
bool YWConvertConfigClass::SetVideoQuality_ConvertConfig(int quality)
{
    return succeeds(m_handle, NcSetVideoQuality_ConvertConfig, quality);
}

bool YWConvertConfigClass::SetAudioQuality_ConvertConfig(int quality)
{
    return succeeds(m_handle, NcSetAudioQuality_ConvertConfig, quality);
}

// Only the handle is tested, not the text: a null pointer goes on to the library like any other
// value. The same holds for the other setters that take text or a path.
bool YWConvertConfigClass::SetOptionString_ConvertConfig(const char* options)
{
    return succeeds(m_handle, NcSetOptionString_ConvertConfig, options);
}

bool YWConvertConfigClass::SetProgrIndex_ConvertConfig(int index)
{
    return succeeds(m_handle, NcSetProgrIndex_ConvertConfig, index);
}

bool YWConvertConfigClass::SetAudioIndex_ConvertConfig(int index)
{
    return succeeds(m_handle, NcSetAudioIndex_ConvertConfig, index);
}

// The mask keeps its full 64 bits on the way through. A caller setting a high bit has to shift a
// 64-bit value, as in uint64_t(1) << 40, since shifting a 32-bit int that far is undefined.
bool YWConvertConfigClass::SetAudioTrackMask_ConvertConfig(uint64_t mask)
{
    return succeeds(m_handle, NcSetAudioTrackMask_ConvertConfig, mask);
}

bool YWConvertConfigClass::SetAudioTrackString_ConvertConfig(const char* text)
{
    return succeeds(m_handle, NcSetAudioTrackString_ConvertConfig, text);
}

bool YWConvertConfigClass::SetSubtlIndex_ConvertConfig(int index)
{
    return succeeds(m_handle, NcSetSubtlIndex_ConvertConfig, index);
}

// Same width as the sound mask and sent by a separate call, so setting one mask passes nothing on
// for the other.
bool YWConvertConfigClass::SetSubtlTrackMask_ConvertConfig(uint64_t mask)
{
    return succeeds(m_handle, NcSetSubtlTrackMask_ConvertConfig, mask);
}

bool YWConvertConfigClass::SetSubtlTrackString_ConvertConfig(const char* text)
{
    return succeeds(m_handle, NcSetSubtlTrackString_ConvertConfig, text);
}

// The bytes of the path go on unconverted, so the caller must already hold them in the encoding
// the library expects.
bool YWConvertConfigClass::SetSubtlFile_ConvertConfig(const char* path)
{
    return succeeds(m_handle, NcSetSubtlFile_ConvertConfig, path);
}

bool YWConvertConfigClass::SetSubtlCodec_ConvertConfig(int codecId)
{
    return succeeds(m_handle, NcSetSubtlCodec_ConvertConfig, codecId);
}

bool YWConvertConfigClass::SetVideoYOffset_ConvertConfig(int value)
{
    return succeeds(m_handle, NcSetVideoYOffset_ConvertConfig, value);
}

bool YWConvertConfigClass::SetVideoSaturation_ConvertConfig(int value)
{
    return succeeds(m_handle, NcSetVideoSaturation_ConvertConfig, value);
}

bool YWConvertConfigClass::SetVideoContrast_ConvertConfig(int value)
{
    return succeeds(m_handle, NcSetVideoContrast_ConvertConfig, value);
}

bool YWConvertConfigClass::SetVideoHue_ConvertConfig(int value)
{
    return succeeds(m_handle, NcSetVideoHue_ConvertConfig, value);
}

// The ratio is two whole numbers, such as 16 and 9, rather than a quotient like 1.78.
bool YWConvertConfigClass::SetVideoAspectRatio_ConvertConfig(int x, int y)
{
    return succeeds(m_handle, NcSetVideoAspectRatio_ConvertConfig, x, y);
}

// The angle is not normalised here: 450 goes out as 450, not as 90, and a negative angle stays
// negative.
bool YWConvertConfigClass::SetVideoRotate_ConvertConfig(int degrees)
{
    return succeeds(m_handle, NcSetVideoRotate_ConvertConfig, degrees);
}

bool YWConvertConfigClass::SetVideoMirror_ConvertConfig(int mirror)
{
    return succeeds(m_handle, NcSetVideoMirror_ConvertConfig, mirror);
}

// Pad and colour share one call, so changing either means passing the other again. Both are ints,
// with pad first.
bool YWConvertConfigClass::SetVideoPadAndColor_ConvertConfig(int pad, int color)
{
    return succeeds(m_handle, NcSetVideoPadAndColor_ConvertConfig, pad, color);
}

// The area is an origin plus a size, not two corners: a span from x 10 to x 110 is x 10 and width
// 100. Being doubles, fractions survive.
bool YWConvertConfigClass::SetVideoCrop_ConvertConfig(double x, double y, double width, double height)
{
    return succeeds(m_handle, NcSetVideoCrop_ConvertConfig, x, y, width, height);
}

bool YWConvertConfigClass::SetVideoWatermarkMaxCount_ConvertConfig(int count)
{
    return succeeds(m_handle, NcSetVideoWatermarkMaxCount_ConvertConfig, count);
}

// The watermark image and text setters below take no slot argument, and this class does not
// remember the slot given here. Code that handles several watermarks has to keep track of the
// current slot itself.
bool YWConvertConfigClass::SetWatermarkIndex_ConvertConfig(int slot)
{
    return succeeds(m_handle, NcSetWatermarkIndex_ConvertConfig, slot);
}

bool YWConvertConfigClass::SetWatermarkImageFile_ConvertConfig(const char* path)
{
    return succeeds(m_handle, NcSetWatermarkImageFile_ConvertConfig, path);
}

bool YWConvertConfigClass::SetWatermarkImageMaskFile_ConvertConfig(const char* path)
{
    return succeeds(m_handle, NcSetWatermarkImageMaskFile_ConvertConfig, path);
}

bool YWConvertConfigClass::SetWatermarkImageMirror_ConvertConfig(int mirror)
{
    return succeeds(m_handle, NcSetWatermarkImageMirror_ConvertConfig, mirror);
}

bool YWConvertConfigClass::SetWatermarkImagePosition_ConvertConfig(double x, double y)
{
    return succeeds(m_handle, NcSetWatermarkImagePosition_ConvertConfig, x, y);
}

// Whole numbers, unlike the position and the size: a caller's 1.5 would be cut to 1 before it gets
// here.
bool YWConvertConfigClass::SetWatermarkImageScale_ConvertConfig(int x, int y)
{
    return succeeds(m_handle, NcSetWatermarkImageScale_ConvertConfig, x, y);
}

bool YWConvertConfigClass::SetWatermarkImageAngle_ConvertConfig(int degrees)
{
    return succeeds(m_handle, NcSetWatermarkImageAngle_ConvertConfig, degrees);
}

bool YWConvertConfigClass::SetWatermarkImageAlpha_ConvertConfig(int alpha)
{
    return succeeds(m_handle, NcSetWatermarkImageAlpha_ConvertConfig, alpha);
}

bool YWConvertConfigClass::SetWatermarkImageMixMode_ConvertConfig(int mode)
{
    return succeeds(m_handle, NcSetWatermarkImageMixMode_ConvertConfig, mode);
}

bool YWConvertConfigClass::SetWatermarkImageSize_ConvertConfig(double width, double height)
{
    return succeeds(m_handle, NcSetWatermarkImageSize_ConvertConfig, width, height);
}

bool YWConvertConfigClass::SetWatermarkImageLoop_ConvertConfig(int loop)
{
    return succeeds(m_handle, NcSetWatermarkImageLoop_ConvertConfig, loop);
}

// Same argument order as SetVideoCrop_ConvertConfig, but it reaches the watermark picture's own
// library call.
bool YWConvertConfigClass::SetWatermarkImageCrop_ConvertConfig(
    double x, double y, double width, double height)
{
    return succeeds(m_handle, NcSetWatermarkImageCrop_ConvertConfig, x, y, width, height);
}

// Shares no state here with the image setters: sending a text does not clear an image file sent
// before.
bool YWConvertConfigClass::SetWatermarkText_ConvertConfig(const char* text)
{
    return succeeds(m_handle, NcSetWatermarkText_ConvertConfig, text);
}

bool YWConvertConfigClass::SetWatermarkTextAlpha_ConvertConfig(int alpha)
{
    return succeeds(m_handle, NcSetWatermarkTextAlpha_ConvertConfig, alpha);
}

bool YWConvertConfigClass::SetWatermarkTextPosition_ConvertConfig(double x, double y)
{
    return succeeds(m_handle, NcSetWatermarkTextPosition_ConvertConfig, x, y);
}

bool YWConvertConfigClass::SetWatermarkTextAngle_ConvertConfig(int degrees)
{
    return succeeds(m_handle, NcSetWatermarkTextAngle_ConvertConfig, degrees);
}

bool YWConvertConfigClass::SetWatermarkTextBold_ConvertConfig(int on)
{
    // The switch is an int rather than a bool, so values other than 0 and 1 are not folded to 1
    // but reach the library as given.
    return succeeds(m_handle, NcSetWatermarkTextBold_ConvertConfig, on);
}

bool YWConvertConfigClass::SetWatermarkTextSize_ConvertConfig(int size)
{
    return succeeds(m_handle, NcSetWatermarkTextSize_ConvertConfig, size);
}

bool YWConvertConfigClass::SetWatermarkTextFont_ConvertConfig(const char* font)
{
    return succeeds(m_handle, NcSetWatermarkTextFont_ConvertConfig, font);
}

bool YWConvertConfigClass::SetWatermarkTextColor_ConvertConfig(int color)
{
    return succeeds(m_handle, NcSetWatermarkTextColor_ConvertConfig, color);
}

bool YWConvertConfigClass::SetWatermarkTextOutlineColor_ConvertConfig(int color)
{
    return succeeds(m_handle, NcSetWatermarkTextOutlineColor_ConvertConfig, color);
}

// A double, while the font size is an int: an outline of 1.5 keeps its fraction, a font size of
// 1.5 would not.
bool YWConvertConfigClass::SetWatermarkTextOutlineSize_ConvertConfig(double size)
{
    return succeeds(m_handle, NcSetWatermarkTextOutlineSize_ConvertConfig, size);
}

bool YWConvertConfigClass::SetWatermarkTextShadowColor_ConvertConfig(int color)
{
    return succeeds(m_handle, NcSetWatermarkTextShadowColor_ConvertConfig, color);
}

bool YWConvertConfigClass::SetWatermarkTextShadowOffset_ConvertConfig(double offset)
{
    return succeeds(m_handle, NcSetWatermarkTextShadowOffset_ConvertConfig, offset);
}

bool YWConvertConfigClass::SetWatermarkTextItalic_ConvertConfig(int on)
{
    return succeeds(m_handle, NcSetWatermarkTextItalic_ConvertConfig, on);
}

bool YWConvertConfigClass::SetWatermarkTextUnderline_ConvertConfig(int on)
{
    return succeeds(m_handle, NcSetWatermarkTextUnderline_ConvertConfig, on);
}

bool YWConvertConfigClass::SetWatermarkTextStrikeout_ConvertConfig(int on)
{
    return succeeds(m_handle, NcSetWatermarkTextStrikeout_ConvertConfig, on);
}

// Horizontal and vertical scale go together, so a caller changing one has to pass the other again.
bool YWConvertConfigClass::SetWatermarkTextScale_ConvertConfig(int x, int y)
{
    return succeeds(m_handle, NcSetWatermarkTextScale_ConvertConfig, x, y);
}

bool YWConvertConfigClass::SetWatermarkTextLayerTopmost_ConvertConfig(int on)
{
    return succeeds(m_handle, NcSetWatermarkTextLayerTopmost_ConvertConfig, on);
}

bool YWConvertConfigClass::SetWatermarkTextSpacingH_ConvertConfig(double spacing)
{
    return succeeds(m_handle, NcSetWatermarkTextSpacingH_ConvertConfig, spacing);
}

bool YWConvertConfigClass::SetWatermarkTextSpacingV_ConvertConfig(double spacing)
{
    return succeeds(m_handle, NcSetWatermarkTextSpacingV_ConvertConfig, spacing);
}

bool YWConvertConfigClass::SetSubtlAlpha_ConvertConfig(int alpha)
{
    return succeeds(m_handle, NcSetSubtlAlpha_ConvertConfig, alpha);
}

bool YWConvertConfigClass::SetSubtlScale_ConvertConfig(int x, int y)
{
    return succeeds(m_handle, NcSetSubtlScale_ConvertConfig, x, y);
}

// Signed, unlike the background sound's times, so a negative delay such as -500 passes through
// with its sign.
bool YWConvertConfigClass::SetSubtlDelay_ConvertConfig(int64_t delay)
{
    return succeeds(m_handle, NcSetSubtlDelay_ConvertConfig, delay);
}

bool YWConvertConfigClass::SetSubtlTextFont_ConvertConfig(const char* font)
{
    return succeeds(m_handle, NcSetSubtlTextFont_ConvertConfig, font);
}

bool YWConvertConfigClass::SetSubtlTextBold_ConvertConfig(int on)
{
    return succeeds(m_handle, NcSetSubtlTextBold_ConvertConfig, on);
}

bool YWConvertConfigClass::SetSubtlTextItalic_ConvertConfig(int on)
{
    return succeeds(m_handle, NcSetSubtlTextItalic_ConvertConfig, on);
}

bool YWConvertConfigClass::SetSubtlTextUnderline_ConvertConfig(int on)
{
    return succeeds(m_handle, NcSetSubtlTextUnderline_ConvertConfig, on);
}

bool YWConvertConfigClass::SetSubtlTextStrikeout_ConvertConfig(int on)
{
    return succeeds(m_handle, NcSetSubtlTextStrikeout_ConvertConfig, on);
}

bool YWConvertConfigClass::SetSubtlTextSize_ConvertConfig(int size)
{
    return succeeds(m_handle, NcSetSubtlTextSize_ConvertConfig, size);
}

bool YWConvertConfigClass::SetSubtlTextColor_ConvertConfig(int color)
{
    return succeeds(m_handle, NcSetSubtlTextColor_ConvertConfig, color);
}

bool YWConvertConfigClass::SetSubtlTextShadowColor_ConvertConfig(int color)
{
    return succeeds(m_handle, NcSetSubtlTextShadowColor_ConvertConfig, color);
}

bool YWConvertConfigClass::SetSubtlTextOutlineColor_ConvertConfig(int color)
{
    return succeeds(m_handle, NcSetSubtlTextOutlineColor_ConvertConfig, color);
}

bool YWConvertConfigClass::SetSubtlTextShadowOffset_ConvertConfig(double offset)
{
    return succeeds(m_handle, NcSetSubtlTextShadowOffset_ConvertConfig, offset);
}

bool YWConvertConfigClass::SetSubtlTextOutlineSize_ConvertConfig(double size)
{
    return succeeds(m_handle, NcSetSubtlTextOutlineSize_ConvertConfig, size);
}

// The horizontal and vertical margins are two independent calls; if one fails, the other's setting
// is not undone here.
bool YWConvertConfigClass::SetSubtlTextMarginH_ConvertConfig(double margin)
{
    return succeeds(m_handle, NcSetSubtlTextMarginH_ConvertConfig, margin);
}

bool YWConvertConfigClass::SetSubtlTextMarginV_ConvertConfig(double margin)
{
    return succeeds(m_handle, NcSetSubtlTextMarginV_ConvertConfig, margin);
}

bool YWConvertConfigClass::SetSubtlTextAlign_ConvertConfig(int align)
{
    return succeeds(m_handle, NcSetSubtlTextAlign_ConvertConfig, align);
}

bool YWConvertConfigClass::SetSubtlTextSpacingH_ConvertConfig(double spacing)
{
    return succeeds(m_handle, NcSetSubtlTextSpacingH_ConvertConfig, spacing);
}

bool YWConvertConfigClass::SetSubtlTextSpacingV_ConvertConfig(double spacing)
{
    return succeeds(m_handle, NcSetSubtlTextSpacingV_ConvertConfig, spacing);
}

// As with watermarks, the background sound setters that follow carry no slot number, and the slot
// chosen here is not stored in this object.
bool YWConvertConfigClass::SetAudioBackgroundIndex_ConvertConfig(int slot)
{
    return succeeds(m_handle, NcSetAudioBackgroundIndex_ConvertConfig, slot);
}

bool YWConvertConfigClass::SetAudioBackgroundFile_ConvertConfig(const char* path)
{
    return succeeds(m_handle, NcSetAudioBackgroundFile_ConvertConfig, path);
}

bool YWConvertConfigClass::SetAudioBackgroundLoop_ConvertConfig(int loop)
{
    return succeeds(m_handle, NcSetAudioBackgroundLoop_ConvertConfig, loop);
}

bool YWConvertConfigClass::SetAudioBackgroundMixMode_ConvertConfig(int mode)
{
    return succeeds(m_handle, NcSetAudioBackgroundMixMode_ConvertConfig, mode);
}

bool YWConvertConfigClass::SetAudioBackgroundVolume_ConvertConfig(int volume)
{
    return succeeds(m_handle, NcSetAudioBackgroundVolume_ConvertConfig, volume);
}

bool YWConvertConfigClass::SetAudioBackgroundWeight_ConvertConfig(int weight)
{
    return succeeds(m_handle, NcSetAudioBackgroundWeight_ConvertConfig, weight);
}

// Takes a start and an end, where SetTimeRange_Converter takes a start and a length: a span from
// 10 to 25 is passed as 10 and 25. The order of the two is not checked.
bool YWConvertConfigClass::SetAudioBackgroundShowTime_ConvertConfig(uint64_t start, uint64_t end)
{
    return succeeds(m_handle, NcSetAudioBackgroundShowTime_ConvertConfig, start, end);
}

// Has the same two arguments as the show time but sets a separate value; neither call updates the
// other.
bool YWConvertConfigClass::SetAudioBackgroundSplitTime_ConvertConfig(uint64_t start, uint64_t end)
{
    return succeeds(m_handle, NcSetAudioBackgroundSplitTime_ConvertConfig, start, end);
}

// Percent as a whole number: half is 50. A fraction such as 0.5 would be cut to 0 on the way in.
bool YWConvertConfigClass::SetAudioVolume_ConvertConfig(int percent)
{
    return succeeds(m_handle, NcSetAudioVolume_ConvertConfig, percent);
}

bool YWConvertConfigClass::SetAudioRate_ConvertConfig(int percent)
{
    return succeeds(m_handle, NcSetAudioRate_ConvertConfig, percent);
}

// Sent on its own; SetAudioRate_ConvertConfig is not called along with it, so a caller wanting
// both has to make both calls.
bool YWConvertConfigClass::ChangeSpeed_ConvertConfig(int percent)
{
    return succeeds(m_handle, NcChangeSpeed_ConvertConfig, percent);
}

// One count serves both arrays, so each needs at least that many entries, paired by position: with
// count 3, gains[2] belongs to frequencies[2]. The pointers and the count go on unchecked.
bool YWConvertConfigClass::SetAudioEqualize_ConvertConfig(
    const double* frequencies, const double* gains, int count)
{
    return succeeds(m_handle, NcSetAudioEqualize_ConvertConfig, frequencies, gains, count);
}

bool YWConvertConfigClass::EnableClosedCaption_ConvertConfig(int enable)
{
    return succeeds(m_handle, NcEnableClosedCaption_ConvertConfig, enable);
}

// Key and value have the same type, so a swapped pair compiles. A cover picture goes in as the
// value, using the text from CreateMetaDataBlob_ConvertConfig.
bool YWConvertConfigClass::SetMetaData_ConvertConfig(const char* key, const char* value)
{
    return succeeds(m_handle, NcSetMetaData_ConvertConfig, key, value);
}
