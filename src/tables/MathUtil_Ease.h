#pragma once

/// Easing curves: a progress rate between 0 and 1 mapped to an eased value, for thirty shapes
/// of the sine, power, exponential, circular, back, elastic and bounce families. Every curve takes
/// a scale of the progress (`XCustom`) and an offset added to the result (`YCustom`); with X = 1
/// and Y = 0 each is the standard curve of its name. All arithmetic is in single precision.
class MathUtil_Ease {
public:
    enum eEaseCurveType {
        EaseInSine = 0,
        EaseOutSine = 1,
        EaseInOutSine = 2,
        EaseInQuad = 3,
        EaseOutQuad = 4,
        EaseInOutQuad = 5,
        EaseInCubic = 6,
        EaseOutCubic = 7,
        EaseInOutCubic = 8,
        EaseInQuart = 9,
        EaseOutQuart = 10,
        EaseInOutQuart = 11,
        EaseInQuint = 12,
        EaseOutQuint = 13,
        EaseInOutQuint = 14,
        EaseInExpo = 15,
        EaseOutExpo = 16,
        EaseInOutExpo = 17,
        EaseInCirc = 18,
        EaseOutCirc = 19,
        EaseInOutCirc = 20,
        EaseInBack = 21,
        EaseOutBack = 22,
        EaseInOutBack = 23,
        EaseInElastic = 24,
        EaseOutElastic = 25,
        EaseInOutElastic = 26,
        EaseInBounce = 27,
        EaseOutBounce = 28,
        EaseInOutBounce = 29,
        Max = 30,
    };

    static constexpr float PI = 3.1415927f;
    static constexpr float HALF_PI = 1.5707964f;
    static constexpr float TWO_PI = 6.2831855f;
    static constexpr float QUARTER_PI = 0.7853982f;
    static constexpr float OVER_SIX_PI = 0.5235988f;
    static constexpr float n1 = 7.5625f;
    static constexpr float d1 = 2.75f;
    static constexpr float c1 = 1.70158f;
    static constexpr float c2 = c1 * 1.525f;
    static constexpr float c3 = c1 + 1.0f;
    static constexpr float c4 = (2.0f * PI) / 3.0f;
    static constexpr float c5 = (2.0f * PI) / 4.5f;

    /// The curve's value at the rate clamped to [0, 1]; a type outside the list is the in-sine
    /// curve.
    static float GetEaseCurveValue(eEaseCurveType curveType, float fRate, float XCustom,
                                   float YCustom);
    /// 1 minus GetEaseCurveValue.
    static float GetEaseCurveInverseValue(eEaseCurveType curveType, float fRate, float XCustom,
                                          float YCustom);
    static float calculateEaseCurveValue(eEaseCurveType curveType, float fRate, float XCustom,
                                         float YCustom);

    // One curve each, at the rate as given (not clamped).
    static float CalEaseIn(float fRate, float XCustom, float YCustom);  // in-sine
    static float CalEaseOutSine(float fRate, float XCustom, float YCustom);
    static float CalEaseInOutSine(float fRate, float XCustom, float YCustom);
    static float CalEaseInQuad(float fRate, float XCustom, float YCustom);
    static float CalEaseOutQuad(float fRate, float XCustom, float YCustom);
    static float CalEaseInOutQuad(float fRate, float XCustom, float YCustom);
    static float CalEaseInCubic(float fRate, float XCustom, float YCustom);
    static float CalEaseOutCubic(float fRate, float XCustom, float YCustom);
    static float CalEaseInOutCubic(float fRate, float XCustom, float YCustom);
    /// The in-quart curve, despite its name.
    static float CalEaseInOutQuart(float fRate, float XCustom, float YCustom);
    static float CalEaseOutQuart(float fRate, float XCustom, float YCustom);
    /// The in-out quart curve.
    static float easeInOutQuart(float fRate, float XCustom, float YCustom);
    static float CalEaseInQuint(float fRate, float XCustom, float YCustom);
    static float CalEaseOutQuint(float fRate, float XCustom, float YCustom);
    static float CalEaseInOutQuint(float fRate, float XCustom, float YCustom);
    static float CalEaseInExpo(float fRate, float XCustom, float YCustom);
    static float CalEaseOutExpo(float fRate, float XCustom, float YCustom);
    static float CalEaseInOutExpo(float fRate, float XCustom, float YCustom);
    static float CalEaseInCirc(float fRate, float XCustom, float YCustom);
    static float CalEaseOutCirc(float fRate, float XCustom, float YCustom);
    static float CalEaseInOutCirc(float fRate, float XCustom, float YCustom);
    static float CalEaseInBack(float fRate, float XCustom, float YCustom);
    static float CalEaseOutBack(float fRate, float XCustom, float YCustom);
    static float CalEaseInOutBack(float fRate, float XCustom, float YCustom);
    static float CalEaseInElastic(float fRate, float XCustom, float YCustom);
    static float CalEaseOutElastic(float fRate, float XCustom, float YCustom);
    static float CalEaseInOutElastic(float fRate, float XCustom, float YCustom);
    static float CalEaseInBounce(float fRate, float XCustom, float YCustom);
    static float CalEaseOutBounce(float fRate, float XCustom, float YCustom);
    static float CalEaseInOutBounce(float fRate, float XCustom, float YCustom);

private:
    // The standard bounce-out curve.
    static float BounceOut(float x);
};
