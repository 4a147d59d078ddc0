// Sprite and texture descriptions: a description reads, or is a runtime_error.
#include "engine/io/Sprite.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::Text(data, size);
    try {
        const auto sprite = engine::Sprite::FromText(text, "fuzz");
        FUZZ_CHECK(sprite != nullptr);
    } catch (const std::runtime_error&) {
    }
    try {
        const auto texture = engine::Texture::FromText(text, "fuzz");
        FUZZ_CHECK(texture != nullptr);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
