#include "AllocatorPolicy.h"

// Defines __GLIBC__ on glibc.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Each import opens a new player whose frame-threaded decoder starts about one thread per core. glibc gives
// every new thread a heap of its own (up to eight per core), and the multi-megabyte pictures those threads
// allocate and free leave each heap's pages partly used; malloc_trim cannot return a page that still holds
// a live block, so resident memory climbed by tens of MB per import while the bytes in use stayed flat.
// One heap shared by all threads keeps the freed picture memory in one place, where it is reused. The cost
// is small: about 1 % more processor time in playback (bench/player), 2 % in a conversion (bench/convert).
bool AllocatorPolicy::apply()
{
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    return mallopt(M_ARENA_MAX, kArenas) == 1;
#else
    return false;
#endif
}
