/*
 * Checks the easing curves from two sides. A table pairs the curve types with their per-curve
 * methods, and one loop compares each method with the dispatching GetEaseCurveValue at rates
 * inside the range, after testing both ends of the curve and of its inverse. Separate cases then
 * fix single values, with the clamping of the rate, the placing of scale and offset, and the
 * fallback for an unlisted type. The last tests show that the per-curve methods, unlike the
 * dispatch, take a rate outside 0 to 1 as it is.
 */
#include "tables/MathUtil_Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Ease = MathUtil_Ease;
using Curve = float (*)(float, float, float);

// Absolute tolerance for the hand-computed values. The comparison of method and dispatch uses
// EXPECT_FLOAT_EQ instead, which allows four units in the last place.
constexpr float kTolerance = 1e-5f;

struct CurveMethod {
    Ease::eEaseCurveType type;
    // A plain function pointer fits because the curve methods are called without an object: rate
    // first, then scale, then offset.
    Curve method;
};

// Each curve type with the method that evaluates it without clamping.
const CurveMethod kCurveMethods[] = {
    {Ease::EaseInSine, &Ease::CalEaseIn},
    {Ease::EaseOutSine, &Ease::CalEaseOutSine},
    {Ease::EaseInOutSine, &Ease::CalEaseInOutSine},
    {Ease::EaseInQuad, &Ease::CalEaseInQuad},
    {Ease::EaseOutQuad, &Ease::CalEaseOutQuad},
    {Ease::EaseInOutQuad, &Ease::CalEaseInOutQuad},
    {Ease::EaseInCubic, &Ease::CalEaseInCubic},
    {Ease::EaseOutCubic, &Ease::CalEaseOutCubic},
    {Ease::EaseInOutCubic, &Ease::CalEaseInOutCubic},
    {Ease::EaseInQuart, &Ease::CalEaseInOutQuart},
    {Ease::EaseOutQuart, &Ease::CalEaseOutQuart},
    {Ease::EaseInOutQuart, &Ease::easeInOutQuart},
    {Ease::EaseInQuint, &Ease::CalEaseInQuint},
    {Ease::EaseOutQuint, &Ease::CalEaseOutQuint},
    {Ease::EaseInOutQuint, &Ease::CalEaseInOutQuint},
    {Ease::EaseInExpo, &Ease::CalEaseInExpo},
    {Ease::EaseOutExpo, &Ease::CalEaseOutExpo},
    {Ease::EaseInOutExpo, &Ease::CalEaseInOutExpo},
    {Ease::EaseInCirc, &Ease::CalEaseInCirc},
    {Ease::EaseOutCirc, &Ease::CalEaseOutCirc},
    {Ease::EaseInOutCirc, &Ease::CalEaseInOutCirc},
    {Ease::EaseInBack, &Ease::CalEaseInBack},
    {Ease::EaseOutBack, &Ease::CalEaseOutBack},
    {Ease::EaseInOutBack, &Ease::CalEaseInOutBack},
    {Ease::EaseInElastic, &Ease::CalEaseInElastic},
    {Ease::EaseOutElastic, &Ease::CalEaseOutElastic},
    {Ease::EaseInOutElastic, &Ease::CalEaseInOutElastic},
    {Ease::EaseInBounce, &Ease::CalEaseInBounce},
    {Ease::EaseOutBounce, &Ease::CalEaseOutBounce},
    {Ease::EaseInOutBounce, &Ease::CalEaseInOutBounce},
};

TEST(MathUtil_Ease, EveryCurveRunsFromZeroToOneAndItsInverseTheOtherWay) {
    // Ties the table's length to the enum: a type added before Max without a row here stops the
    // test before the loop. The length says nothing about a row listed twice.
    ASSERT_EQ(std::size(kCurveMethods), static_cast<std::size_t>(Ease::Max));
    for (const auto& [type, method] : kCurveMethods) {
        SCOPED_TRACE("curve " + std::to_string(type));
        EXPECT_NEAR(Ease::GetEaseCurveValue(type, 0.0f, 1.0f, 0.0f), 0.0f, kTolerance);
        EXPECT_NEAR(Ease::GetEaseCurveValue(type, 1.0f, 1.0f, 0.0f), 1.0f, kTolerance);
        // With scale 1 and offset 0 the inverse starts at 1 and ends at 0.
        EXPECT_NEAR(Ease::GetEaseCurveInverseValue(type, 0.0f, 1.0f, 0.0f), 1.0f, kTolerance);
        EXPECT_NEAR(Ease::GetEaseCurveInverseValue(type, 1.0f, 1.0f, 0.0f), 0.0f, kTolerance);
        // The per-curve method is the same formula as the dispatch, on both sides of the middle.
        for (const float rate : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
            EXPECT_FLOAT_EQ(method(rate, 1.0f, 0.0f),
                            Ease::GetEaseCurveValue(type, rate, 1.0f, 0.0f))
                << "rate " << rate;
            // A nonzero offset shows that both paths add it alike. The rates stay strictly between
            // 0 and 1, because at an end some curves return a fixed value without the offset.
            EXPECT_FLOAT_EQ(method(rate, 1.0f, 0.25f),
                            Ease::GetEaseCurveValue(type, rate, 1.0f, 0.25f))
                << "rate " << rate;
        }
    }
}

