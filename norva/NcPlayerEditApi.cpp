// The exported edit calls of the player: each holds its handle and writes the player's edit record
// through the converter configuration's own setter rows (NcConfigRows), so that a value the converter
// takes the player takes too. On top, the player refuses at once what a conversion would refuse only
// when it starts: a missing or unreadable file, a crop outside the picture. Setters work on a closed or
// unopened player; a released or foreign handle answers 0.

#include "NorvaCodec.h"

#include "NcConfigRows.h"
#include "NcGlobal.h"
#include "NcHandleRef.h"
#include "NcInfo.h"
#include "NcInputProbe.h"
#include "NcPlayer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace {
// Longest overlay text taken: far beyond any caption, short of stalling the text renderer.
constexpr size_t kMaxTextBytes = 64 * 1024;

// Callers keep the result in a local for the whole call, so the player stays held while its edits
// are written, and they test it before use. The kind is part of the lookup, so that a live handle
// of another type does not pass as a player.
NcHandleRef<NcPlayer> heldPlayer(void* h)
{
    return NcHandleRef<NcPlayer>(h, NcGlobal::Kind::Player);
}

using Write = std::function<bool(NcConvertConfig&)>;

// Gives 1 only when the handle holds a player and the edit took the write, so a 0 does not tell a
// dead handle from a refused value. The writes capture pointers and not the text or arrays behind
// them: the caller's data has to stay alive at least until the call returns.
int edit(void* h, const Write& write)
{
    auto p = heldPlayer(h);
    return p && p->edits().edit(write) ? 1 : 0;
}

// The counterpart of edit for values of one overlay slot. The slot is not a parameter of the call:
// NcSetWatermarkIndex_Player chooses it beforehand, so the order of the caller's calls decides
// which overlay is changed.
int editSlot(void* h, const Write& write)
{
    auto p = heldPlayer(h);
    return p && p->edits().editSlot(write) ? 1 : 0;
}

// For settings kept in the player's Preview record and not in the converter configuration. The
// write returns nothing, so it cannot refuse a value; a 0 comes from the handle or from
// editPreview itself.
int editPreview(void* h, const std::function<void(NcPlayerEdits::Preview&, NcPlayerEdits::Preview::Slot&)>& write)
{
    auto p = heldPlayer(h);
    return p && p->edits().editPreview(write) ? 1 : 0;
}

// Values above INT_MAX come out negative with the same bits: 4294967266 becomes -30. Signed
// settings and colors rely on this, while settings with an upper limit are clamped before the
// conversion, as a huge value would otherwise slip under the limit as a negative one.
int toInt(unsigned value)
{
    return static_cast<int>(value);
}

// A rectangle of fractions as the graph takes it: finite, starting inside, of some size.
bool cropTaken(double x, double y, double width, double height)
{
    // The finite tests matter most for the size, as an infinite width would pass "greater than 0".
    // Only the starting corner has an upper bound here: x = 1 is refused, while x = 0.5 with width
    // 0.8 goes on to the setter row.
    return std::isfinite(x) && std::isfinite(y) && std::isfinite(width) && std::isfinite(height) && x >= 0
        && x < 1 && y >= 0 && y < 1 && width > 0 && height > 0;
}

// The probed picture is dropped, as only the success counts. The file is read on the calling
// thread, so the probe gets the global interrupt callback, which can end a blocking read.
bool pictureReadable(const char* path)
{
    NcInputProbe::Picture picture;
    const AVIOInterruptCB cb = NcGlobal::interruptCallback();
    return NcInputProbe::picture(path, picture, &cb);
}

// Works as pictureReadable does, for a file that is to be mixed in as background sound.
bool soundReadable(const char* path)
{
    const AVIOInterruptCB cb = NcGlobal::interruptCallback();
    return NcInputProbe::sound(path, &cb);
}

