#include "pictures/PictureMemory.h"

// A C library header first: it is what defines __GLIBC__.
#include <cstdlib>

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
    // One heap for every thread: a picture freed by another thread than the one that made it (a
    // thumbnail dropped from the cache) leaves no hole in a heap of its own, and one trim gives
    // it all back. The program's threads allocate seldom and in large blocks, so they do not
    // wait on each other for it.
    mallopt(M_ARENA_MAX, 1);
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
