/*
 * Reads the properties, metadata, chapters, tracks and still pictures of one media source through
 * a library handle. The handle is either created here and owned, or borrowed from another owner;
 * m_owned records which, and so decides whether Release_Info closes it or just forgets it. An
 * owned handle goes from Create_Info through one of the opens to the getters, while a borrowed one
 * is already kept open by its owner. Most methods are a single call to forward or succeeds with
 * m_handle; the second argument of forward is the answer given when there is no handle.
 */
#include "YWInfoClass.h"

#include "HandleCall.h"
#include "NorvaCodec.h"

// The header repeats these two values as its own constants. Should the library's values ever
// differ, the build stops here instead of GetVideoImage_Info asking for the wrong kind of picture.
static_assert(
    YWInfoClass::kImageBmp == NC_IMAGE_KIND_BMP && YWInfoClass::kImageEncoded == NC_IMAGE_KIND_ENCODED,
    "picture kinds reach the library unchanged");

using handle_call::forward;
using handle_call::succeeds;

YWInfoClass::YWInfoClass(QObject* parent)
    : QObject(parent)
{
}

YWInfoClass::~YWInfoClass()
{
    Release_Info();
}

void YWInfoClass::Release_Info()
{
    // Only an owned handle is closed and then released, in that order, because the release gives
    // the handle up. A borrowed one skips this block, since its owner still uses it.
    if (m_handle && m_owned) {
        NcClose_Info(m_handle);
        NcRelease_Info(m_handle);
    }
    m_handle = nullptr;
    // Both fields are reset together, so a second call finds nothing to do and Borrow_Info can
    // rely on m_owned being false.
    m_owned = false;
}

void YWInfoClass::Create_Info()
{
    // A borrowed handle counts too: it is kept and stays borrowed. Call Release_Info first to get
    // a fresh one.
    if (m_handle)
        return;
    m_handle = NcCreate_Info(-1);
    // Stays false when the library made no handle, so m_owned is true only while there is
    // something to give back.
    m_owned = m_handle != nullptr;
}

void YWInfoClass::Borrow_Info(void* handle)
{
    Release_Info();
    // m_owned is already false after the release above and has to stay so. A null handle simply
    // leaves the object empty.
    m_handle = handle;
}

bool YWInfoClass::IsCreateInfo() const
{
    return m_handle != nullptr;
}

bool YWInfoClass::Open_Info(const char* path)
{
    return succeeds(m_handle, NcOpen_Info, path);
}

bool YWInfoClass::OpenDVD_Info(const char* path)
{
    return succeeds(m_handle, NcOpenDVD_Info, path);
}

// player is a raw library handle, such as YWPlayerClass::getPlayer answers, not a pointer to a
// YWPlayerClass; with void* the compiler accepts either.
bool YWInfoClass::OpenWithPlayer_Info(void* player)
{
    return succeeds(m_handle, NcOpenWithPlayer_Info, player);
}

bool YWInfoClass::OpenMemory_Info(const void* data, uint64_t size)
{
    // Tested before the stream is made, so that no stream is created that nothing could open.
    if (!m_handle)
        return false;
    // The info handle keeps its own reference to the stream's bytes.
    void* stream = NcCreate_Stream(data, size, 0);
    if (!stream)
        return false;
    const bool opened = NcOpenStream_Info(m_handle, stream) != 0;
    // Gives back this method's own reference whether or not the open worked; without it each call
    // would leave one stream behind.
    NcRelease_Stream(stream);
    return opened;
}

bool YWInfoClass::HasVideo_Info() const
{
    return succeeds(m_handle, NcHasVideo_Info);
}

int YWInfoClass::GetVideoWidth_Info() const
{
    return forward(m_handle, 0, NcGetVideoWidth_Info);
}

int YWInfoClass::GetVideoHeight_Info() const
{
    return forward(m_handle, 0, NcGetVideoHeight_Info);
}

// 0 is also the answer without a handle, so test it before dividing by it.
uint64_t YWInfoClass::GetDuration_Info() const
{
    return forward(m_handle, uint64_t(0), NcGetDuration_Info);
}

const char* YWInfoClass::GetMetaData_Info(const char* key) const
{
    return forward(m_handle, static_cast<const char*>(nullptr), NcGetMetaData_Info, key);
}

// Static, and guarded by blob instead of m_handle, because the blob itself is what the library
// function takes. A null answer from GetMetaData_Info can thus be passed on untested: it gives
// null here and 0 from GetMetaDataBlobSize_Info.
const unsigned char* YWInfoClass::GetMetaDataBlobData_Info(const void* blob)
{
    return blob ? NcGetMetaDataBlobData_Info(blob) : nullptr;
}

uint32_t YWInfoClass::GetMetaDataBlobSize_Info(const void* blob)
{
    return blob ? NcGetMetaDataBlobSize_Info(blob) : 0;
}

unsigned char* YWInfoClass::GetVideoImage_Info(
    unsigned long long time, unsigned kind, unsigned width, unsigned height, unsigned reserved)
{
    // uint64_t and unsigned long long are both 64 bits wide but can be different types, so the
    // time is converted explicitly.
    return forward(m_handle, static_cast<unsigned char*>(nullptr), NcGetVideoImage_Info, uint64_t(time), kind,
        width, height, reserved);
}

