#include "NcRecorder.h"

#include "NorvaCodec.h"

#include <QString>
#include <QStringList>

// A recording stand-in for the media library's global, player, info and frame calls. Linked into a test
// executable, these definitions take the place of the library's, so a test can force failures and see
// the order of the calls. Each call is recorded as "Name(arguments)" without its handle; it answers
// what the test scripted, else a working default (1, a fresh handle, 0 for sizes and times).

namespace {

QStringList none()
{
    return QStringList();
}

QString str(const char* value)
{
    return value ? QString::fromUtf8(value) : QStringLiteral("null");
}

template <typename Value> QString num(Value value)
{
    return QString::number(value);
}

void* handle(const char* name)
{
    return NcRecorder::next(name, 1) ? NcRecorder::newHandle() : nullptr;
}

int answer(const char* name, const QStringList& arguments, int fallback)
{
    NcRecorder::record(name, arguments);
    return NcRecorder::next(name, fallback);
}

// Pixels the frame accessors hand out: big enough for a 64 x 64 picture of either layout.
unsigned char s_pixels[64 * 64 * 4];
// The bytes of an encoded picture, and the wave data block.
unsigned char s_image[64];
unsigned char s_wave[44 + 64];

} // namespace

extern "C" {

NC_API int NcSetGlobalFlags_Global(unsigned threadedDecoding, unsigned quietLog)
{
    return answer("NcSetGlobalFlags_Global", QStringList() << num(threadedDecoding) << num(quietLog), 1);
}

NC_API int NcSetDataPath_Global(const char* path)
{
    return answer("NcSetDataPath_Global", QStringList() << str(path), 1);
}

NC_API int NcSetVideoFrameFormats_Global(const int* formats, int count)
{
    QStringList list;
    for (int i = 0; formats && i < count; ++i)
        list << num(formats[i]);
    return answer(
        "NcSetVideoFrameFormats_Global", QStringList() << "{" + list.join(' ') + "}" << num(count), 1);
}

NC_API int NcSetInterrupt_Global(unsigned raised)
{
    return answer("NcSetInterrupt_Global", QStringList() << num(raised), 1);
}

// ---- Player ----

NC_API void* NcCreate_Player(int flags)
{
    NcRecorder::record("NcCreate_Player", QStringList() << num(flags));
    return handle("NcCreate_Player");
}

NC_API int NcOpenEx_Player(
    void*, const char* path, unsigned width, unsigned height, unsigned reserved1, unsigned reserved2)
{
    return answer("NcOpenEx_Player",
        QStringList() << str(path) << num(width) << num(height) << num(reserved1) << num(reserved2), 1);
}

#define NC_PLAYER_CALL(Name, fallback)                                                                       \
    NC_API int Nc##Name##_Player(void*)                                                                      \
    {                                                                                                        \
        return answer("Nc" #Name "_Player", none(), fallback);                                               \
    }
NC_PLAYER_CALL(Stop, 1)
NC_PLAYER_CALL(Close, 1)
NC_PLAYER_CALL(Release, 1)
NC_PLAYER_CALL(Play, 1)
NC_PLAYER_CALL(Pause, 1)
NC_PLAYER_CALL(EndAsyncSeek, 1)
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
    return answer("NcSeek_Player", QStringList() << num(time), 1);
}

NC_API int NcBeginAsyncSeek_Player(void*, uint64_t window)
{
    return answer("NcBeginAsyncSeek_Player", QStringList() << num(window), 1);
}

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

NC_API int NcSetAudioVolume_Player(void*, uint64_t percent)
{
    return answer("NcSetAudioVolume_Player", QStringList() << num(percent), 1);
}

NC_API int NcEnableAudioWaveData_Player(void*, unsigned enable)
{
    return answer("NcEnableAudioWaveData_Player", QStringList() << num(enable), 1);
}

NC_API int NcSetVideoFrameHandle_Player(void*, NcVideoFrameCallback callback, void* user)
{
    return answer("NcSetVideoFrameHandle_Player",
        QStringList() << QString(callback ? "callback" : "null") << QString(user ? "user" : "null"), 1);
}

NC_API uint64_t NcGetDuration_Player(void*)
{
    return uint64_t(answer("NcGetDuration_Player", none(), 0));
}

NC_API uint64_t NcGetPlayTime_Player(void*)
{
    return uint64_t(answer("NcGetPlayTime_Player", none(), 0));
}

NC_API unsigned char* NcGetAudioWaveData_Player(void*, unsigned channels)
{
    return answer("NcGetAudioWaveData_Player", QStringList() << num(channels), 0) ? s_wave : nullptr;
}

NC_API unsigned NcGetAudioWaveDataSize_Player(void*, const unsigned char*)
{
    return unsigned(answer("NcGetAudioWaveDataSize_Player", none(), int(sizeof(s_wave))));
}

NC_API int NcFreeAudioWaveData_Player(void*, unsigned char* data)
{
    return answer("NcFreeAudioWaveData_Player", QStringList() << QString(data ? "data" : "null"), 1);
}

// ---- Info ----

NC_API void* NcCreate_Info(int flags)
{
    NcRecorder::record("NcCreate_Info", QStringList() << num(flags));
    return handle("NcCreate_Info");
}

NC_API int NcOpen_Info(void*, const char* path)
{
    return answer("NcOpen_Info", QStringList() << str(path), 1);
}

#define NC_INFO_CALL(Name, fallback)                                                                         \
    NC_API int Nc##Name##_Info(void*)                                                                        \
    {                                                                                                        \
        return answer("Nc" #Name "_Info", none(), fallback);                                                 \
    }
NC_INFO_CALL(Close, 1)
NC_INFO_CALL(Release, 1)
NC_INFO_CALL(HasVideo, 1)
NC_INFO_CALL(CanSeek, 1)
NC_INFO_CALL(GetVideoWidth, 64)
NC_INFO_CALL(GetVideoHeight, 48)
NC_INFO_CALL(GetVideoAspectRatioX, 4)
NC_INFO_CALL(GetVideoAspectRatioY, 3)
#undef NC_INFO_CALL

NC_API unsigned char* NcGetVideoImage_Info(
    void*, uint64_t time, unsigned kind, unsigned width, unsigned height, unsigned reserved)
{
    const QStringList arguments = QStringList()
        << num(time) << num(kind) << num(width) << num(height) << num(reserved);
    return answer("NcGetVideoImage_Info", arguments, 1) ? s_image : nullptr;
}

NC_API unsigned NcGetVideoImageSize_Info(const unsigned char*)
{
    return unsigned(answer("NcGetVideoImageSize_Info", none(), int(sizeof(s_image))));
}

NC_API int NcFreeVideoImage_Info(void*, unsigned char* image)
{
    return answer("NcFreeVideoImage_Info", QStringList() << QString(image ? "image" : "null"), 1);
}

// ---- Frame ----

NC_API int NcGetVideoFormat_Frame(void*)
{
    return answer("NcGetVideoFormat_Frame", none(), 0);
}

NC_API int NcGetVideoWidth_Frame(void*)
{
    return answer("NcGetVideoWidth_Frame", none(), 64);
}

NC_API int NcGetVideoHeight_Frame(void*)
{
    return answer("NcGetVideoHeight_Frame", none(), 48);
}

NC_API int NcGetVideoStride_Frame(void*, unsigned plane)
{
    return answer("NcGetVideoStride_Frame", QStringList() << num(plane), plane == 0 ? 64 : 32);
}

NC_API unsigned char* NcGetVideoData_Frame(void*, unsigned plane)
{
    return answer("NcGetVideoData_Frame", QStringList() << num(plane), 1) ? s_pixels : nullptr;
}

} // extern "C"
