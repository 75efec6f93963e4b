#pragma once

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace quillon {

// Called first thing in main. The loading and checking threads allocate what the items keep:
// with an arena per thread the heap ends up split and a large list peaks about 15 % higher,
// so one arena serves all. The sort, the preview and the conflict check each need large
// arrays for a moment; left to itself, malloc raises its threshold after the first such
// array is freed and takes the later ones from the heap, where they stay. Mapped, each goes
// back when it is freed.
inline void TuneMalloc() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

} // namespace quillon
