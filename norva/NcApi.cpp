// The exported C functions: each holds its handle for the whole call (NcHandleRef) and answers the failure
// value for anything that is not a live handle, then forwards to the handle's class.

#include "NorvaCodec.h"

#include "NcCodecIds.h"
#include "NcFrame.h"
#include "NcGlobal.h"
#include "NcHandleRef.h"
#include "NcInfo.h"
#include "NcReadBudget.h"
#include "NcStream.h"

#include <algorithm>
#include <climits>
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {
// The limit itself is allowed: 2,147,483,648 bytes pass and one more is refused.
constexpr uint64_t kMaxStreamBytes = 1ull << 31;

using InfoRef = NcHandleRef<NcInfo>;

// Callers keep the result for as long as they use the object, since the hold ends with the ref. A
// failed lookup gives a ref that tests false, which is what the getters turn into their failure
// value.
InfoRef info(void* h)
{
    return InfoRef(h, NcGlobal::Kind::Info);
}

NcHandleRef<NcFrame> frame(void* h)
{
    return NcHandleRef<NcFrame>(h, NcGlobal::Kind::Frame);
}

NcHandleRef<NcStream> stream(void* h)
{
    return NcHandleRef<NcStream>(h, NcGlobal::Kind::Stream);
}

// The object is deleted only once no call holds it any more.
template <typename T> int release(void* h, NcGlobal::Kind kind)
{
    // Retiring comes first: when it fails, nothing is deleted and the answer is 0. T and kind must
    // name the same class, because the cast from void* checks nothing and would otherwise run the
    // wrong destructor.
    if (!NcGlobal::retire(h, kind))
        return 0;
    delete static_cast<T*>(h);
    return 1;
}

// Null means either a dead handle or no selected track of this kind. The stream is borrowed from
// the info, so i has to stay alive while the result is read.
AVStream* track(const InfoRef& i, NcInfo::Track kind)
{
    return i ? i->selected(kind) : nullptr;
}

// Closed captions, when on, stand in for the subtitle selection.
bool captions(const InfoRef& i)
{
    return i && i->closedCaptionsOn();
}

// Three answers: null without a track, an empty string for a track that lacks the tag, else the
// tag's text. The text is not copied; it still belongs to the stream's metadata.
const char* streamTag(const InfoRef& i, NcInfo::Track kind, const char* key)
{
    const AVStream* st = track(i, kind);
    if (!st)
        return nullptr;
    // With flags 0 the whole key must match, but its case does not matter.
    const AVDictionaryEntry* e = av_dict_get(st->metadata, key, nullptr, 0);
    return e ? e->value : "";
}

// The name comes from FFmpeg's own tables, so unlike a tag it does not depend on the info staying
// open.
const char* codecName(const InfoRef& i, NcInfo::Track kind)
{
    const AVStream* st = track(i, kind);
    return st ? avcodec_get_name(st->codecpar->codec_id) : nullptr;
}

int codecId(const InfoRef& i, NcInfo::Track kind)
{
    const AVStream* st = track(i, kind);
    return st ? NcCodecIds::fromAv(st->codecpar->codec_id) : 0;
}

// This and extraDataSize each test the field the other returns, so callers never get a pointer
// with size 0, nor a size with a null pointer.
const unsigned char* extraData(const InfoRef& i, NcInfo::Track kind)
{
    const AVStream* st = track(i, kind);
    return st && st->codecpar->extradata_size > 0 ? st->codecpar->extradata : nullptr;
}

unsigned extraDataSize(const InfoRef& i, NcInfo::Track kind)
{
    const AVStream* st = track(i, kind);
    return st && st->codecpar->extradata ? static_cast<unsigned>(st->codecpar->extradata_size) : 0;
}

// Squeezes 64-bit bit rates into the int the interface returns: 3,000,000,000 becomes
// 2,147,483,647 and -1 becomes 0.
int clampInt(int64_t v)
{
    return v > INT_MAX ? INT_MAX : (v < 0 ? 0 : static_cast<int>(v));
}
} // namespace

