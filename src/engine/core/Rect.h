#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

// The engine's one rectangle type: axis-aligned, x and y the lower-left corner. Widget
// rectangles, camera viewports and texture coordinates are all Rects. In documents a rectangle
// is the array [x, y, width, height].
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside.
    bool Contains(glm::vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;

    // As the document array [x, y, width, height], and back.
    glm::vec4 ToVector() const { return {x, y, width, height}; }
    static Rect FromVector(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
};

}  // namespace engine
