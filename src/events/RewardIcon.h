#pragma once

namespace engine {
class Image;
}

/// How the reward windows size an item icon to its sprite. An image without a sprite, or a
/// sprite without a size, keeps its size.
class RewardIcon {
public:
    RewardIcon() = delete;

    /// The icon keeps its height and takes the width that keeps the sprite's proportions.
    static void FitToHeight(engine::Image& image);
    /// The icon's longer side becomes `side` and the other keeps the sprite's proportions: a
    /// wide sprite gets (side, height x side / width), a tall or square one
    /// (width x side / height, side).
    static void FitLongerSide(engine::Image& image, float side);
    /// `value` / `full` within 0 and 1; a `full` of 0 or less reads as full.
    static float Fraction(int value, int full);
};
