#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/io/Resources.h"

namespace engine {

// A texture: pixel width and height. Headless builds carry only the description
// (".texture": {"width": 256, "height": 128}); a renderer would add the pixels.
class Texture : public Asset {
public:
    Texture(int width, int height) : width_(width), height_(height) {}
    /// Reads a description. Throws std::runtime_error naming `document` and the member when the
    /// text is not a JSON object, or a size is not a whole number of the int range.
    static std::shared_ptr<Texture> FromText(std::string_view json, const std::string& document);
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_;
    int height_;
};

// A sprite: a rectangle of a texture with its pixel size and nine-slice border (left, bottom,
// right, top). Description file ".sprite": {"width": 64, "height": 64, "border": [8, 8, 8, 8]}.
class Sprite : public Asset {
public:
    Sprite(int width, int height, glm::vec4 border = glm::vec4(0.0f))
        : width_(width), height_(height), border_(border) {}
    /// Reads a description. Throws std::runtime_error naming `document` and the member when the
    /// text is not a JSON object, a size is not a whole number of the int range, or a border
    /// value is not a number of the float range. A border that is not an array of four is none.
    static std::shared_ptr<Sprite> FromText(std::string_view json, const std::string& document);
    int Width() const { return width_; }
    int Height() const { return height_; }
    const glm::vec4& Border() const { return border_; }

private:
    int width_;
    int height_;
    glm::vec4 border_;
};

}  // namespace engine
