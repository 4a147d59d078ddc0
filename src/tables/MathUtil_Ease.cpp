/*
 * Turns a progress rate into an eased value. Both public getters go through one dispatcher, which
 * clamps the rate to [0, 1] and hands it to the function of the chosen curve; that function
 * applies the scale and the offset. The polynomial curves share three helpers, and two of the
 * bounce curves share BounceOut. No state is kept, so calls may come in any order.
 */
#include "tables/MathUtil_Ease.h"

#include <cmath>

namespace {

// Multiplies step by step, so a negative base keeps its sign for odd exponents, which the back
// curves rely on. An exponent of 0 or less gives 1.
float Pow(float base, int exponent) {
    float result = 1.0f;
    for (int i = 0; i < exponent; ++i) {
        result *= base;
    }
    return result;
}

// The polynomial curves share three shapes; n is the power (2 quad ... 5 quint).
float PowerIn(float fRate, float XCustom, float YCustom, int n) {
    // X multiplies the finished power here and not the rate: X = 2 at rate 0.5 with n = 2 gives 2
    // * 0.25 = 0.5, where scaling the rate first would give 1.
    return YCustom + XCustom * Pow(fRate, n);
}

// Here X scales the rate before the power is taken. With X = 1, Y = 0 and n = 2, rate 0.5 gives 1
// - 0.25 = 0.75.
float PowerOut(float fRate, float XCustom, float YCustom, int n) {
    const float u = XCustom * fRate;
    return YCustom + 1.0f - Pow(1.0f - u, n);
}

float PowerInOut(float fRate, float XCustom, float YCustom, int n) {
    const float u = XCustom * fRate;
    // The half is chosen by the unscaled rate, whatever X is. With X = 1, Y = 0 and n = 2 the
    // halves meet at 0.5: 2 * 0.25 on the left, 1 - 1 / 2 on the right.
    if (fRate < 0.5f) {
        return YCustom + Pow(2.0f, n - 1) * XCustom * Pow(fRate, n);
    }
    return YCustom + 1.0f - Pow(2.0f - 2.0f * u, n) / 2.0f;
}

// Takes fractional and negative exponents, which the loop in Pow cannot.
float Exp2(float x) {
    return std::pow(2.0f, x);
}

// The bounce breakpoints as the curve compares them: the first two in single precision, the
// third in double precision.
constexpr float kBounceFirst = 1.0f / MathUtil_Ease::d1;   // 0.36363637
constexpr float kBounceSecond = 2.0f / MathUtil_Ease::d1;  // 0.72727275
// About 0.90909. 2.75 is exact in both precisions, so the cast loses nothing and only the quotient
// is finer than a float.
constexpr double kBounceThird = 2.5 / static_cast<double>(MathUtil_Ease::d1);

}  // namespace

float MathUtil_Ease::GetEaseCurveValue(eEaseCurveType curveType, float fRate, float XCustom,
                                       float YCustom) {
    return calculateEaseCurveValue(curveType, fRate, XCustom, YCustom);
}

// Flips the result, not the function: in-quad at rate 0.5 gives 1 - 0.25 = 0.75, not the rate at
// which the curve reaches 0.5.
float MathUtil_Ease::GetEaseCurveInverseValue(eEaseCurveType curveType, float fRate, float XCustom,
                                              float YCustom) {
    return 1.0f - calculateEaseCurveValue(curveType, fRate, XCustom, YCustom);
}

