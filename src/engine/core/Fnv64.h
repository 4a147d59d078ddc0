#pragma once

#include <bit>
#include <cstdint>

namespace engine {

/// A 64-bit FNV-1a hash fed value by value, byte by byte from the lowest: the fingerprint the
/// headless battles print and their tests compare. A float is fed as its bits, so the hash tells
/// apart what an exact comparison would.
class Fnv64 {
public:
    void Add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (value >> (i * 8)) & 0xffu;
            hash_ *= 0x100000001b3ull;
        }
    }
    void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace engine