// The handle is only tested here, not passed on: the library finds the size from the picture
// pointer alone.
unsigned YWInfoClass::GetVideoImageSize_Info(const unsigned char* image) const
{
    return m_handle ? NcGetVideoImageSize_Info(image) : 0;
}

// Without a handle nothing is freed and the answer is false, so pictures have to be freed before
// Release_Info.
bool YWInfoClass::FreeVideoImage_Info(unsigned char* image)
{
    return succeeds(m_handle, NcFreeVideoImage_Info, image);
}

int YWInfoClass::GetSubtlCount_Info() const
{
    return forward(m_handle, 0, NcGetSubtlCount_Info);
}

bool YWInfoClass::SetProgrIndex_Info(unsigned index)
{
    return succeeds(m_handle, NcSetProgrIndex_Info, index);
}

bool YWInfoClass::SetAudioIndex_Info(unsigned index)
{
    return succeeds(m_handle, NcSetAudioIndex_Info, index);
}

// A caller's -1 converts to 4294967295 where unsigned has 32 bits, which is the all-bits-set value
// that selects none.
bool YWInfoClass::SetSubtlIndex_Info(unsigned index)
{
    return succeeds(m_handle, NcSetSubtlIndex_Info, index);
}

bool YWInfoClass::SetSubtlFile_Info(const char* path)
{
    return succeeds(m_handle, NcSetSubtlFile_Info, path);
}

bool YWInfoClass::EnableClosedCaption_Info(unsigned enable)
{
    return succeeds(m_handle, NcEnableClosedCaption_Info, enable);
}

int YWInfoClass::GetChapterCount_Info() const
{
    return forward(m_handle, 0, NcGetChapterCount_Info);
}

// The index is not compared with GetChapterCount_Info here; callers keep it below that count.
uint64_t YWInfoClass::GetChapterStartTime_Info(unsigned index) const
{
    return forward(m_handle, uint64_t(0), NcGetChapterStartTime_Info, index);
}

uint64_t YWInfoClass::GetChapterDuration_Info(unsigned index) const
{
    return forward(m_handle, uint64_t(0), NcGetChapterDuration_Info, index);
}

const char* YWInfoClass::GetChapterTitle_Info(unsigned index) const
{
    const char* title = forward(m_handle, static_cast<const char*>(nullptr), NcGetChapterTitle_Info, index);
    // Catches both nulls: the one forward gives without a handle and the library's own for a
    // chapter without a title. The other text getters of this class pass null on, so their callers
    // must test before building a string.
    return title ? title : "";
}

const char* YWInfoClass::GetFormatName_Info() const
{
    return forward(m_handle, static_cast<const char*>(nullptr), NcGetFormatName_Info);
}

bool YWInfoClass::CanSeek_Info() const
{
    return succeeds(m_handle, NcCanSeek_Info);
}

int YWInfoClass::GetProgrCount_Info() const
{
    return forward(m_handle, int(0), NcGetProgrCount_Info);
}

const char* YWInfoClass::GetProgrName_Info() const
{
    return forward(m_handle, static_cast<const char*>(nullptr), NcGetProgrName_Info);
}

bool YWInfoClass::HasAudio_Info() const
{
    return succeeds(m_handle, NcHasAudio_Info);
}

int YWInfoClass::GetVideoCount_Info() const
{
    return forward(m_handle, int(0), NcGetVideoCount_Info);
}

int YWInfoClass::GetAudioCount_Info() const
{
    return forward(m_handle, int(0), NcGetAudioCount_Info);
}

bool YWInfoClass::SetVideoIndex_Info(unsigned index)
{
    return succeeds(m_handle, NcSetVideoIndex_Info, index);
}

bool YWInfoClass::SetSubtlFileEx_Info(const char* path, unsigned track, unsigned reserved)
{
    return succeeds(m_handle, NcSetSubtlFileEx_Info, path, track, reserved);
}

// The ratio comes in two calls, x here and y from GetVideoAspectRatioY_Info, for example 16 and 9.
// Both are 0 without a handle.
int YWInfoClass::GetVideoAspectRatioX_Info() const
{
    return forward(m_handle, int(0), NcGetVideoAspectRatioX_Info);
}

int YWInfoClass::GetVideoAspectRatioY_Info() const
{
    return forward(m_handle, int(0), NcGetVideoAspectRatioY_Info);
}

int YWInfoClass::GetVideoFrameRateNum_Info() const
{
    return forward(m_handle, int(0), NcGetVideoFrameRateNum_Info);
}

int YWInfoClass::GetVideoFrameRateDen_Info() const
{
    return forward(m_handle, int(0), NcGetVideoFrameRateDen_Info);
}

int YWInfoClass::GetVideoCodecId_Info() const
{
    return forward(m_handle, int(0), NcGetVideoCodecId_Info);
}