// Opens the file as a media container and looks for a subtitle stream, so a movie file carrying a
// subtitle track passes as well as a plain subtitle file. The input closes itself on each return
// path.
bool subtitleReadable(const char* path)
{
    const AVIOInterruptCB cb = NcGlobal::interruptCallback();
    nc::InputPtr input;
    // The order matters: input may be dereferenced only once the open succeeded, and the short
    // circuit keeps the stream search from running after a failed open. Both report failure as a
    // negative number.
    if (NcInputProbe::open(input, path, &cb) < 0 || avformat_find_stream_info(input.get(), nullptr) < 0)
        return false;
    // The streams are looked through only after avformat_find_stream_info, since some containers
    // reveal their streams only while packets are read. The first subtitle stream settles it.
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        if (input->streams[i]->codecpar->codec_type == AVMEDIA_TYPE_SUBTITLE)
            return true;
    }
    // The file could be read but holds, for example, only a picture and a sound stream: refused
    // like an unreadable one.
    return false;
}

// Tells a path that names no file. The file setters do not probe such a path but hand it on to the
// setter row as it came, null or "".
bool empty(const char* text)
{
    return !text || !*text;
}
} // namespace

extern "C" {

// Starts a batch that NcEndSettings_Player ends. The setters themselves do nothing different
// inside a batch; the grouping is up to the player's edits object, whose answer is returned.
int NcBeginSettings_Player(void* h)
{
    auto p = heldPlayer(h);
    return p && p->edits().beginBatch() ? 1 : 0;
}

// The handle is looked up anew, so a player released since the batch began answers 0 here.
int NcEndSettings_Player(void* h)
{
    auto p = heldPlayer(h);
    return p && p->edits().endBatch() ? 1 : 0;
}

// ---- Picture ----

int NcSetVideoRotate_Player(void* h, unsigned degrees)
{
    // The remainder is taken while the value is still unsigned, so the row gets 0 to 359: 450
    // becomes 90 and 360 becomes 0.
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetVideoRotate(c, toInt(degrees % 360)); });
}

int NcSetVideoMirror_Player(void* h, unsigned mirror)
{
    // Switches are brought to 0 or 1 before they reach a row, here and in the other on/off
    // setters: a caller's 2 or 255 means on.
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetVideoMirror(c, mirror ? 1 : 0); });
}

int NcSetVideoPadAndColor_Player(void* h, unsigned pad, unsigned color)
{
    // The color is not clamped: all 32 bits are kept, and one with its top bit set travels as a
    // negative int.
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetVideoPadAndColor(c, pad ? 1 : 0, toInt(color)); });
}

int NcSetVideoCrop_Player(void* h, double x, double y, double width, double height)
{
    // Checked before the player is looked up, so a refused rectangle leaves the record as it was.
    if (!cropTaken(x, y, width, height))
        return 0;
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetVideoCrop(c, x, y, width, height); });
}

int NcSetVideoAspectRatio_Player(void* h, unsigned x, unsigned y)
{
    // Neither side of the ratio is limited here; whether a pair such as 0 and 0 is taken is the
    // row's decision.
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetVideoAspectRatio(c, toInt(x), toInt(y)); });
}

int NcSetVideoSaturation_Player(void* h, unsigned percent)
{
    // Passed on without a clamp, so the range is the row's to judge; its refusal becomes the 0
    // returned.
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetVideoSaturation(c, toInt(percent)); });
}

int NcSetVideoContrast_Player(void* h, unsigned percent)
{
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetVideoContrast(c, toInt(percent)); });
}

// Hue and brightness are signed values the caller passes through the unsigned type.
int NcSetVideoHue_Player(void* h, unsigned hue)
{
    // A caller's -30 arrives as 4294967266 and is turned back into -30. A clamp with std::min
    // ahead of the conversion would turn each negative hue into the upper limit.
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetVideoHue(c, toInt(hue)); });
}

int NcSetVideoYOffset_Player(void* h, unsigned brightness)
{
    // Signed like the hue, and unclamped for the same reason.
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetVideoYOffset(c, toInt(brightness)); });
}

// ---- Overlay slots ----

