/*
 * Maps a tween position to eased progress with closed formulas and no stored state. Evaluate
 * settles both ends first, so its formulas see only positions strictly between 0 and 1. Apart from
 * the sine one, the in-out curves switch formula at t = 0.5, where both halves meet at 0.5.
 */
#include "engine/anim/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// Squeezing a back curve into half the range also halves its dip; the larger constant brings the
// dip back to about 0.1, as in InBack.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal curvature; the later three shift t to their own lowest point and add the
// height there. For t = 0.5 the second applies: t becomes about -0.0455, and the result is
// 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Pow(float x, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i)
        r *= x;
    return r;
}

// The power curves: in, out and in-out of t^n.
float PowerIn(float t, int n) {
    return Pow(t, n);
}
float PowerOut(float t, int n) {
    return 1.0f - Pow(1.0f - t, n);
}
float PowerInOut(float t, int n) {
    // The factor 2^(n-1) brings the first half to 0.5 at the middle: for n = 3, 4 * 0.125. The
    // second half mirrors it, so t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
    if (t < 0.5f)
        return Pow(2.0f, n - 1) * Pow(t, n);
    return 1.0f - Pow(2.0f - 2.0f * t, n) / 2.0f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    if (!(t > 0.0f))  // also NaN
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return PowerIn(t, 2);
        case Ease::OutQuad:
            return PowerOut(t, 2);
        case Ease::InOutQuad:
            return PowerInOut(t, 2);
        case Ease::InCubic:
            return PowerIn(t, 3);
        case Ease::OutCubic:
            return PowerOut(t, 3);
        case Ease::InOutCubic:
            return PowerInOut(t, 3);
        case Ease::InQuart:
            return PowerIn(t, 4);
        case Ease::OutQuart:
            return PowerOut(t, 4);
        case Ease::InOutQuart:
            return PowerInOut(t, 4);
        case Ease::InQuint:
            return PowerIn(t, 5);
        case Ease::OutQuint:
            return PowerOut(t, 5);
        case Ease::InOutQuint:
            return PowerInOut(t, 5);
        // The exponential never reaches 0: near t = 0 it is still about 2^-10, so the exact start
        // value comes from the early return above.
        case Ease::InExpo:
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::exp2(10.0f - 20.0f * t)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - Pow(2.0f - 2.0f * t, 2)) + 1.0f) / 2.0f;
        // The square term outweighs the cube up to about t = 0.63, which pulls the curve below 0;
        // at t = 0.5 it is about -0.088.
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        // Equals 1 - InBack(1 - t), so the dip becomes an overshoot: about 1.088 at t = 0.5.
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            if (t < 0.5f)
                return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
            const float v = u - 2.0f;
            return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) / 2.0f;
        }
        // A sine with a period of 0.3 in t under a growing envelope. Its phase makes the sine -1
        // at t = 1, and the leading minus turns that into 1.
        case Ease::InElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
        }
        case Ease::InOutElastic: {
            constexpr float c = 2.0f * kPi / 4.5f;
            // Both halves share this sine. It is -1 at t = 0.5, which is what makes them join at
            // 0.5.
            const float s = std::sin((20.0f * t - 11.125f) * c);
            return t < 0.5f ? -std::exp2(20.0f * t - 10.0f) * s / 2.0f
                            : std::exp2(10.0f - 20.0f * t) * s / 2.0f + 1.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that is no enumerator; it eases linearly.
    return t;
}

}  // namespace engine
