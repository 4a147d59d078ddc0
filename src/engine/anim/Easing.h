#pragma once

namespace engine {

// Easing curves for tweens: position in 0..1 to eased progress.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    // The eased progress at position t. Every curve gives exactly 0 at t <= 0 and exactly 1 at
    // t >= 1, so a tween lands on its end value; back and elastic curves leave 0..1 in between.
    static float Evaluate(Ease ease, float t);
};

}  // namespace engine