int NcSetVideoWatermarkMaxCount_Player(void* h, unsigned count)
{
    // Three slots are all the graph draws.
    const int slots = toInt(std::min(count, 3u));
    // The limit was applied to the unsigned count, so 4294967295 gives 3 slots and not -1.
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetVideoWatermarkMaxCount(c, slots); });
}

// The choice lasts beyond this call: the slot setters that follow write to this slot, and the
// measured boxes are read for it. Call it before them whenever another overlay is meant.
int NcSetWatermarkIndex_Player(void* h, unsigned index)
{
    auto p = heldPlayer(h);
    return p && p->edits().chooseSlot(index) ? 1 : 0;
}

// Goes through a call of its own and not through a converter row, as the border switches also stay
// out of the converter configuration. An alpha of 300 is taken as 255.
int NcSetWatermarkBorderAlpha_Player(void* h, unsigned alpha)
{
    auto p = heldPlayer(h);
    return p && p->edits().setBorderAlpha(toInt(std::min(alpha, 255u))) ? 1 : 0;
}

// ---- Image overlay ----

int NcSetWatermarkImageFile_Player(void* h, const char* path)
{
    // The probe runs before the player is looked up, so a slow file does not keep the player held
    // while it is read. The price is that the file is opened even for a released handle.
    if (!empty(path) && !pictureReadable(path))
        return 0;
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkImageFile(c, path); });
}

int NcSetWatermarkImageMaskFile_Player(void* h, const char* path)
{
    // The mask is probed as a picture of its own; nothing here compares it with the overlay image.
    if (!empty(path) && !pictureReadable(path))
        return 0;
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkImageMaskFile(c, path); });
}

int NcSetWatermarkImageMirror_Player(void* h, unsigned mirror)
{
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkImageMirror(c, mirror ? 1 : 0); });
}

int NcSetWatermarkImageShowTime_Player(void* h, uint64_t start, uint64_t end)
{
    // The times are written straight into the slot's record without a setter row, so the write
    // itself refuses nothing: start and end are neither compared nor limited.
    return editSlot(h, [=](NcConvertConfig& c) {
        c.watermark().image.showStart = start;
        c.watermark().image.showEnd = end;
        return true;
    });
}

// A conversion never gets a split time of an overlay picture: taken and not used, so the preview stays
// what the output gets.
int NcSetWatermarkImageSplitTime_Player(void* h, uint64_t, uint64_t)
{
    // The empty write still goes through editSlot, so the handle is checked and the answer comes
    // about as for the other slot setters.
    return editSlot(h, [](NcConvertConfig&) { return true; });
}

int NcSetWatermarkImageMixMode_Player(void* h, unsigned mode)
{
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkImageMixMode(c, toInt(mode)); });
}

int NcSetWatermarkImagePosition_Player(void* h, double x, double y)
{
    // Only infinities and NaN are refused. Negative positions and positions beyond the picture go
    // on to the row, which lets an overlay be asked for partly outside.
    if (!std::isfinite(x) || !std::isfinite(y))
        return 0;
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkImagePosition(c, x, y); });
}

int NcSetWatermarkImageSize_Player(void* h, double width, double height)
{
    // Unlike the crop, a size of 0 passes this test; only negative and non-finite sizes are turned
    // away.
    if (!std::isfinite(width) || !std::isfinite(height) || width < 0 || height < 0)
        return 0;
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkImageSize(c, width, height); });
}

int NcSetWatermarkImageAngle_Player(void* h, int degrees)
{
    // The angle is signed already and is not reduced to one turn here, unlike the picture's
    // rotation.
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkImageAngle(c, degrees); });
}

int NcSetWatermarkImageAlpha_Player(void* h, unsigned alpha)
{
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkImageAlpha(c, toInt(std::min(alpha, 255u))); });
}

int NcSetWatermarkImageScale_Player(void* h, unsigned x, unsigned y)
{
    // Each axis is capped on its own, so an uneven pair changes its proportion: 2000 by 500
    // becomes 1000 by 500.
    return editSlot(h, [=](NcConvertConfig& c) {
        return NcConfigRows::SetWatermarkImageScale(c, toInt(std::min(x, 1000u)), toInt(std::min(y, 1000u)));
    });
}

