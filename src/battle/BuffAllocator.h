#pragma once

#include <cstddef>
#include <new>

/// The allocator of the battle's buff objects (`std::allocate_shared`): single blocks go back to
/// a free list of their type when a buff is released and are handed out again for the next one,
/// so that casting a skill in the middle of a battle allocates nothing once the first buffs of
/// that kind have been made. Blocks on the free list are kept for the run (a cache: they hold
/// no state). The battle runs on the main thread only, and so does this.
template <class T>
class BuffAllocator {
public:
    using value_type = T;

    BuffAllocator() = default;
    template <class U>
    BuffAllocator(const BuffAllocator<U>& /*other*/) {}

    T* allocate(std::size_t n) {
        if (n == 1 && FreeList() != nullptr) {
            Block* block = FreeList();
            FreeList() = block->next;
            return reinterpret_cast<T*>(block);
        }
        return static_cast<T*>(::operator new(n* kBlockSize));
    }

    void deallocate(T* p, std::size_t n) noexcept {
        if (n == 1) {
            Block* block = reinterpret_cast<Block*>(p);
            block->next = FreeList();
            FreeList() = block;
            return;
        }
        ::operator delete(p);
    }

    template <class U>
    bool operator==(const BuffAllocator<U>& /*other*/) const {
        return true;
    }

private:
    struct Block {
        Block* next;
    };
    static constexpr std::size_t kBlockSize = sizeof(T) < sizeof(Block) ? sizeof(Block) : sizeof(T);
    static_assert(alignof(T) <= alignof(std::max_align_t), "over-aligned buffs are not pooled");

    static Block*& FreeList() {
        static Block* head = nullptr;
        return head;
    }
};
