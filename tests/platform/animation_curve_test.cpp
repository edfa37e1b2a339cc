/*
 * Checks AnimationCurve against values worked out by hand: single segments against their closed
 * formulas, a table of edge cases, key insertion, and the join between two segments. Tests build
 * their own curves and read them back through Evaluate, so no state passes between them and their
 * order is free. Interpolated results are compared within a margin, because the cubic arithmetic
 * rounds in float.
 */
#include "platform/animation_curve.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace tf {
namespace {

constexpr float kTolerance = 1e-5f;

TEST(AnimationCurveTest, FlatTangentsFallSmoothlyFromOneToZero) {
    const AnimationCurve curve = AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 1.0f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, kTolerance);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 0.0f);
    for (float u : {0.1f, 0.25f, 0.75f, 0.9f}) {
        // Zero slope at both ends reduces the cubic to one minus smoothstep. At u = 0.25 that is 1
        // - (0.1875 - 0.03125) = 0.84375, where a straight line would give 0.75.
        EXPECT_NEAR(curve.Evaluate(u), 1.0f - (3.0f * u * u - 2.0f * u * u * u), kTolerance) << u;
    }
}

TEST(AnimationCurveTest, LinearTangentsGiveAStraightLine) {
    const AnimationCurve curve = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    // Steps of 0.125 are exact in binary, so t lands on 3.0 without drift and the last key is
    // sampled too.
    for (float t = 1.0f; t <= 3.0f; t += 0.125f) {
        EXPECT_NEAR(curve.Evaluate(t), 2.0f + 2.0f * (t - 1.0f), kTolerance) << t;
    }
}

struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurveTest, EvaluatesEachCase) {
    // Evaluate has to turn NaN into an ordinary number, since EXPECT_NEAR fails when the result is
    // NaN.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const AnimationCurve fall = AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.0f);
    const AnimationCurve rise = AnimationCurve::Linear(2.0f, 0.0f, 4.0f, 10.0f);
    const CurveCase cases[] = {
        {"no keys", AnimationCurve(), 0.7f, 0.0f},
        {"one key before it", AnimationCurve{{2.0f, 5.0f, 3.0f, 3.0f}}, -10.0f, 5.0f},
        {"one key after it", AnimationCurve{{2.0f, 5.0f, 3.0f, 3.0f}}, 10.0f, 5.0f},
        {"before the first key", fall, -3.0f, 1.0f},
        {"after the last key", fall, 8.0f, 0.0f},
        {"far before a line", rise, -inf, 0.0f},
        {"far after a line", rise, inf, 10.0f},
        {"a line's middle", rise, 3.0f, 5.0f},
        {"not a number", rise, nan, 0.0f},
        {"constant", AnimationCurve::Constant(0.0f, 1.0f, 0.25f), 0.6f, 0.25f},
        {"keys given out of order", AnimationCurve{{1.0f, 0.0f, -1.0f, -1.0f}, {0.0f, 1.0f, -1.0f, -1.0f}}, 0.75f,
         0.25f},
        // Only the out-tangent of the first key and the in-tangent of the second shape the segment.
        {"outer tangents ignored", AnimationCurve{{0.0f, 0.0f, 50.0f, 1.0f}, {1.0f, 1.0f, 1.0f, -50.0f}}, 0.5f, 0.5f},
        // u = 0.5, dt = 2: h10 * m0 = 0.125 * (1 * 2).
        {"tangents scale with the segment", AnimationCurve{{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 0.0f, 0.0f, 0.0f}}, 1.0f,
         0.25f},
        {"a step at a doubled key", AnimationCurve{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 4.0f}, {2.0f, 4.0f}}, 1.5f, 4.0f},
    };
    for (const CurveCase& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, kTolerance) << c.what;
    }
}

TEST(AnimationCurveTest, AddedKeysStaySortedByTime) {
    AnimationCurve curve;
    curve.AddKey({2.0f, 20.0f});
    curve.AddKey({0.0f, 0.0f});
    curve.AddKey({1.0f, 10.0f});
    ASSERT_EQ(curve.length(), 3u);
    EXPECT_FLOAT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_FLOAT_EQ(curve.keys()[1].time, 1.0f);
    EXPECT_FLOAT_EQ(curve.keys()[2].time, 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 10.0f);
}

TEST(AnimationCurveTest, ThreeKeysJoinWithoutAJumpOrAKinkAtTheMiddleKey) {
    const AnimationCurve curve{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 1.5f, 1.5f}, {3.0f, -1.0f, 0.0f, 0.0f}};
    constexpr float h = 1e-3f;
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 2.0f);
    // At a slope of 1.5 the curve moves about 0.0015 over h, so a margin of 0.01 passes a
    // continuous join but catches a jump.
    EXPECT_NEAR(curve.Evaluate(1.0f - h), 2.0f, 0.01f);
    EXPECT_NEAR(curve.Evaluate(1.0f + h), 2.0f, 0.01f);
    const float slopeBefore = (curve.Evaluate(1.0f) - curve.Evaluate(1.0f - h)) / h;
    const float slopeAfter = (curve.Evaluate(1.0f + h) - curve.Evaluate(1.0f)) / h;
    // One-sided differences miss the true slope by about 0.003 here because the curve bends within
    // h; 0.05 leaves room for that and for float rounding.
    EXPECT_NEAR(slopeBefore, 1.5f, 0.05f);
    EXPECT_NEAR(slopeAfter, 1.5f, 0.05f);
}

}  // namespace
}  // namespace tf