int NcSetWatermarkImageLoop_Player(void* h, unsigned loop)
{
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkImageLoop(c, loop ? 1 : 0); });
}

int NcSetWatermarkImageCrop_Player(void* h, double x, double y, double width, double height)
{
    // Shares the test of the picture's crop, so both take fractions and not pixels.
    if (!cropTaken(x, y, width, height))
        return 0;
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkImageCrop(c, x, y, width, height); });
}

int NcEnableWatermarkImageBorder_Player(void* h, int enable)
{
    // Written to the slot's preview settings only, so the converter configuration does not change.
    // The parameter is signed here: -1 also switches the border on.
    return editPreview(h, [=](NcPlayerEdits::Preview&, NcPlayerEdits::Preview::Slot& s) { s.imageBorder = enable ? 1 : 0; });
}

// ---- Text overlay ----

int NcSetWatermarkText_Player(void* h, const char* text)
{
    // The limit counts bytes and not characters, without the closing zero: 65536 bytes are taken,
    // 65537 are not. The null test comes first because the length of a null text cannot be
    // measured; null itself goes on to the row.
    if (text && std::char_traits<char>::length(text) > kMaxTextBytes)
        return 0;
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkText(c, text); });
}

int NcSetWatermarkTextShowTime_Player(void* h, uint64_t start, uint64_t end)
{
    // Mirrors the image's show time but fills the text's own fields, so the two overlays of one
    // slot can appear at different times.
    return editSlot(h, [=](NcConvertConfig& c) {
        c.watermark().text.showStart = start;
        c.watermark().text.showEnd = end;
        return true;
    });
}

int NcSetWatermarkTextLayerTopmost_Player(void* h, unsigned topmost)
{
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkTextLayerTopmost(c, topmost ? 1 : 0); });
}

int NcSetWatermarkTextScale_Player(void* h, unsigned x, unsigned y)
{
    return editSlot(h, [=](NcConvertConfig& c) {
        return NcConfigRows::SetWatermarkTextScale(c, toInt(std::min(x, 1000u)), toInt(std::min(y, 1000u)));
    });
}

// A family that is not installed falls back to the default sans font when the graph is built.
int NcSetWatermarkTextFont_Player(void* h, const char* family)
{
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkTextFont(c, family); });
}

int NcSetWatermarkTextSize_Player(void* h, unsigned size)
{
    // Clamped rather than refused: a size of 5000 succeeds as 1000, so a returned 1 does not mean
    // the size was taken as given.
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkTextSize(c, toInt(std::min(size, 1000u))); });
}

int NcSetWatermarkTextBold_Player(void* h, unsigned bold)
{
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkTextBold(c, bold ? 1 : 0); });
}

int NcSetWatermarkTextItalic_Player(void* h, unsigned italic)
{
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkTextItalic(c, italic ? 1 : 0); });
}

int NcSetWatermarkTextUnderline_Player(void* h, unsigned underline)
{
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkTextUnderline(c, underline ? 1 : 0); });
}

int NcSetWatermarkTextStrikeout_Player(void* h, unsigned strikeout)
{
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkTextStrikeout(c, strikeout ? 1 : 0); });
}

int NcSetWatermarkTextColor_Player(void* h, unsigned color)
{
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkTextColor(c, toInt(color)); });
}

int NcSetWatermarkTextShadowColor_Player(void* h, unsigned color)
{
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkTextShadowColor(c, toInt(color)); });
}

int NcSetWatermarkTextOutlineColor_Player(void* h, unsigned color)
{
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkTextOutlineColor(c, toInt(color)); });
}

int NcSetWatermarkTextShadowOffset_Player(void* h, double offset)
{
    // NaN or an infinity would otherwise enter the record and spread through later arithmetic.
    // Sign and range are not looked at here, so negative offsets reach the row.
    if (!std::isfinite(offset))
        return 0;
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkTextShadowOffset(c, offset); });
}

