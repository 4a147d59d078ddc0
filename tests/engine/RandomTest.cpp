// The process-wide random source: integer ranges without their upper bound, float ranges with
// both ends, repeatable seeds and test sources in its place.

#include "engine/core/Random.h"
#include "engine/core/SeededRandomSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <vector>

namespace {

using engine::Random;
using engine::SeededRandomSource;

class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { Random::Reset(); }
};

TEST_F(RandomTest, IntegerRangesStopBeforeTheirUpperBound) {
    struct Case {
        int min;
        int max;
        bool everyValueSeen;  // small spans: 4000 draws reach each value
    };
    const Case cases[] = {
        {1, 101, true},
        {0, 1, true},
        {-5, 5, true},
        {100, 103, true},
        {INT_MIN, INT_MAX, false},
        {INT_MAX - 1, INT_MAX, true},
        {INT_MIN, INT_MIN + 2, true},
    };
    SeededRandomSource source(2024);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "[" << c.min << ", " << c.max << ")");
        std::map<int, int> seen;
        for (int i = 0; i < 4000; ++i) {
            const int value = source.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            ++seen[value];
        }
        if (c.everyValueSeen) {
            EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.max) - c.min);
        }
    }
}

TEST_F(RandomTest, AnEmptyIntegerRangeGivesItsLowerEnd) {
    SeededRandomSource source(1);
    EXPECT_EQ(source.Range(7, 7), 7);
    EXPECT_EQ(source.Range(7, 3), 7);
    EXPECT_EQ(source.Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST_F(RandomTest, IntegerDrawsAreEvenlySpread) {
    // A span that does not divide 2^32 is where a plain modulo would lean to the low values.
    SeededRandomSource source(99);
    const int span = 3;
    const int draws = 60000;
    std::vector<int> counts(span);
    for (int i = 0; i < draws; ++i) {
        ++counts[source.Range(0, span)];
    }
    for (int count : counts) {
        EXPECT_NEAR(count, draws / span, draws / span / 20);  // within 5 %
    }
}

TEST_F(RandomTest, FloatRangesStayBetweenBothEnds) {
    SeededRandomSource source(5);
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 10000; ++i) {
        const float value = source.Range(0.0f, 1.0f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.99f);
    EXPECT_EQ(source.Range(2.5f, 2.5f), 2.5f);
    const float negative = source.Range(-3.0f, -2.0f);
    EXPECT_GE(negative, -3.0f);
    EXPECT_LE(negative, -2.0f);
}

TEST_F(RandomTest, ASeedFixesTheSequence) {
    SeededRandomSource a(42);
    SeededRandomSource b(42);
    SeededRandomSource other(43);
    std::vector<int> fromA;
    std::vector<int> fromB;
    std::vector<int> fromOther;
    for (int i = 0; i < 50; ++i) {
        fromA.push_back(a.Range(1, 101));
        fromB.push_back(b.Range(1, 101));
        fromOther.push_back(other.Range(1, 101));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromOther);
    // The reduction is our own, so these hold for every compiler and standard library.
    const std::vector<int> firstOf42(fromA.begin(), fromA.begin() + 8);
    EXPECT_EQ(firstOf42, (std::vector<int>{38, 80, 96, 19, 74, 78, 60, 60}));
}

// Always hands out the same numbers, so a test can force a roll.
class FixedSource : public engine::RandomSource {
public:
    int Range(int, int) override { return 37; }
    float Range(float, float) override { return 0.25f; }
};

TEST_F(RandomTest, TheProcessWideSourceIsSeededOrReplaced) {
    Random::InitState(11);
    std::vector<int> first;
    for (int i = 0; i < 10; ++i) {
        first.push_back(Random::Range(0, 1000));
    }
    Random::InitState(11);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Random::Range(0, 1000), first[i]);
    }

    Random::SetSource(std::make_unique<FixedSource>());
    EXPECT_EQ(Random::Range(1, 101), 37);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), 0.25f);

    // After the reset the test's source is gone; rolls stay inside their ranges.
    Random::Reset();
    bool allFixed = true;
    for (int i = 0; i < 20; ++i) {
        const int value = Random::Range(0, 1000);
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 1000);
        allFixed = allFixed && value == 37;
    }
    EXPECT_FALSE(allFixed);
}

}  // namespace
