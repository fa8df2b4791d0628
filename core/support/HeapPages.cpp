#include "HeapPages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

void backHeapWithHugePages() {
    constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;
    constexpr int Reserve = 256 << 20;
    // Blocks up to the reserve's size come from the heap, which grows by the whole reserve at
    // once and gives nothing back before the end of the run.
    if (mallopt(M_MMAP_THRESHOLD, 32 << 20) == 0 || mallopt(M_TOP_PAD, Reserve) == 0 ||
        mallopt(M_TRIM_THRESHOLD, 2 * Reserve) == 0)
        return;
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // A block larger than what is left at the top makes the heap grow (through a volatile
    // pointer, which the compiler cannot leave out).
    void* volatile block = std::malloc(HugePage);
    std::free(block);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t start = (before + HugePage - 1) & ~(HugePage - 1);
    if (before == std::uintptr_t(-1) || after <= start)
        return;
    madvise(reinterpret_cast<void*>(start), after - start, MADV_HUGEPAGE);
}
