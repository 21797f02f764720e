#include "NcRecorder.h"

#include "NorvaCodec.h"

#include <QString>
#include <QStringList>

#include <dlfcn.h>

// The library's global calls, recorded and then passed on to the real library: linked into a test
// executable these definitions come first, so the order of the calls becomes visible while the abort
// switch still reaches the library's pending opens.

namespace {

template <typename Function> Function real(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

NC_API int NcSetGlobalFlags_Global(unsigned threadedDecoding, unsigned quietLog)
{
    NcRecorder::record(
        "NcSetGlobalFlags_Global", { QString::number(threadedDecoding), QString::number(quietLog) });
    static const auto next = real<int (*)(unsigned, unsigned)>("NcSetGlobalFlags_Global");
    return next ? next(threadedDecoding, quietLog) : 0;
}

NC_API int NcSetDataPath_Global(const char* path)
{
    NcRecorder::record("NcSetDataPath_Global", { path ? QString::fromUtf8(path) : QStringLiteral("null") });
    static const auto next = real<int (*)(const char*)>("NcSetDataPath_Global");
    return next ? next(path) : 0;
}

NC_API int NcSetVideoFrameFormats_Global(const int* formats, int count)
{
    QStringList values;
    for (int i = 0; formats && i < count; ++i)
        values << QString::number(formats[i]);
    NcRecorder::record(
        "NcSetVideoFrameFormats_Global", { "[" + values.join(' ') + "]", QString::number(count) });
    static const auto next = real<int (*)(const int*, int)>("NcSetVideoFrameFormats_Global");
    return next ? next(formats, count) : 0;
}

NC_API int NcSetInterrupt_Global(unsigned raised)
{
    NcRecorder::record("NcSetInterrupt_Global", { QString::number(raised) });
    static const auto next = real<int (*)(unsigned)>("NcSetInterrupt_Global");
    return next ? next(raised) : 0;
}

} // extern "C"