int NcSetWatermarkTextOutlineSize_Player(void* h, double size)
{
    if (!std::isfinite(size))
        return 0;
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkTextOutlineSize(c, size); });
}

int NcSetWatermarkTextAngle_Player(void* h, int degrees)
{
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkTextAngle(c, degrees); });
}

int NcEnableWatermarkTextBorder_Player(void* h, unsigned enable)
{
    // Kept apart from the image's border switch of the same slot, so either can be on without the
    // other.
    return editPreview(h, [=](NcPlayerEdits::Preview&, NcPlayerEdits::Preview::Slot& s) { s.textBorder = enable ? 1 : 0; });
}

int NcSetWatermarkTextAlpha_Player(void* h, unsigned alpha)
{
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkTextAlpha(c, toInt(std::min(alpha, 255u))); });
}

int NcSetWatermarkTextPosition_Player(void* h, double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return 0;
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkTextPosition(c, x, y); });
}

int NcSetWatermarkTextSpacingH_Player(void* h, double spacing)
{
    if (!std::isfinite(spacing))
        return 0;
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkTextSpacingH(c, spacing); });
}

int NcSetWatermarkTextSpacingV_Player(void* h, double spacing)
{
    if (!std::isfinite(spacing))
        return 0;
    return editSlot(h, [=](NcConvertConfig& c) { return NcConfigRows::SetWatermarkTextSpacingV(c, spacing); });
}

// ---- Subtitles ----

int NcSetSubtlIndex_Player(void* h, unsigned index)
{
    // Any index that turns negative is brought to the single value -1: both 4294967295 and
    // 4294967294 give -1, while 3 stays 3.
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetSubtlIndex(c, toInt(index) < 0 ? -1 : toInt(index)); });
}

int NcSetSubtlFile_Player(void* h, const char* path)
{
    // Needs a subtitle stream inside, not merely a file that opens, so a sound file without one is
    // refused here and the subtitle file set before stays.
    if (!empty(path) && !subtitleReadable(path))
        return 0;
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetSubtlFile(c, path); });
}

int NcEnableClosedCaption_Player(void* h, unsigned enable)
{
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::EnableClosedCaption(c, enable ? 1 : 0); });
}

int NcSetSubtlAlpha_Player(void* h, unsigned alpha)
{
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetSubtlAlpha(c, toInt(std::min(alpha, 255u))); });
}

int NcSetSubtlScale_Player(void* h, unsigned x, unsigned y)
{
    return edit(h, [=](NcConvertConfig& c) {
        return NcConfigRows::SetSubtlScale(c, toInt(std::min(x, 1000u)), toInt(std::min(y, 1000u)));
    });
}

int NcSetSubtlDelay_Player(void* h, int64_t delay)
{
    // Signed and 64 bits wide, so a negative delay arrives unchanged; nothing is clamped on the
    // way to the row.
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetSubtlDelay(c, delay); });
}

int NcSetSubtlTextFont_Player(void* h, const char* family)
{
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetSubtlTextFont(c, family); });
}

int NcSetSubtlTextSize_Player(void* h, unsigned size)
{
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetSubtlTextSize(c, toInt(std::min(size, 1000u))); });
}

int NcSetSubtlTextBold_Player(void* h, unsigned bold)
{
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetSubtlTextBold(c, bold ? 1 : 0); });
}

int NcSetSubtlTextItalic_Player(void* h, unsigned italic)
{
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetSubtlTextItalic(c, italic ? 1 : 0); });
}

int NcSetSubtlTextUnderline_Player(void* h, unsigned underline)
{
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetSubtlTextUnderline(c, underline ? 1 : 0); });
}

int NcSetSubtlTextStrikeout_Player(void* h, unsigned strikeout)
{
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetSubtlTextStrikeout(c, strikeout ? 1 : 0); });
}

int NcSetSubtlTextColor_Player(void* h, unsigned color)
{
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetSubtlTextColor(c, toInt(color)); });
}

