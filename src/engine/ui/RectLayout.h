#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Where a widget sits inside its parent's rectangle: the values of its RectTransform (see
// RectTransform for their meaning). The default is a 100 x 100 rectangle at the parent's centre.
struct RectLayout {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // A rectangle of `size` whose pivot sits `position` away from the point `anchor` of the
    // parent (both anchors at that point).
    static RectLayout At(glm::vec2 position, glm::vec2 size, glm::vec2 anchor = {0.5f, 0.5f},
                         glm::vec2 pivot = {0.5f, 0.5f}) {
        return {anchor, anchor, pivot, position, size};
    }
    // Exactly the part of the parent from `anchorMin` to `anchorMax` (fractions; all of the
    // parent by default), so it follows the parent's size.
    static RectLayout Stretch(glm::vec2 anchorMin = {0.0f, 0.0f},
                              glm::vec2 anchorMax = {1.0f, 1.0f}) {
        return {anchorMin, anchorMax, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    }
};

}  // namespace engine
