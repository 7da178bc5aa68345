#include "platform/PictureMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ReturnFreedPicturesToSystem() {
#if defined(__GLIBC__)
    // glibc raises its threshold for blocks of their own to each large block freed (up to 32 MB),
    // so after the first decode every thumbnail and decoded picture comes from the heaps, whose
    // freed middles are never given back: browsing a large album would keep growing. A fixed
    // threshold keeps each of them in a block of its own, returned to the system when freed.
    constexpr int OwnBlockFrom = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, OwnBlockFrom);
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