int NcSetSubtlTextShadowColor_Player(void* h, unsigned color)
{
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetSubtlTextShadowColor(c, toInt(color)); });
}

int NcSetSubtlTextOutlineColor_Player(void* h, unsigned color)
{
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetSubtlTextOutlineColor(c, toInt(color)); });
}

int NcSetSubtlTextShadowOffset_Player(void* h, double offset)
{
    if (!std::isfinite(offset))
        return 0;
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetSubtlTextShadowOffset(c, offset); });
}

int NcSetSubtlTextOutlineSize_Player(void* h, double size)
{
    if (!std::isfinite(size))
        return 0;
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetSubtlTextOutlineSize(c, size); });
}

int NcSetSubtlTextAlign_Player(void* h, unsigned align)
{
    // The alignment is handed on as a plain number; values without a meaning are for the row to
    // turn down.
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetSubtlTextAlign(c, toInt(align)); });
}

int NcSetSubtlTextSpacingH_Player(void* h, double spacing)
{
    if (!std::isfinite(spacing))
        return 0;
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetSubtlTextSpacingH(c, spacing); });
}

int NcSetSubtlTextSpacingV_Player(void* h, double spacing)
{
    if (!std::isfinite(spacing))
        return 0;
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetSubtlTextSpacingV(c, spacing); });
}

int NcSetSubtlTextMarginH_Player(void* h, double margin)
{
    if (!std::isfinite(margin))
        return 0;
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetSubtlTextMarginH(c, margin); });
}

int NcSetSubtlTextMarginV_Player(void* h, double margin)
{
    if (!std::isfinite(margin))
        return 0;
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetSubtlTextMarginV(c, margin); });
}

// ---- Sound (kept in the record; the audio graph reads it) ----

int NcSetAudioEqualize_Player(void* h, const double* frequencies, const double* gains, unsigned count)
{
    // A count of 0 is allowed with null arrays, since then there are no bands to read. With a
    // count above 0 both arrays are needed, as each band takes its frequency and its gain from the
    // same index.
    if (count > 0 && (!frequencies || !gains))
        return 0;
    // Bands beyond 1024 are not passed on, and the call can still succeed: a count of 2000 is
    // handed over as 1024.
    const int bands = toInt(std::min(count, 1024u));
    // Calls the configuration directly, not a setter row. The lambda holds only the two pointers,
    // so both arrays must have at least the passed number of values.
    return edit(h, [=](NcConvertConfig& c) { return c.setEqualizer(frequencies, gains, bands); });
}

int NcSetAudioRate_Player(void* h, uint64_t percent)
{
    // The limit is applied in 64 bits, before the cast. A bare cast would commonly cut 4294967396
    // down to 100 and look like an ordinary rate; this way it becomes INT_MAX.
    const int rate = static_cast<int>(std::min<uint64_t>(percent, INT_MAX));
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetAudioRate(c, rate); });
}

int NcSetAudioBackgroundIndex_Player(void* h, unsigned index)
{
    // An index above INT_MAX is refused here, while the subtitle index turns such a value into -1.
    if (toInt(index) < 0)
        return 0;
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetAudioBackgroundIndex(c, toInt(index)); });
}

int NcSetAudioBackgroundFile_Player(void* h, const char* path)
{
    // The file must hold readable sound, which is checked when it is set and not at the next start
    // of playback or conversion.
    if (!empty(path) && !soundReadable(path))
        return 0;
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetAudioBackgroundFile(c, path); });
}

int NcSetAudioBackgroundLoop_Player(void* h, unsigned loop)
{
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetAudioBackgroundLoop(c, loop ? 1 : 0); });
}

int NcSetAudioBackgroundMixMode_Player(void* h, unsigned mode)
{
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetAudioBackgroundMixMode(c, toInt(mode)); });
}

int NcSetAudioBackgroundVolume_Player(void* h, unsigned percent)
{
    // The volume may go above 100 percent, up to 200; 250 is taken as 200.
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetAudioBackgroundVolume(c, toInt(std::min(percent, 200u))); });
}

