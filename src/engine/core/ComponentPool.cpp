/*
 * Hands out component memory from per-size free lists and shared-size blocks, with one mutex
 * guarding both. Allocate reuses the place freed last in the size class, or else carves the next
 * piece from that class's newest block. Free must get the same size as Allocate did, since the
 * size alone decides the class or the plain heap. Blocks stay with the pool and are not given
 * back.
 */
#include "engine/core/ComponentPool.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ZUG_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZUG_PLAIN_HEAP 1
#endif
#endif

namespace engine {

#ifndef ZUG_PLAIN_HEAP
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 1024;  // bigger components come from the plain heap
constexpr std::size_t kBlock = 64 * 1024;

// Written into the freed place itself, so the free list needs no memory of its own.
struct FreePlace {
    FreePlace* next;
};

struct SizeClass {
    FreePlace* free = nullptr;
    char* cursor = nullptr;  // the unused rest of the newest block
    char* end = nullptr;
};

struct Pool {
    std::mutex mutex;
    std::array<SizeClass, kLargest / kGrain> classes;
    std::vector<std::unique_ptr<char[]>> blocks;
};

// Never destroyed: components may outlive static destruction order.
Pool& ThePool() {
    static Pool* pool = new Pool();
    return *pool;
}

}  // namespace
#endif

void* ComponentPool::Allocate(std::size_t size) {
#ifdef ZUG_PLAIN_HEAP
    return ::operator new(size);
#else
    if (size == 0 || size > kLargest)
        return ::operator new(size);
    // Rounds up to the grain: 40 bytes become (40 + 15) / 16 * 16 = 48, which is class index 48 /
    // 16 - 1 = 2.
    const std::size_t rounded = (size + kGrain - 1) / kGrain * kGrain;
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    SizeClass& c = pool.classes[rounded / kGrain - 1];
    if (c.free) {
        FreePlace* place = c.free;
        c.free = place->next;
        return place;
    }
    // Both pointers start null, so the first request of a class fetches a block. A tail too short
    // for one more place is left unused: 48-byte places fit 1365 times in 65536 bytes, leaving 16.
    if (c.cursor + rounded > c.end) {
        pool.blocks.push_back(std::make_unique<char[]>(kBlock));
        c.cursor = pool.blocks.back().get();
        c.end = c.cursor + kBlock;
    }
    void* place = c.cursor;
    c.cursor += rounded;
    return place;
#endif
}

void ComponentPool::Free(void* place, std::size_t size) noexcept {
#ifdef ZUG_PLAIN_HEAP
    (void)size;
    ::operator delete(place);
#else
    if (!place)
        return;
    if (size == 0 || size > kLargest) {
        ::operator delete(place);
        return;
    }
    const std::size_t rounded = (size + kGrain - 1) / kGrain * kGrain;
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    SizeClass& c = pool.classes[rounded / kGrain - 1];
    auto* freed = static_cast<FreePlace*>(place);
    freed->next = c.free;
    c.free = freed;
#endif
}

}  // namespace engine
