#pragma once

#include <cstddef>

namespace engine {

// Where components live in memory. Components of one size are carved one after another out of
// large blocks, so that a frame phase walking the components of a type walks memory in order
// instead of hopping across the heap. Freed places are reused. Sanitizer builds use the plain
// heap, so that a use after free is still caught.
class ComponentPool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* place, std::size_t size) noexcept;
};

}  // namespace engine