const char* YWInfoClass::GetVideoCodecName_Info() const
{
    return forward(m_handle, static_cast<const char*>(nullptr), NcGetVideoCodecName_Info);
}

const char* YWInfoClass::GetVideoLanguage_Info() const
{
    return forward(m_handle, static_cast<const char*>(nullptr), NcGetVideoLanguage_Info);
}

const char* YWInfoClass::GetVideoTrackTitle_Info() const
{
    return forward(m_handle, static_cast<const char*>(nullptr), NcGetVideoTrackTitle_Info);
}

// The bytes come without a length of their own. Read GetVideoExtraDataSize_Info for the same
// selected track, before the track index changes.
const unsigned char* YWInfoClass::GetVideoExtraData_Info() const
{
    return forward(m_handle, static_cast<const unsigned char*>(nullptr), NcGetVideoExtraData_Info);
}

unsigned YWInfoClass::GetVideoExtraDataSize_Info() const
{
    return forward(m_handle, unsigned(0), NcGetVideoExtraDataSize_Info);
}

int YWInfoClass::GetVideoTrackParamA_Info() const
{
    return forward(m_handle, int(0), NcGetVideoTrackParamA_Info);
}

int YWInfoClass::GetVideoTrackParamB_Info() const
{
    return forward(m_handle, int(0), NcGetVideoTrackParamB_Info);
}

int YWInfoClass::GetVideoTrackParamC_Info() const
{
    return forward(m_handle, int(0), NcGetVideoTrackParamC_Info);
}

uint64_t YWInfoClass::GetVideoTrackValue64_Info() const
{
    return forward(m_handle, uint64_t(0), NcGetVideoTrackValue64_Info);
}

int YWInfoClass::GetAudioCodecId_Info() const
{
    return forward(m_handle, int(0), NcGetAudioCodecId_Info);
}

const char* YWInfoClass::GetAudioCodecName_Info() const
{
    return forward(m_handle, static_cast<const char*>(nullptr), NcGetAudioCodecName_Info);
}

const char* YWInfoClass::GetAudioLanguage_Info() const
{
    return forward(m_handle, static_cast<const char*>(nullptr), NcGetAudioLanguage_Info);
}

const char* YWInfoClass::GetAudioTrackTitle_Info() const
{
    return forward(m_handle, static_cast<const char*>(nullptr), NcGetAudioTrackTitle_Info);
}

// Goes with GetAudioExtraDataSize_Info, both read under the same audio index.
const unsigned char* YWInfoClass::GetAudioExtraData_Info() const
{
    return forward(m_handle, static_cast<const unsigned char*>(nullptr), NcGetAudioExtraData_Info);
}

unsigned YWInfoClass::GetAudioExtraDataSize_Info() const
{
    return forward(m_handle, unsigned(0), NcGetAudioExtraDataSize_Info);
}

int YWInfoClass::GetAudioTrackParamA_Info() const
{
    return forward(m_handle, int(0), NcGetAudioTrackParamA_Info);
}

int YWInfoClass::GetAudioTrackParamB_Info() const
{
    return forward(m_handle, int(0), NcGetAudioTrackParamB_Info);
}

int YWInfoClass::GetAudioTrackParamC_Info() const
{
    return forward(m_handle, int(0), NcGetAudioTrackParamC_Info);
}

int YWInfoClass::GetAudioTrackParamD_Info() const
{
    return forward(m_handle, int(0), NcGetAudioTrackParamD_Info);
}

int YWInfoClass::GetAudioTrackParamE_Info() const
{
    return forward(m_handle, int(0), NcGetAudioTrackParamE_Info);
}

uint64_t YWInfoClass::GetAudioTrackValue64_Info() const
{
    return forward(m_handle, uint64_t(0), NcGetAudioTrackValue64_Info);
}

int YWInfoClass::GetSubtlCodecId_Info() const
{
    return forward(m_handle, int(0), NcGetSubtlCodecId_Info);
}

const char* YWInfoClass::GetSubtlCodecName_Info() const
{
    return forward(m_handle, static_cast<const char*>(nullptr), NcGetSubtlCodecName_Info);
}

const char* YWInfoClass::GetSubtlLanguage_Info() const
{
    return forward(m_handle, static_cast<const char*>(nullptr), NcGetSubtlLanguage_Info);
}

const char* YWInfoClass::GetSubtlTrackTitle_Info() const
{
    return forward(m_handle, static_cast<const char*>(nullptr), NcGetSubtlTrackTitle_Info);
}

// Goes with GetSubtlExtraDataSize_Info, both read under the same subtitle index.
const unsigned char* YWInfoClass::GetSubtlExtraData_Info() const
{
    return forward(m_handle, static_cast<const unsigned char*>(nullptr), NcGetSubtlExtraData_Info);
}

unsigned YWInfoClass::GetSubtlExtraDataSize_Info() const
{
    return forward(m_handle, unsigned(0), NcGetSubtlExtraDataSize_Info);
}

uint64_t YWInfoClass::GetSubtlTrackValue64_Info() const
{
    return forward(m_handle, uint64_t(0), NcGetSubtlTrackValue64_Info);
}
