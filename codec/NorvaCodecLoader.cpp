#include "NorvaCodecLoader.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <dlfcn.h>

namespace {

void* library()
{
    static void* handle = nullptr;
    static std::once_flag loaded;
    std::call_once(loaded, [] {
        // The file name alone: the search follows the program's run path, as a linked library's would.
        handle = dlopen(NORVA_CODEC_FILE, RTLD_NOW | RTLD_LOCAL);
        // A sanitizer's dlopen searches from its own library, whose run path is not the program's:
        // then the library is taken from where the build put it.
        if (!handle)
            handle = dlopen(NORVA_CODEC_PATH, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            std::fprintf(stderr, "cannot load the media library: %s\n", dlerror());
            std::abort();
        }
    });
    return handle;
}

} // namespace

void* NorvaCodecLoader::function(const char* name)
{
    void* address = dlsym(library(), name);
    if (!address) {
        std::fprintf(stderr, "the media library has no %s: %s\n", name, dlerror());
        std::abort();
    }
    return address;
}

void NorvaCodecLoader::preload()
{
    static std::once_flag started;
    std::call_once(started, [] { std::thread([] { library(); }).detach(); });
}
