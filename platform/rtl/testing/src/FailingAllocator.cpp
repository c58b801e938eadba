// The global allocation functions of a test program, counting and failing
// on request (AllocationsBeforeFailure); memory comes from the C library.

#include "rtltesting/FailingAllocator.h"

#include <cstdlib>
#include <new>

long AllocationsBeforeFailure = 0;

namespace {

void* Allocate(std::size_t Size) {
    // Set to 3, the count goes 2, 1, 0 and the third allocation throws. It then rests at 0, which
    // means "none fails", so one setting causes one failure and later allocations succeed.
    if (AllocationsBeforeFailure > 0 && --AllocationsBeforeFailure == 0) throw std::bad_alloc();
    // malloc may answer null for zero bytes, while operator new must give a real pointer, so an
    // empty request takes one byte.
    if (void* Block = std::malloc(Size ? Size : 1)) return Block;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t Size) {
    return Allocate(Size);
}
void* operator new[](std::size_t Size) {
    return Allocate(Size);
}
// These forms use up the count too, but turn its failure into null.
void* operator new(std::size_t Size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(Size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t Size, const std::nothrow_t& Tag) noexcept {
    return operator new(Size, Tag);
}
void operator delete(void* Block) noexcept {
    std::free(Block);
}
void operator delete[](void* Block) noexcept {
    std::free(Block);
}
void operator delete(void* Block, std::size_t) noexcept {
    std::free(Block);
}
void operator delete[](void* Block, std::size_t) noexcept {
    std::free(Block);
}
void operator delete(void* Block, const std::nothrow_t&) noexcept {
    std::free(Block);
}
void operator delete[](void* Block, const std::nothrow_t&) noexcept {
    std::free(Block);
}
