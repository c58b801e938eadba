#pragma once
// TBlockPool: memory blocks of one size for objects that are made and freed
// by the hundred thousand at once (a grid's hidden rows). The blocks are cut
// from large slabs that the system may back with huge pages, so that
// filling memory for a million objects costs a few page faults instead of
// one per 4 KiB page, and a freed block serves the next object. Slabs are
// kept for the life of the program. Safe to use from several threads.

#include <cstddef>
#include <mutex>
#include <vector>

class TBlockPool {
public:
    // Blocks of BlockSize bytes (raised to hold a pointer), aligned for any
    // object.
    explicit TBlockPool(std::size_t BlockSize);
    TBlockPool(const TBlockPool&) = delete;
    TBlockPool& operator=(const TBlockPool&) = delete;
    ~TBlockPool();

    std::size_t BlockSize() const { return FBlockSize; }
    // A block; std::bad_alloc when no memory is left.
    void* Allocate();
    // Gives back a block from Allocate (null is ignored).
    void Release(void* Block) noexcept;

    // The size of one slab.
    static constexpr std::size_t SlabSize = std::size_t(2) << 20;

private:
    struct TFreeBlock {
        TFreeBlock* Next;
    };
    void AddSlab();

    const std::size_t FBlockSize;
    std::mutex FLock;
    TFreeBlock* FFree = nullptr;
    // The part of the newest slab not handed out yet.
    char* FNext = nullptr;
    char* FEnd = nullptr;
    std::vector<void*> FSlabs;
};