extern "C" {

int NcSetGlobalFlags_Global(unsigned threadedDecoding, unsigned quietLog)
{
    NcGlobal::setFlags(threadedDecoding != 0, quietLog != 0);
    return 1;
}

int NcSetDataPath_Global(const char* path)
{
    if (!path)
        return 0;
    NcGlobal::setDataPath(path);
    return 1;
}

int NcSetVideoFrameFormats_Global(const int* formats, int count)
{
    return NcGlobal::setFrameFormats(formats, count) ? 1 : 0;
}

// Takes no handle: the flag is set in NcGlobal, not on one info, so no open media is needed to
// raise or lower it.
int NcSetInterrupt_Global(unsigned raised)
{
    NcGlobal::setInterrupt(raised != 0);
    return 1;
}

int NcSetReadBound_Global(uint64_t bytes)
{
    // 0 selects NcReadBudget::kBytes instead of a bound of nothing. Larger requests are capped
    // before the signed cast, so 2^63 becomes INT64_MAX and not a negative bound.
    NcReadBudget::setBound(bytes == 0 ? NcReadBudget::kBytes : int64_t(std::min<uint64_t>(bytes, INT64_MAX)));
    return 1;
}

// ---- Memory stream ----

void* NcCreate_Stream(const void* data, uint64_t size, unsigned)
{
    // Refused input creates and registers nothing, so there is no handle to release. The unnamed
    // last argument is ignored.
    if (!data || size == 0 || size > kMaxStreamBytes)
        return nullptr;
    auto* s = new NcStream(data, size);
    // Registration has to come before the pointer is handed out: later calls look the handle up by
    // its kind, and release deletes only what it could retire.
    NcGlobal::registerHandle(s, NcGlobal::Kind::Stream);
    return s;
}

int NcRelease_Stream(void* h)
{
    return release<NcStream>(h, NcGlobal::Kind::Stream);
}

// ---- Media info ----

void* NcCreate_Info(int)
{
    // The int argument is ignored. The new info gets its source from one of the three open calls
    // that follow.
    auto* i = new NcInfo;
    NcGlobal::registerHandle(i, NcGlobal::Kind::Info);
    return i;
}

int NcOpen_Info(void* h, const char* path)
{
    auto i = info(h);
    return i && path && i->openFile(path) ? 1 : 0;
}

int NcOpenDVD_Info(void* h, const char* path)
{
    auto i = info(h);
    return i && path && i->openDisc(path) ? 1 : 0;
}

int NcOpenStream_Info(void* h, void* memory)
{
    auto i = info(h);
    // Both handles are held while the open runs, so a release from another thread cannot delete
    // either one meanwhile. The hold on the stream taken here ends when this call returns.
    auto s = stream(memory);
    return i && s && i->openStream(*s) ? 1 : 0;
}

// Unlike release, this leaves the handle valid, so the same info can be asked to open again. The
// answer is 1 for every live handle, as close() reports nothing back.
int NcClose_Info(void* h)
{
    auto i = info(h);
    if (!i)
        return 0;
    i->close();
    return 1;
}

int NcRelease_Info(void* h)
{
    return release<NcInfo>(h, NcGlobal::Kind::Info);
}

const char* NcGetFormatName_Info(void* h)
{
    auto i = info(h);
    return i ? i->formatName() : nullptr;
}

// 0 is also the answer for a dead handle, so it cannot be told apart from a duration that is
// reported as 0.
uint64_t NcGetDuration_Info(void* h)
{
    auto i = info(h);
    return i ? i->duration() : 0;
}

int NcCanSeek_Info(void* h)
{
    auto i = info(h);
    return i && i->canSeek() ? 1 : 0;
}

const char* NcGetMetaData_Info(void* h, const char* key)
{
    auto i = info(h);
    return i && key ? i->metaData(key) : nullptr;
}

// A blob is not a registered handle: it is cast directly and only null is caught. The pointer must
// be to an NcMetaDataBlob that still exists.
const unsigned char* NcGetMetaDataBlobData_Info(const void* blob)
{
    return blob ? static_cast<const NcMetaDataBlob*>(blob)->data : nullptr;
}

uint32_t NcGetMetaDataBlobSize_Info(const void* blob)
{
    return blob ? static_cast<const NcMetaDataBlob*>(blob)->size : 0;
}

int NcGetProgrCount_Info(void* h)
{
    auto i = info(h);
    return i ? i->programCount() : 0;
}

int NcSetProgrIndex_Info(void* h, unsigned index)
{
    auto i = info(h);
    return i && i->setProgram(index) ? 1 : 0;
}

const char* NcGetProgrName_Info(void* h)
{
    auto i = info(h);
    return i ? i->programName() : nullptr;
}

// Counts the tracks present, not the selection, so this can be 1 while the getters that go through
// track() find nothing selected.
int NcHasVideo_Info(void* h)
{
    auto i = info(h);
    return i && i->trackCount(NcInfo::Track::Video) > 0 ? 1 : 0;
}

int NcHasAudio_Info(void* h)
{
    auto i = info(h);
    return i && i->trackCount(NcInfo::Track::Audio) > 0 ? 1 : 0;
}

int NcGetVideoCount_Info(void* h)
{
    auto i = info(h);
    return i ? i->trackCount(NcInfo::Track::Video) : 0;
}

int NcGetAudioCount_Info(void* h)
{
    auto i = info(h);
    return i ? i->trackCount(NcInfo::Track::Audio) : 0;
}

int NcGetSubtlCount_Info(void* h)
{
    auto i = info(h);
    return i ? i->trackCount(NcInfo::Track::Subtitle) : 0;
}

// A successful selection changes which stream the later NcGetVideo calls describe, because track()
// asks the info for its selection each time.
int NcSetVideoIndex_Info(void* h, unsigned index)
{
    auto i = info(h);
    return i && i->selectTrack(NcInfo::Track::Video, index) ? 1 : 0;
}

int NcSetAudioIndex_Info(void* h, unsigned index)
{
    auto i = info(h);
    return i && i->selectTrack(NcInfo::Track::Audio, index) ? 1 : 0;
}

int NcSetSubtlIndex_Info(void* h, unsigned index)
{
    auto i = info(h);
    return i && i->selectTrack(NcInfo::Track::Subtitle, index) ? 1 : 0;
}

// The result tells whether the switch was accepted, not whether captions are now on. While they
// are on, the subtitle codec id, codec name, language and title answer for the captions; extra
// data and the 64-bit value still come from the selected track.
int NcEnableClosedCaption_Info(void* h, unsigned enable)
{
    auto i = info(h);
    return i && i->enableClosedCaptions(enable != 0) ? 1 : 0;
}

int NcSetSubtlFile_Info(void* h, const char* path)
{
    return NcSetSubtlFileEx_Info(h, path, 0, 0);
}

int NcSetSubtlFileEx_Info(void* h, const char* path, unsigned track, unsigned)
{
    auto i = info(h);
    // A null path is not refused, as it is in NcOpen_Info: it is handed on as an empty string, so
    // setSubtitleFile has no null to deal with.
    return i && i->setSubtitleFile(path ? path : "", track) ? 1 : 0;
}

int NcSetSubtlStream_Info(void* h, void* memory)
{
    return NcSetSubtlStreamEx_Info(h, memory, 0, 0);
}

int NcSetSubtlStreamEx_Info(void* h, void* memory, unsigned track, unsigned)
{
    auto i = info(h);
    auto s = stream(memory);
    // A null memory is allowed through, but a pointer that is no live stream is refused. Without
    // the second test a stale handle would look the same as passing none.
    if (!i || (memory && !s))
        return 0;
    return i->setSubtitleStream(s.get(), track) ? 1 : 0;
}

int NcGetVideoWidth_Info(void* h)
{
    auto i = info(h);
    return i ? i->videoWidth() : 0;
}

int NcGetVideoHeight_Info(void* h)
{
    auto i = info(h);
    return i ? i->videoHeight() : 0;
}

// X and Y are the two halves of one ratio. Both are 0 for a dead handle, so check Y before
// dividing.
int NcGetVideoAspectRatioX_Info(void* h)
{
    auto i = info(h);
    return i ? i->aspectX() : 0;
}

int NcGetVideoAspectRatioY_Info(void* h)
{
    auto i = info(h);
    return i ? i->aspectY() : 0;
}

// The rate is Num / Den, for example 30000 / 1001 for about 29.97 frames a second. Den is 0 for a
// dead handle.
int NcGetVideoFrameRateNum_Info(void* h)
{
    auto i = info(h);
    return i ? i->frameRateNum() : 0;
}

int NcGetVideoFrameRateDen_Info(void* h)
{
    auto i = info(h);
    return i ? i->frameRateDen() : 0;
}

int NcGetVideoCodecId_Info(void* h)
{
    // The temporary ref lives until the end of this full expression, so the handle is still held
    // while codecId reads the stream.
    return codecId(info(h), NcInfo::Track::Video);
}

const char* NcGetVideoCodecName_Info(void* h)
{
    return codecName(info(h), NcInfo::Track::Video);
}

const char* NcGetVideoLanguage_Info(void* h)
{
    return streamTag(info(h), NcInfo::Track::Video, "language");
}

const char* NcGetVideoTrackTitle_Info(void* h)
{
    return streamTag(info(h), NcInfo::Track::Video, "title");
}

const unsigned char* NcGetVideoExtraData_Info(void* h)
{
    return extraData(info(h), NcInfo::Track::Video);
}

unsigned NcGetVideoExtraDataSize_Info(void* h)
{
    return extraDataSize(info(h), NcInfo::Track::Video);
}

int NcGetVideoTrackParamA_Info(void* h)
{
    auto i = info(h);
    const AVStream* st = track(i, NcInfo::Track::Video);
    // For video this is FFmpeg's pixel format number. 0 is ambiguous, being both the answer
    // without a track and AV_PIX_FMT_YUV420P; an unknown format is -1.
    return st ? st->codecpar->format : 0;
}

int NcGetVideoTrackParamB_Info(void* h)
{
    auto i = info(h);
    const AVStream* st = track(i, NcInfo::Track::Video);
    return st ? clampInt(st->codecpar->bit_rate) : 0;
}

int NcGetVideoTrackParamC_Info(void* h)
{
    auto i = info(h);
    return i ? i->rotation() : 0;
}

uint64_t NcGetVideoTrackValue64_Info(void* h)
{
    auto i = info(h);
    const AVStream* st = track(i, NcInfo::Track::Video);
    // FFmpeg leaves nb_frames at 0 when the count is not known, so 0 does not mean an empty track.
    return st && st->nb_frames > 0 ? static_cast<uint64_t>(st->nb_frames) : 0;
}

int NcGetAudioCodecId_Info(void* h)
{
    return codecId(info(h), NcInfo::Track::Audio);
}

const char* NcGetAudioCodecName_Info(void* h)
{
    return codecName(info(h), NcInfo::Track::Audio);
}

const char* NcGetAudioLanguage_Info(void* h)
{
    return streamTag(info(h), NcInfo::Track::Audio, "language");
}

const char* NcGetAudioTrackTitle_Info(void* h)
{
    return streamTag(info(h), NcInfo::Track::Audio, "title");
}

const unsigned char* NcGetAudioExtraData_Info(void* h)
{
    return extraData(info(h), NcInfo::Track::Audio);
}

unsigned NcGetAudioExtraDataSize_Info(void* h)
{
    return extraDataSize(info(h), NcInfo::Track::Audio);
}

// The letters do not line up with the video ones: here A is the sample rate, B the channel count,
// C the sample format, D the bit rate and E the profile.
int NcGetAudioTrackParamA_Info(void* h)
{
    auto i = info(h);
    const AVStream* st = track(i, NcInfo::Track::Audio);
    return st ? st->codecpar->sample_rate : 0;
}

int NcGetAudioTrackParamB_Info(void* h)
{
    auto i = info(h);
    const AVStream* st = track(i, NcInfo::Track::Audio);
    return st ? st->codecpar->ch_layout.nb_channels : 0;
}

int NcGetAudioTrackParamC_Info(void* h)
{
    auto i = info(h);
    const AVStream* st = track(i, NcInfo::Track::Audio);
    return st ? st->codecpar->format : 0;
}

int NcGetAudioTrackParamD_Info(void* h)
{
    auto i = info(h);
    const AVStream* st = track(i, NcInfo::Track::Audio);
    return st ? clampInt(st->codecpar->bit_rate) : 0;
}

int NcGetAudioTrackParamE_Info(void* h)
{
    auto i = info(h);
    const AVStream* st = track(i, NcInfo::Track::Audio);
    // 0 is a real profile for some codecs (AAC Main), and FFmpeg marks an unknown one with a
    // negative number, so 0 alone does not prove a missing track.
    return st ? st->codecpar->profile : 0;
}

uint64_t NcGetAudioTrackValue64_Info(void* h)
{
    auto i = info(h);
    const AVStream* st = track(i, NcInfo::Track::Audio);
    // The mask describes the speakers by itself only in native order, where stereo is 0x3; a
    // custom order keeps a pointer in the same union. Other layouts therefore answer 0, and the
    // channel count is still available from parameter B.
    if (!st || st->codecpar->ch_layout.order != AV_CHANNEL_ORDER_NATIVE)
        return 0;
    return st->codecpar->ch_layout.u.mask;
}

int NcGetSubtlCodecId_Info(void* h)
{
    auto i = info(h);
    if (captions(i))
        return NcCodecIds::ClosedCaptionFourcc;
    return codecId(i, NcInfo::Track::Subtitle);
}

const char* NcGetSubtlCodecName_Info(void* h)
{
    auto i = info(h);
    if (captions(i))
        return avcodec_get_name(AV_CODEC_ID_EIA_608);
    return codecName(i, NcInfo::Track::Subtitle);
}

const char* NcGetSubtlLanguage_Info(void* h)
{
    // An empty string, not null, makes captions look like a track without a language tag, the same
    // answer streamTag gives for one.
    auto i = info(h);
    if (captions(i))
        return "";
    return streamTag(i, NcInfo::Track::Subtitle, "language");
}

const char* NcGetSubtlTrackTitle_Info(void* h)
{
    auto i = info(h);
    if (captions(i))
        return "";
    return streamTag(i, NcInfo::Track::Subtitle, "title");
}

const unsigned char* NcGetSubtlExtraData_Info(void* h)
{
    return extraData(info(h), NcInfo::Track::Subtitle);
}

unsigned NcGetSubtlExtraDataSize_Info(void* h)
{
    return extraDataSize(info(h), NcInfo::Track::Subtitle);
}

uint64_t NcGetSubtlTrackValue64_Info(void* h)
{
    auto i = info(h);
    const AVStream* st = track(i, NcInfo::Track::Subtitle);
    // Going through unsigned first keeps the top bit from spreading: flags of 0x80000000 stay so,
    // where a direct cast of the negative int would give 0xFFFFFFFF80000000.
    return st ? static_cast<uint64_t>(static_cast<unsigned>(st->disposition)) : 0;
}

int NcGetChapterCount_Info(void* h)
{
    auto i = info(h);
    return i ? i->chapterCount() : 0;
}

// chapter() fills start, length and title together and each of the three getters keeps one. A bad
// index gives 0, which is also a normal start for the first chapter, so bound the index by
// NcGetChapterCount_Info.
uint64_t NcGetChapterStartTime_Info(void* h, unsigned index)
{
    auto i = info(h);
    uint64_t start = 0;
    uint64_t length = 0;
    const char* title = nullptr;
    return i && i->chapter(index, start, length, title) ? start : 0;
}

uint64_t NcGetChapterDuration_Info(void* h, unsigned index)
{
    auto i = info(h);
    uint64_t start = 0;
    uint64_t length = 0;
    const char* title = nullptr;
    return i && i->chapter(index, start, length, title) ? length : 0;
}

const char* NcGetChapterTitle_Info(void* h, unsigned index)
{
    auto i = info(h);
    uint64_t start = 0;
    uint64_t length = 0;
    const char* title = nullptr;
    return i && i->chapter(index, start, length, title) ? title : nullptr;
}

// The caller gives the returned image back through NcFreeVideoImage_Info, which needs a live info
// handle, so free images before releasing the info. The last argument is ignored.
unsigned char* NcGetVideoImage_Info(
    void* h, uint64_t time, unsigned kind, unsigned width, unsigned height, unsigned)
{
    auto i = info(h);
    return i ? i->image(time, kind, width, height) : nullptr;
}

unsigned NcGetVideoImageSize_Info(const unsigned char* image)
{
    // The size is looked up by the image's address, so no info handle is needed.
    return NcGlobal::imageSize(image);
}

int NcFreeVideoImage_Info(void* h, unsigned char* image)
{
    auto i = info(h);
    return i && image && i->freeImage(image) ? 1 : 0;
}

// ---- Frames ----

void* NcCreate_Frame(void)
{
    auto* f = new NcFrame;
    NcGlobal::registerHandle(f, NcGlobal::Kind::Frame);
    return f;
}

void* NcReference_Frame(void* h)
{
    auto f = frame(h);
    return f ? f->reference() : nullptr;
}

int NcRelease_Frame(void* h)
{
    return release<NcFrame>(h, NcGlobal::Kind::Frame);
}

int NcGetVideoFormat_Frame(void* h)
{
    auto f = frame(h);
    // Failure is -1 here, where the size getters below use 0, so that format number 0 stays a
    // usable answer.
    return f ? f->format() : -1;
}

int NcGetVideoWidth_Frame(void* h)
{
    auto f = frame(h);
    return f ? f->width() : 0;
}

int NcGetVideoHeight_Frame(void* h)
{
    auto f = frame(h);
    return f ? f->height() : 0;
}

// Rows are reached by stepping this many bytes in the plane, which can be more than the visible
// width takes.
int NcGetVideoStride_Frame(void* h, unsigned plane)
{
    auto f = frame(h);
    return f ? f->stride(plane) : 0;
}

// The hold on the frame ends on return, so the caller must not release the frame while it still
// uses the pointer.
unsigned char* NcGetVideoData_Frame(void* h, unsigned plane)
{
    auto f = frame(h);
    return f ? f->data(plane) : nullptr;
}

} // extern "C"
