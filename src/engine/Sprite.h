#pragma once

#include <glm/vec4.hpp>

#include "engine/Resources.h"

namespace engine {

// A texture: pixel width and height. Headless builds carry only the description
// (".texture": {"width": 256, "height": 128}); a renderer would add the pixels.
class Texture : public Asset {
public:
    Texture(int width, int height) : width_(width), height_(height) {}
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
    int Width() const { return width_; }
    int Height() const { return height_; }
    const glm::vec4& Border() const { return border_; }

private:
    int width_;
    int height_;
    glm::vec4 border_;
};

}  // namespace engine
