#include "rtl/BlockPool.h"

#include <sys/mman.h>

#include <cstdlib>
#include <new>

// Under the address sanitizer a block is poisoned while it is free, so that
// a use after Release is reported as for memory from the heap.
#if defined(__SANITIZE_ADDRESS__)
#define RTL_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RTL_POOL_ASAN 1
#endif
#endif

#ifdef RTL_POOL_ASAN
#include <sanitizer/asan_interface.h>
#define POOL_POISON(Address, Size) ASAN_POISON_MEMORY_REGION(Address, Size)
#define POOL_UNPOISON(Address, Size) ASAN_UNPOISON_MEMORY_REGION(Address, Size)
#else
#define POOL_POISON(Address, Size) ((void)(Address), (void)(Size))
#define POOL_UNPOISON(Address, Size) ((void)(Address), (void)(Size))
#endif

namespace {

constexpr std::size_t Alignment = alignof(std::max_align_t);

std::size_t BlockSizeFor(std::size_t Size) {
    Size = Size < sizeof(void*) ? sizeof(void*) : Size;
    return (Size + Alignment - 1) / Alignment * Alignment;
}

} // namespace

TBlockPool::TBlockPool(std::size_t BlockSize) : FBlockSize(BlockSizeFor(BlockSize)) {
    if (FBlockSize > SlabSize) throw std::bad_alloc();
}

TBlockPool::~TBlockPool() {
    for (void* Slab : FSlabs) {
        POOL_UNPOISON(Slab, SlabSize);
        std::free(Slab);
    }
}

void TBlockPool::AddSlab() {
    // Aligned to its own size, so that the whole slab can be one huge page.
    void* Slab = std::aligned_alloc(SlabSize, SlabSize);
    if (!Slab) throw std::bad_alloc();
    try {
        FSlabs.push_back(Slab);
    } catch (...) {
        std::free(Slab);
        throw;
    }
    // Only advice: without huge pages the slab works the same.
    madvise(Slab, SlabSize, MADV_HUGEPAGE);
    POOL_POISON(Slab, SlabSize);
    FNext = static_cast<char*>(Slab);
    FEnd = FNext + SlabSize / FBlockSize * FBlockSize;
}

void* TBlockPool::Allocate() {
    std::lock_guard<std::mutex> Guard(FLock);
    if (FFree) {
        TFreeBlock* Block = FFree;
        POOL_UNPOISON(Block, FBlockSize);
        FFree = Block->Next;
        return Block;
    }
    if (FNext == FEnd) AddSlab();
    void* Block = FNext;
    FNext += FBlockSize;
    POOL_UNPOISON(Block, FBlockSize);
    return Block;
}

void TBlockPool::Release(void* Block) noexcept {
    if (!Block) return;
    std::lock_guard<std::mutex> Guard(FLock);
    auto* Free = static_cast<TFreeBlock*>(Block);
    Free->Next = FFree;
    FFree = Free;
    POOL_POISON(Block, FBlockSize);
}