float MathUtil_Ease::calculateEaseCurveValue(eEaseCurveType curveType, float fRate, float XCustom,
                                             float YCustom) {
    float t = fRate;
    // A NaN rate fails both range tests and goes on to the curve unchanged.
    if (t < 0.0f) {
        t = 0.0f;
    }
    // Rates above 1 become exactly 1.0f, which the exponential and elastic curves compare against
    // with ==.
    if (t > 1.0f) {
        t = 1.0f;
    }
    const float x = XCustom;
    const float y = YCustom;
    switch (curveType) {
        case EaseOutSine:
            return CalEaseOutSine(t, x, y);
        case EaseInOutSine:
            return CalEaseInOutSine(t, x, y);
        case EaseInQuad:
            return CalEaseInQuad(t, x, y);
        case EaseOutQuad:
            return CalEaseOutQuad(t, x, y);
        case EaseInOutQuad:
            return CalEaseInOutQuad(t, x, y);
        case EaseInCubic:
            return CalEaseInCubic(t, x, y);
        case EaseOutCubic:
            return CalEaseOutCubic(t, x, y);
        case EaseInOutCubic:
            return CalEaseInOutCubic(t, x, y);
        // The quart names cross over: the function with InOut in its name serves the in curve, and
        // easeInOutQuart serves the in-out one.
        case EaseInQuart:
            return CalEaseInOutQuart(t, x, y);
        case EaseOutQuart:
            return CalEaseOutQuart(t, x, y);
        case EaseInOutQuart:
            return easeInOutQuart(t, x, y);
        case EaseInQuint:
            return CalEaseInQuint(t, x, y);
        case EaseOutQuint:
            return CalEaseOutQuint(t, x, y);
        case EaseInOutQuint:
            return CalEaseInOutQuint(t, x, y);
        case EaseInExpo:
            return CalEaseInExpo(t, x, y);
        case EaseOutExpo:
            return CalEaseOutExpo(t, x, y);
        case EaseInOutExpo:
            return CalEaseInOutExpo(t, x, y);
        case EaseInCirc:
            return CalEaseInCirc(t, x, y);
        case EaseOutCirc:
            return CalEaseOutCirc(t, x, y);
        case EaseInOutCirc:
            return CalEaseInOutCirc(t, x, y);
        case EaseInBack:
            return CalEaseInBack(t, x, y);
        case EaseOutBack:
            return CalEaseOutBack(t, x, y);
        case EaseInOutBack:
            return CalEaseInOutBack(t, x, y);
        case EaseInElastic:
            return CalEaseInElastic(t, x, y);
        case EaseOutElastic:
            return CalEaseOutElastic(t, x, y);
        case EaseInOutElastic:
            return CalEaseInOutElastic(t, x, y);
        case EaseInBounce:
            return CalEaseInBounce(t, x, y);
        case EaseOutBounce:
            return CalEaseOutBounce(t, x, y);
        case EaseInOutBounce:
            return CalEaseInOutBounce(t, x, y);
        case EaseInSine:
        // Max ends up here too, so every value of the enum yields a curve.
        default:
            return CalEaseIn(t, x, y);
    }
}

float MathUtil_Ease::CalEaseIn(float fRate, float XCustom, float YCustom) {
    const float u = XCustom * fRate;
    return YCustom + 1.0f - std::cos(u * PI / 2.0f);
}

float MathUtil_Ease::CalEaseOutSine(float fRate, float XCustom, float YCustom) {
    const float u = XCustom * fRate;
    return YCustom + std::sin(u * PI / 2.0f);
}

// The cosine falls from 1 to -1 as u goes from 0 to 1, so the subtracted half runs from 0 to -1
// and the result rises from 0 to 1. At u = 0.25 it is about 0.146.
float MathUtil_Ease::CalEaseInOutSine(float fRate, float XCustom, float YCustom) {
    const float u = XCustom * fRate;
    return YCustom - (std::cos(PI * u) - 1.0f) / 2.0f;
}

float MathUtil_Ease::CalEaseInQuad(float fRate, float XCustom, float YCustom) {
    return PowerIn(fRate, XCustom, YCustom, 2);
}

float MathUtil_Ease::CalEaseOutQuad(float fRate, float XCustom, float YCustom) {
    return PowerOut(fRate, XCustom, YCustom, 2);
}

float MathUtil_Ease::CalEaseInOutQuad(float fRate, float XCustom, float YCustom) {
    return PowerInOut(fRate, XCustom, YCustom, 2);
}

float MathUtil_Ease::CalEaseInCubic(float fRate, float XCustom, float YCustom) {
    return PowerIn(fRate, XCustom, YCustom, 3);
}

float MathUtil_Ease::CalEaseOutCubic(float fRate, float XCustom, float YCustom) {
    return PowerOut(fRate, XCustom, YCustom, 3);
}

float MathUtil_Ease::CalEaseInOutCubic(float fRate, float XCustom, float YCustom) {
    return PowerInOut(fRate, XCustom, YCustom, 3);
}

// A single power with no split at the middle: rate 0.5 gives 0.0625 with X = 1 and Y = 0, where
// easeInOutQuart gives 0.5.
float MathUtil_Ease::CalEaseInOutQuart(float fRate, float XCustom, float YCustom) {
    return PowerIn(fRate, XCustom, YCustom, 4);
}

float MathUtil_Ease::CalEaseOutQuart(float fRate, float XCustom, float YCustom) {
    return PowerOut(fRate, XCustom, YCustom, 4);
}

