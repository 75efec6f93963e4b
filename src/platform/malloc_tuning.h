#pragma once

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace quillon {

// What a process is tuned for: showing a plan (its peak memory counts), or carrying out a task
// (apply, undo, redo: its time counts).
enum class TMallocUse { Plan, Task };

// Called first thing in main.
//
// Plan: the loading and checking threads allocate what the items keep: with an arena per thread
// the heap ends up split and a large list peaks about 15 % higher, so one arena serves all. The
// sort, the preview and the conflict check each need large arrays for a moment; left to itself,
// malloc raises its threshold after the first such array is freed and takes the later ones from
// the heap, where they stay. Mapped, each goes back when it is freed.
//
// Task: an arena per thread keeps the planning threads and the history reader from waiting for
// each other, and large arrays come from the heap instead of fresh mappings that the kernel must
// clear page by page (a task of 100,000 files runs about a tenth faster).
inline void TuneMalloc(TMallocUse use = TMallocUse::Plan) {
#ifdef __GLIBC__
    if (use == TMallocUse::Task) {
        mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
        return;
    }
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#else
    (void)use;
#endif
}

} // namespace quillon
