// The exported converter, convert-configuration and merger functions: each holds its handle for the whole
// call (NcHandleRef) and answers the failure value for anything that is not a live handle.

#include "NorvaCodec.h"

#include "NcConfigRows.h"
#include "NcConvertConfig.h"
#include "NcConverter.h"
#include "NcGlobal.h"
#include "NcHandleRef.h"
#include "NcMerger.h"

#include <climits>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {
NcHandleRef<NcConvertConfig> config(void* h)
{
    return NcHandleRef<NcConvertConfig>(h, NcGlobal::Kind::ConvertConfig);
}

NcHandleRef<NcConverter> converter(void* h)
{
    return NcHandleRef<NcConverter>(h, NcGlobal::Kind::Converter);
}

NcHandleRef<NcMerger> merger(void* h)
{
    return NcHandleRef<NcMerger>(h, NcGlobal::Kind::Merger);
}

// The object is deleted only once no call holds it any more; its destructor ends its worker.
template <typename T> int release(void* h, NcGlobal::Kind kind)
{
    // A handle already released, or of another kind, ends here, before the cast to T and the
    // delete.
    if (!NcGlobal::retire(h, kind))
        return 0;
    delete static_cast<T*>(h);
    return 1;
}

// A converter or merger: a call in progress that waits on a slow read (an open, a start) is told to end
// first, so that the release does not wait for the read.
template <typename T> int releaseRun(void* h, NcGlobal::Kind kind)
{
    // The callback may only raise a flag. NcConverter's requestStop takes no lock, which matters
    // because an open or start in progress holds the converter's mutex while it reads.
    if (!NcGlobal::retire(h, kind, [h] { static_cast<T*>(h)->requestStop(); }))
        return 0;
    delete static_cast<T*>(h);
    return 1;
}

// Turns a null C string into an empty one, since a std::string must not be built from null.
std::string text(const char* s)
{
    return s ? s : "";
}

// Metadata blobs handed out for "cover_image" values.
std::mutex& blobMutex()
{
    static std::mutex m;
    return m;
}

std::set<const void*>& blobs()
{
    static std::set<const void*> s;
    return s;
}

// Copies a blob's bytes under the registry's lock, so that a release on another thread cannot free them
// between the check and the copy.
bool copyBlob(const void* p, std::vector<unsigned char>& bytes)
{
    std::lock_guard<std::mutex> lock(blobMutex());
    // The pointer is only compared as an address until it is found in the registry, so an ordinary
    // string given as a cover image is refused and never read as a blob.
    if (!blobs().count(p))
        return false;
    const auto* blob = static_cast<const NcMetaDataBlob*>(p);
    bytes.assign(blob->data, blob->data + blob->size);
    return true;
}

int openConverter(void* h, const char* source, const char* output, const char* format, void* cfg, bool disc)
{
    auto c = converter(h);
    if (!c || !source || !output)
        return 0;
    // A configuration that is not ours counts as none. Held, no setter changes it while it is copied.
    auto settings = config(cfg);
    // Without a configuration the converter gets null and uses a default NcConvertConfig. A null
    // format is passed on as an empty string.
    return c->open(source, output, text(format), settings.get(), disc) ? 1 : 0;
}

int addMergerTask(void* h, const char* source, uint64_t start, uint64_t length, void* cfg, bool disc)
{
    auto m = merger(h);
    auto settings = config(cfg);
    // The range travels with the task, whereas a converter takes it in a separate call after its
    // open.
    return m && source && m->addTask(source, start, length, settings.get(), disc) ? 1 : 0;
}
} // namespace