float MathUtil_Ease::easeInOutQuart(float fRate, float XCustom, float YCustom) {
    return PowerInOut(fRate, XCustom, YCustom, 4);
}

float MathUtil_Ease::CalEaseInQuint(float fRate, float XCustom, float YCustom) {
    return PowerIn(fRate, XCustom, YCustom, 5);
}

float MathUtil_Ease::CalEaseOutQuint(float fRate, float XCustom, float YCustom) {
    return PowerOut(fRate, XCustom, YCustom, 5);
}

float MathUtil_Ease::CalEaseInOutQuint(float fRate, float XCustom, float YCustom) {
    return PowerInOut(fRate, XCustom, YCustom, 5);
}

float MathUtil_Ease::CalEaseInExpo(float fRate, float XCustom, float YCustom) {
    // The formula would start at 2^-10, about 0.001, with X = 1 and Y = 0. This return makes the
    // start exactly 0 and uses neither X nor Y.
    if (fRate == 0.0f) {
        return 0.0f;
    }
    const float u = XCustom * fRate;
    return YCustom + Exp2(10.0f * u - 10.0f);
}

float MathUtil_Ease::CalEaseOutExpo(float fRate, float XCustom, float YCustom) {
    // The formula only reaches 1 - 2^-10 at the end with X = 1 and Y = 0, hence the fixed 1. The
    // start needs no such case, as 1 - 2^0 is already 0.
    if (fRate == 1.0f) {
        return 1.0f;
    }
    const float u = XCustom * fRate;
    return YCustom + 1.0f - Exp2(-10.0f * u);
}

float MathUtil_Ease::CalEaseInOutExpo(float fRate, float XCustom, float YCustom) {
    if (fRate == 0.0f) {
        return 0.0f;
    }
    if (fRate == 1.0f) {
        return 1.0f;
    }
    const float u = XCustom * fRate;
    // With X = 1 and Y = 0 both halves give 0.5 at the middle, since both exponents are 0 there.
    if (fRate < 0.5f) {
        return YCustom + Exp2(20.0f * u - 10.0f) / 2.0f;
    }
    return YCustom + (2.0f - Exp2(10.0f - 20.0f * u)) / 2.0f;
}

// A quarter circle: u = 0.6 gives 1 - 0.8 = 0.2 before the offset. u must stay within -1 to 1, or
// the root's argument is negative and the result NaN.
float MathUtil_Ease::CalEaseInCirc(float fRate, float XCustom, float YCustom) {
    const float u = XCustom * fRate;
    return YCustom + 1.0f - std::sqrt(1.0f - Pow(u, 2));
}

// u must lie between 0 and 2 to keep the root real; u = 0.4 gives 0.8.
float MathUtil_Ease::CalEaseOutCirc(float fRate, float XCustom, float YCustom) {
    const float u = XCustom * fRate;
    return YCustom + std::sqrt(1.0f - Pow(u - 1.0f, 2));
}

float MathUtil_Ease::CalEaseInOutCirc(float fRate, float XCustom, float YCustom) {
    const float u = XCustom * fRate;
    if (fRate < 0.5f) {
        return YCustom + (1.0f - std::sqrt(1.0f - Pow(2.0f * u, 2))) / 2.0f;
    }
    return YCustom + (std::sqrt(1.0f - Pow(2.0f - 2.0f * u, 2)) + 1.0f) / 2.0f;
}

// The squared term outweighs the cubic one early on, so the curve dips below its start: about
// -0.088 at rate 0.5 with X = 1 and Y = 0. At rate 1 it reaches c3 - c1 = 1.
float MathUtil_Ease::CalEaseInBack(float fRate, float XCustom, float YCustom) {
    return YCustom + c3 * XCustom * Pow(fRate, 3) - c1 * XCustom * Pow(fRate, 2);
}

// u - 1 is negative before the end, so the cubic term pulls down while the square lifts the curve
// past 1: about 1.088 at u = 0.5.
float MathUtil_Ease::CalEaseOutBack(float fRate, float XCustom, float YCustom) {
    const float u = XCustom * fRate;
    return YCustom + 1.0f + c3 * Pow(u - 1.0f, 3) + c1 * Pow(u - 1.0f, 2);
}