int NcSetAudioBackgroundWeight_Player(void* h, unsigned percent)
{
    // The weight ends at 100, unlike the volume: 150 is taken as 100.
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetAudioBackgroundWeight(c, toInt(std::min(percent, 100u))); });
}

int NcSetAudioBackgroundShowTime_Player(void* h, uint64_t start, uint64_t end)
{
    // Goes through a setter row, unlike the show times of the overlays, so the row may refuse a
    // pair of times.
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetAudioBackgroundShowTime(c, start, end); });
}

int NcSetAudioBackgroundSplitTime_Player(void* h, uint64_t start, uint64_t end)
{
    return edit(h, [=](NcConvertConfig& c) { return NcConfigRows::SetAudioBackgroundSplitTime(c, start, end); });
}

// ---- Measured overlay boxes ----
// The boxes of the current overlay slot on the processed picture; 0 for a released handle.
namespace {
// Shared by the getters below, each of which calls it afresh. A caller reading position and size
// by separate calls may therefore mix two states when an edit falls between them.
NcOverlayBoxes::Boxes boxes(void* h)
{
    auto p = heldPlayer(h);
    if (!p)
        return {};
    // Starts at 0 by 0 so that the size is defined even if the player has no picture to report.
    int width = 0, height = 0;
    p->processedSize(width, height);
    // The boxes are asked for at the processed picture's size, so the same overlay can measure
    // differently once that size changes. The player stays held across both calls.
    return p->edits().currentBoxes(width, height);
}
}

// The text getters answer 0 for a released handle through the value-initialized boxes, so 0 cannot
// be told from an empty box.
double NcGetWatermarkTextWidth_Player(void* h)
{
    return boxes(h).text.width;
}

double NcGetWatermarkTextHeight_Player(void* h)
{
    return boxes(h).text.height;
}

double NcGetWatermarkTextPosX_Player(void* h)
{
    return boxes(h).text.x;
}

double NcGetWatermarkTextPosY_Player(void* h)
{
    return boxes(h).text.y;
}

// The image getters read the other half of the same result; text and image of a slot are measured
// apart.
double NcGetWatermarkImageWidth_Player(void* h)
{
    return boxes(h).image.width;
}

double NcGetWatermarkImageHeight_Player(void* h)
{
    return boxes(h).image.height;
}

double NcGetWatermarkImagePosX_Player(void* h)
{
    return boxes(h).image.x;
}

double NcGetWatermarkImagePosY_Player(void* h)
{
    return boxes(h).image.y;
}

// ---- An info handle on a player's source ----

int NcOpenWithPlayer_Info(void* infoHandle, void* playerHandle)
{
    // Copies of the player's choice, declared outside the inner block so that they outlive the
    // hold on the player.
    std::string path;
    bool disc = false;
    int program = 0, video = -1, audio = -1;
    {
        // The block ends the hold on the player before the info handle is taken. Opening a source
        // can be slow, and this way it neither keeps the player held nor holds two handles at
        // once.
        auto p = heldPlayer(playerHandle);
        if (!p || !p->sourceChoice(path, disc, program, video, audio))
            return 0;
    }
    NcHandleRef<NcInfo> info(infoHandle, NcGlobal::Kind::Info);
    // A disc and a file need different ways of opening. When the open fails, 0 is returned before
    // a program or track is chosen.
    if (!info || !(disc ? info->openDisc(path) : info->openFile(path)))
        return 0;
    // Program 0 is left to what the open set. A program other than 0 is set before the tracks, so
    // the track choices are made last and are not followed by a program change.
    if (program != 0)
        info->setProgram(static_cast<unsigned>(program));
    // A stream of -1 reaches selectTrack as 4294967295. The answers of both selections are not
    // looked at: once the source is open, the call returns 1.
    info->selectTrack(NcInfo::Track::Video, static_cast<unsigned>(video));
    info->selectTrack(NcInfo::Track::Audio, static_cast<unsigned>(audio));
    return 1;
}

} // extern "C"
