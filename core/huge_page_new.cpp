// The programs' global allocation functions. Blocks come from malloc and go
// back to free, as with the standard library's own; a block of several
// megabytes (the pool's points, the triangle lists, the renumberings) is
// also marked for huge pages, so the kernel maps it 2 MiB at a time rather
// than 4 KiB at a time. On a million-triangle mesh that saves tens of
// thousands of page faults and most of the TLB misses of the random reads.

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr std::uintptr_t hugePage = std::uintptr_t{2} << 20;

// Marks the whole huge pages inside [block, block + size). The advice is a
// hint: where the kernel has no huge pages to give, nothing changes.
void adviseHugePages(void* block, std::size_t size) {
    const auto begin = (reinterpret_cast<std::uintptr_t>(block) + hugePage - 1) & ~(hugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + size) & ~(hugePage - 1);
    if (begin < end)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

} // namespace

void* operator new(std::size_t size) {
    for (;;) {
        if (void* block = std::malloc(size == 0 ? 1 : size)) {
            if (size > hugePage)
                adviseHugePages(block, size);
            return block;
        }
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