float MathUtil_Ease::CalEaseInOutBack(float fRate, float XCustom, float YCustom) {
    const float u = XCustom * fRate;
    if (fRate < 0.5f) {
        return YCustom + Pow(2.0f * u, 2) * ((c2 + 1.0f) * 2.0f * u - c2) / 2.0f;
    }
    return YCustom +
           (Pow(2.0f * u - 2.0f, 2) * ((c2 + 1.0f) * (2.0f * u - 2.0f) + c2) + 2.0f) / 2.0f;
}

float MathUtil_Ease::CalEaseInElastic(float fRate, float XCustom, float YCustom) {
    if (fRate == 0.0f) {
        return 0.0f;
    }
    if (fRate == 1.0f) {
        return 1.0f;
    }
    const float u = XCustom * fRate;
    // c4 makes one full wave per 0.3 of u, and the power of two makes the waves grow. The 10.75
    // shift puts the sine at -1 when u = 1, so the curve ends on 1.
    return YCustom - Exp2(10.0f * u - 10.0f) * std::sin((10.0f * u - 10.75f) * c4);
}

float MathUtil_Ease::CalEaseOutElastic(float fRate, float XCustom, float YCustom) {
    if (fRate == 0.0f) {
        return 0.0f;
    }
    if (fRate == 1.0f) {
        return 1.0f;
    }
    const float u = XCustom * fRate;
    return YCustom + Exp2(-10.0f * u) * std::sin((10.0f * u - 0.75f) * c4) + 1.0f;
}

float MathUtil_Ease::CalEaseInOutElastic(float fRate, float XCustom, float YCustom) {
    if (fRate == 0.0f) {
        return 0.0f;
    }
    if (fRate == 1.0f) {
        return 1.0f;
    }
    const float u = XCustom * fRate;
    // The wave is longer in phase but runs twice as fast, repeating every 0.225 of u. At u = 0.5
    // the sine is -1, so both halves give 0.5.
    if (fRate < 0.5f) {
        return YCustom - Exp2(20.0f * u - 10.0f) * std::sin((20.0f * u - 11.125f) * c5) / 2.0f;
    }
    return YCustom + Exp2(10.0f - 20.0f * u) * std::sin((20.0f * u - 11.125f) * c5) / 2.0f + 1.0f;
}

// Four parabolas, tested in rising order because each branch relies on the earlier ones having
// failed. n1 is d1 squared, so the first arc reaches 1 at 1 / d1; the later arcs bottom out at
// 0.75, 0.9375 and 0.984375 and climb back to 1 at their edges.
float MathUtil_Ease::BounceOut(float x) {
    if (x < kBounceFirst) {
        return n1 * x * x;
    }
    if (x < kBounceSecond) {
        x -= 1.5f / d1;
        return n1 * x * x + 0.75f;
    }
    if (static_cast<double>(x) < kBounceThird) {
        x -= 2.25f / d1;
        return n1 * x * x + 0.9375f;
    }
    x -= 2.625f / d1;
    return n1 * x * x + 0.984375f;
}

float MathUtil_Ease::CalEaseInBounce(float fRate, float XCustom, float YCustom) {
    const float u = XCustom * fRate;
    // The out curve run backwards and flipped: u = 0 gives 1 - BounceOut(1) = 0.
    return YCustom + 1.0f - BounceOut(1.0f - u);
}

// Repeats the arcs of BounceOut because X scales the squared term here, not the rate: X = 2 at
// rate 0.2 gives 7.5625 * 2 * 0.04 = 0.605. The breakpoints therefore stay put for any X.
float MathUtil_Ease::CalEaseOutBounce(float fRate, float XCustom, float YCustom) {
    float t = fRate;
    if (t < kBounceFirst) {
        return YCustom + n1 * XCustom * t * t;
    }
    if (t < kBounceSecond) {
        t -= 1.5f / d1;
        return YCustom + n1 * XCustom * t * t + 0.75f;
    }
    if (static_cast<double>(t) < kBounceThird) {
        t -= 2.25f / d1;
        return YCustom + n1 * XCustom * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return YCustom + n1 * XCustom * t * t + 0.984375f;
}

float MathUtil_Ease::CalEaseInOutBounce(float fRate, float XCustom, float YCustom) {
    const float u = XCustom * fRate;
    // Each half plays a whole bounce at double speed and half height; with X = 1 both call
    // BounceOut(0) at the middle and give 0.5.
    if (fRate < 0.5f) {
        return YCustom + (1.0f - BounceOut(1.0f - 2.0f * u)) / 2.0f;
    }
    return YCustom + (1.0f + BounceOut(2.0f * u - 1.0f)) / 2.0f;
}