TEST(MathUtil_Ease, SampleValues) {
    struct Case {
        const char* label;
        Ease::eEaseCurveType type;
        float rate;
        float x;
        float y;
        float expected;
    };
    const float c1 = 1.70158f;
    const float c3 = c1 + 1.0f;
    // Scale does not act alike on each curve. Out-quad at rate 0.5 with scale 2 gives 1, since the
    // scaled progress 0.5 * 2 is already at the end, while in-cubic with scale 4 gives 4 * 0.125 =
    // 0.5. The back case comes to about 0.3377 - 0.4254 = -0.0877.
    const Case cases[] = {
        {"the rate is clamped to 1", Ease::EaseInQuad, 1.5f, 1, 0, 1.0f},
        {"the rate is clamped to 0", Ease::EaseOutQuad, -2.0f, 1, 0, 0.0f},
        {"bounce ends on its last arc", Ease::EaseOutBounce, 1.0f, 1, 0, 1.0f},
        {"bounce second arc", Ease::EaseOutBounce, 0.5f, 1, 0, 0.765625f},
        {"bounce in-out middle", Ease::EaseInOutBounce, 0.5f, 1, 0, 0.5f},
        {"expo at 0 leaves out the offset", Ease::EaseInExpo, 0.0f, 1, 5, 0.0f},
        {"expo at one half", Ease::EaseInExpo, 0.5f, 1, 5, 5.0f + std::pow(2.0f, -5.0f)},
        {"elastic at 1 leaves out the offset", Ease::EaseOutElastic, 1.0f, 1, 5, 1.0f},
        {"in-out quart first half", Ease::EaseInOutQuart, 0.25f, 1, 0, 0.03125f},
        {"in-out quart second half", Ease::EaseInOutQuart, 0.75f, 1, 0, 1.0f - 0.0625f / 2.0f},
        {"in quart", Ease::EaseInQuart, 0.5f, 1, 0, 0.0625f},
        {"back dips below zero", Ease::EaseInBack, 0.5f, 1, 0, c3 * 0.125f - c1 * 0.25f},
        {"offset added", Ease::EaseOutSine, 0.5f, 1, 2, 2.0f + std::sin(3.1415927f / 4.0f)},
        {"progress scaled", Ease::EaseOutQuad, 0.5f, 2, 0, 1.0f},
        {"scale multiplies the power curve", Ease::EaseInCubic, 0.5f, 4, 0, 0.5f},
        {"a type past the list is in-sine", static_cast<Ease::eEaseCurveType>(30), 0.5f, 1, 0,
         1.0f - std::cos(3.1415927f / 4.0f)},
        {"Max itself is in-sine", Ease::Max, 1.0f, 1, 0, 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Ease::GetEaseCurveValue(c.type, c.rate, c.x, c.y), c.expected, kTolerance)
            << c.label;
    }
}

TEST(MathUtil_Ease, CurveMethodsDoNotClampTheRate) {
    EXPECT_NEAR(Ease::CalEaseInQuad(1.5f, 1, 0), 2.25f, kTolerance);
    // This is the method paired with EaseInQuart in the table, so it is the plain fourth power:
    // 2^4 = 16.
    EXPECT_NEAR(Ease::CalEaseInOutQuart(2.0f, 1, 0), 16.0f, kTolerance);
    // The cosine is even, so rate -1 gives 1 - cos(-pi/2) = 1, the same as rate 1; a clamped rate
    // would give 0.
    EXPECT_NEAR(Ease::CalEaseIn(-1.0f, 1, 0), 1.0f, kTolerance);
}

TEST(MathUtil_Ease, ConstantsAreTheSinglePrecisionValues) {
    EXPECT_FLOAT_EQ(Ease::c2, 2.5949094f);
    EXPECT_FLOAT_EQ(Ease::c3, 2.70158f);
    EXPECT_FLOAT_EQ(Ease::c4, 2.0943952f);
    EXPECT_FLOAT_EQ(Ease::c5, 1.3962635f);
    EXPECT_FLOAT_EQ(Ease::HALF_PI, Ease::PI / 2.0f);
}

}  // namespace