extern "C" {

// ---- Convert configuration ----

void* NcCreate_ConvertConfig(void)
{
    auto* c = new NcConvertConfig;
    // The handle is the object's own address; the later calls find it through this registration
    // and its kind.
    NcGlobal::registerHandle(c, NcGlobal::Kind::ConvertConfig);
    return c;
}

int NcRelease_ConvertConfig(void* h)
{
    return release<NcConvertConfig>(h, NcGlobal::Kind::ConvertConfig);
}

// The setters of NcConvertConfigSetters.def, each as its row describes it (NcConfigRows, which the
// player's edit setters use too).
#define NC_CONFIG_SETTER(Name, params, args)                                                                 \
    int Nc##Name##_ConvertConfig params                                                                      \
    {                                                                                                        \
        auto c = config(h);                                                                                  \
        return c && NcConfigRows::Name args ? 1 : 0;                                                         \
    }
// Only the name and the types of a row are used here; the field names and limits are dropped, as
// NcConfigRows applies them. A row NC_SET1(SetX, int, x) becomes int NcSetX_ConvertConfig(void* h,
// int a), which calls NcConfigRows::SetX(*c, a).
#define NC_SET1(Name, Type, field) NC_CONFIG_SETTER(Name, (void* h, Type a), (*c, a))
#define NC_SET1_RANGE(Name, Type, field, lo, hi) NC_CONFIG_SETTER(Name, (void* h, Type a), (*c, a))
#define NC_SET1_FLAG(Name, field) NC_CONFIG_SETTER(Name, (void* h, int a), (*c, a))
#define NC_SET2(Name, Type, field1, field2) NC_CONFIG_SETTER(Name, (void* h, Type a, Type b), (*c, a, b))
#define NC_SET_RATE(Name, num, den, lo, hi) NC_CONFIG_SETTER(Name, (void* h, int a, int b), (*c, a, b))
// The parameters skip the letter c because the setter's body uses it for the held handle.
#define NC_SET4(Name, Type, field1, field2, field3, field4)                                                  \
    NC_CONFIG_SETTER(Name, (void* h, Type a, Type b, Type d, Type e), (*c, a, b, d, e))
#define NC_SLOT(Name, indexField, slot) NC_CONFIG_SETTER(Name, (void* h, int a), (*c, a))
#include "NcConvertConfigSetters.def"
#undef NC_SLOT
#undef NC_SET4
#undef NC_SET_RATE
#undef NC_SET2
#undef NC_SET1_FLAG
#undef NC_SET1_RANGE
#undef NC_SET1
#undef NC_CONFIG_SETTER

int NcSetAudioEqualize_ConvertConfig(void* h, const double* frequencies, const double* gains, int count)
{
    auto c = config(h);
    return c && c->setEqualizer(frequencies, gains, count) ? 1 : 0;
}

int NcSetMetaData_ConvertConfig(void* h, const char* key, const char* value)
{
    auto c = config(h);
    if (!c || !key || !*key)
        return 0;
    // Here value is not text but a pointer from NcCreateMetaDataBlob_ConvertConfig. Null removes
    // the image and succeeds; a pointer that is not a live blob removes it too, but returns 0.
    if (!strcmp(key, "cover_image")) {
        if (!value || !copyBlob(value, c->coverImage)) {
            c->coverImage.clear();
            return value ? 0 : 1;
        }
        return 1;
    }
    // A null value stores an empty string rather than removing the key, and so replaces the
    // source's tag of that name when the output's metadata is put together.
    c->metadata[key] = text(value);
    return 1;
}

// Copies the data, so the caller may free its own at once. The result is a pointer to a
// NcMetaDataBlob dressed as a string: it must not be read as text, and it lasts until it is
// released.
const char* NcCreateMetaDataBlob_ConvertConfig(const void* data, uint32_t size)
{
    if (!data || size == 0)
        return nullptr;
    auto* bytes = new unsigned char[size];
    memcpy(bytes, data, size);
    auto* blob = new NcMetaDataBlob { bytes, size };
    std::lock_guard<std::mutex> lock(blobMutex());
    blobs().insert(blob);
    return reinterpret_cast<const char*>(blob);
}

int NcReleaseMetaDataBlob_ConvertConfig(const char* value)
{
    std::lock_guard<std::mutex> lock(blobMutex());
    // Erasing from the registry comes first and decides who frees: a second release finds nothing
    // and returns 0. A configuration that took the image has its own copy of the bytes and is not
    // affected.
    if (!value || !blobs().erase(value))
        return 0;
    const auto* blob = reinterpret_cast<const NcMetaDataBlob*>(value);
    delete[] blob->data;
    delete blob;
    return 1;
}

// ---- Converter ----

void* NcCreate_Converter(int)
{
    // False selects re-encoding, true in the next function stream copy. The choice is fixed for
    // the life of the handle, and the int parameter is ignored.
    auto* c = new NcConverter(false);
    NcGlobal::registerHandle(c, NcGlobal::Kind::Converter);
    return c;
}

void* NcCreateLossless_Converter(int)
{
    auto* c = new NcConverter(true);
    NcGlobal::registerHandle(c, NcGlobal::Kind::Converter);
    return c;
}

int NcOpen_Converter(void* h, const char* source, const char* output, const char* formatName, void* cfg)
{
    return openConverter(h, source, output, formatName, cfg, false);
}

int NcOpenDVD_Converter(void* h, const char* source, const char* output, const char* formatName, void* cfg)
{
    return openConverter(h, source, output, formatName, cfg, true);
}

// Microseconds of the source, with length 0 for the rest of it. Returns 0 before an open, during a
// run and after it, when the converter has let its task go.
int NcSetTimeRange_Converter(void* h, uint64_t start, uint64_t length)
{
    auto c = converter(h);
    return c && c->setTimeRange(start, length) ? 1 : 0;
}

// Sets up the tracks and streams within the call, which may take a while, then returns 1 once the
// worker has begun. How the run ends is learned from the completed and stopped queries.
int NcStart_Converter(void* h)
{
    auto c = converter(h);
    return c && c->start() ? 1 : 0;
}

int NcIsCompleted_Converter(void* h)
{
    auto c = converter(h);
    return c && c->isCompleted() ? 1 : 0;
}

int NcIsStopped_Converter(void* h)
{
    auto c = converter(h);
    return c && c->isStopped() ? 1 : 0;
}

// A result of 0 can mean a run at its beginning as well as a handle that is not live.
uint64_t NcGetPosition_Converter(void* h)
{
    auto c = converter(h);
    return c ? c->position() : 0;
}

uint64_t NcGetDuration_Converter(void* h)
{
    auto c = converter(h);
    return c ? c->duration() : 0;
}

// Returns 1 for every live converter, even when nothing runs. It waits for a running worker to
// end, but not for an open or start on another thread.
int NcStop_Converter(void* h)
{
    auto c = converter(h);
    return c && c->stop() ? 1 : 0;
}

// 0 also tells that the last run failed by itself. The converter is closed all the same, and keeps
// that answer until a later open gets past its first checks.
int NcClose_Converter(void* h)
{
    auto c = converter(h);
    return c && c->close() ? 1 : 0;
}

int NcRelease_Converter(void* h)
{
    return releaseRun<NcConverter>(h, NcGlobal::Kind::Converter);
}

int NcAddChapter_Converter(void* h, uint64_t start, uint64_t duration, const char* title)
{
    if (duration == 0)
        return 0;
    // The handle may be a configuration or a converter. A chapter in a configuration goes into
    // each task opened with it later; one given to a converter reaches only the task it holds now
    // and is gone after a new open.
    if (auto cfg = config(h)) {
        cfg->addChapter(start, duration, title);
        return 1;
    }
    auto c = converter(h);
    if (!c)
        return 0;
    c->addChapter(start, duration, title);
    return 1;
}

// ---- Merger ----

void* NcCreate_Merger(int)
{
    auto* m = new NcMerger(false);
    NcGlobal::registerHandle(m, NcGlobal::Kind::Merger);
    return m;
}

void* NcCreateLossless_Merger(int)
{
    auto* m = new NcMerger(true);
    NcGlobal::registerHandle(m, NcGlobal::Kind::Merger);
    return m;
}

// The configuration is held until the merger's open returns, so no setter changes it meanwhile.
int NcOpen_Merger(void* h, const char* output, const char* formatName, void* cfg)
{
    auto m = merger(h);
    auto settings = config(cfg);
    return m && output && m->open(output, text(formatName), settings.get()) ? 1 : 0;
}

int NcStart_Merger(void* h)
{
    auto m = merger(h);
    return m && m->start() ? 1 : 0;
}

// Each task brings its own range and configuration, so one merge can join differently cut sources.
int NcAddTask_Merger(void* h, const char* source, uint64_t start, uint64_t length, void* cfg)
{
    return addMergerTask(h, source, start, length, cfg, false);
}

int NcAddDVDTask_Merger(void* h, const char* source, uint64_t start, uint64_t length, void* cfg)
{
    return addMergerTask(h, source, start, length, cfg, true);
}

int NcIsCompleted_Merger(void* h)
{
    auto m = merger(h);
    return m && m->isCompleted() ? 1 : 0;
}

int NcIsStopped_Merger(void* h)
{
    auto m = merger(h);
    return m && m->isStopped() ? 1 : 0;
}

uint64_t NcGetPosition_Merger(void* h)
{
    auto m = merger(h);
    return m ? m->position() : 0;
}

uint64_t NcGetDuration_Merger(void* h)
{
    auto m = merger(h);
    return m ? m->duration() : 0;
}

// Like the other merger calls, 0 stands both for a handle that is not live and for a refusal by
// the merger itself.
int NcStop_Merger(void* h)
{
    auto m = merger(h);
    return m && m->stop() ? 1 : 0;
}

int NcClose_Merger(void* h)
{
    auto m = merger(h);
    return m && m->close() ? 1 : 0;
}

int NcRelease_Merger(void* h)
{
    // Needs a requestStop in NcMerger that can be called while another of its calls is still in
    // progress.
    return releaseRun<NcMerger>(h, NcGlobal::Kind::Merger);
}

} // extern "C"
