/*
 * Checks the easing curves by calling Easing::Evaluate at fixed times and comparing the results
 * with tabulated numbers. The table is shared: one test samples it at five times, another reuses
 * its list of curves to probe times outside 0 to 1. A third test has its own rows for the optional
 * shape arguments of the Back and Elastic curves.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Expected values worked out by hand from the easings.net formulas, at t = 0, .25, .5, .75, 1.
struct EaseRow {
    Ease ease;
    const char* name;
    // Index i belongs to time 0.25 * i, the same order as ts in the first test.
    std::array<float, 5> expected;
};

// The rows can be checked against each other: an Out curve at t is 1 minus its In curve at 1 - t,
// so OutQuad at 0.25 is 1 - 0.5625 = 0.4375. A curve without a row here is not covered by the two
// tests that loop over the table.
const EaseRow kRows[] = {
    {Ease::Linear, "Linear", {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
    {Ease::InSine, "InSine", {0.0f, 0.0761205f, 0.2928932f, 0.6173166f, 1.0f}},
    {Ease::OutSine, "OutSine", {0.0f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0f}},
    {Ease::InOutSine, "InOutSine", {0.0f, 0.1464466f, 0.5f, 0.8535534f, 1.0f}},
    {Ease::InQuad, "InQuad", {0.0f, 0.0625f, 0.25f, 0.5625f, 1.0f}},
    {Ease::OutQuad, "OutQuad", {0.0f, 0.4375f, 0.75f, 0.9375f, 1.0f}},
    {Ease::InOutQuad, "InOutQuad", {0.0f, 0.125f, 0.5f, 0.875f, 1.0f}},
    {Ease::InCubic, "InCubic", {0.0f, 0.015625f, 0.125f, 0.421875f, 1.0f}},
    {Ease::OutCubic, "OutCubic", {0.0f, 0.578125f, 0.875f, 0.984375f, 1.0f}},
    {Ease::InOutCubic, "InOutCubic", {0.0f, 0.0625f, 0.5f, 0.9375f, 1.0f}},
    {Ease::InQuart, "InQuart", {0.0f, 0.0039062f, 0.0625f, 0.3164062f, 1.0f}},
    {Ease::OutQuart, "OutQuart", {0.0f, 0.6835938f, 0.9375f, 0.9960938f, 1.0f}},
    {Ease::InOutQuart, "InOutQuart", {0.0f, 0.03125f, 0.5f, 0.96875f, 1.0f}},
    {Ease::InQuint, "InQuint", {0.0f, 0.0009766f, 0.03125f, 0.2373047f, 1.0f}},
    {Ease::OutQuint, "OutQuint", {0.0f, 0.7626953f, 0.96875f, 0.9990234f, 1.0f}},
    {Ease::InOutQuint, "InOutQuint", {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
    {Ease::InBack, "InBack", {0.0f, -0.0641366f, -0.0876975f, 0.1825903f, 1.0f}},
    {Ease::OutBack, "OutBack", {0.0f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0f}},
    {Ease::InOutBack, "InOutBack", {0.0f, -0.0996818f, 0.5f, 1.0996818f, 1.0f}},
    {Ease::InElastic, "InElastic", {0.0f, -0.0055243f, -0.015625f, 0.0883883f, 1.0f}},
    {Ease::OutElastic, "OutElastic", {0.0f, 0.9116117f, 1.015625f, 1.0055243f, 1.0f}},
    {Ease::InOutElastic, "InOutElastic", {0.0f, 0.0119694f, 0.5f, 0.9880306f, 1.0f}},
    {Ease::InBounce, "InBounce", {0.0f, 0.0273438f, 0.234375f, 0.5273438f, 1.0f}},
    {Ease::OutBounce, "OutBounce", {0.0f, 0.4726562f, 0.765625f, 0.9726562f, 1.0f}},
    {Ease::InOutBounce, "InOutBounce", {0.0f, 0.1171875f, 0.5f, 0.8828125f, 1.0f}},
    {Ease::InExpo, "InExpo", {0.0f, 0.0055243f, 0.03125f, 0.1767767f, 1.0f}},
    {Ease::OutExpo, "OutExpo", {0.0f, 0.8232233f, 0.96875f, 0.9944757f, 1.0f}},
    {Ease::InOutExpo, "InOutExpo", {0.0f, 0.015625f, 0.5f, 0.984375f, 1.0f}},
};

TEST(EaseTest, EveryCurveMatchesReferenceValues) {
    const float ts[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (const EaseRow& row : kRows)
        for (int i = 0; i < 5; ++i)
            EXPECT_NEAR(Easing::Evaluate(row.ease, ts[i]), row.expected[i], 2e-6f) << row.name << " at t=" << ts[i];
}

// The clamp applies to the time, not to the result: the Back and Elastic rows hold values below 0
// and above 1. Unclamped, InQuad at -0.5 would give 0.25 instead of 0.
TEST(EaseTest, InputOutsideTheUnitRangeIsClamped) {
    for (const EaseRow& row : kRows) {
        EXPECT_NEAR(Easing::Evaluate(row.ease, -0.5f), 0.0f, 1e-6f) << row.name;
        EXPECT_NEAR(Easing::Evaluate(row.ease, 1.5f), 1.0f, 1e-6f) << row.name;
    }
}

TEST(EaseTest, OvershootAmplitudeAndPeriodReshapeBackAndElastic) {
    struct Row {
        Ease ease;
        // param is the overshoot in the Back rows and the amplitude in the Elastic rows. The Back
        // formula has no period, so those rows pass 0.
        float param, period;
        std::array<float, 3> expected;  // at .25, .5, .75
    };
    // OutBack with overshoot 3 at t = 0.5 is 1 + 4 * (-0.125) + 3 * 0.25 = 1.25.
    const Row rows[] = {
        {Ease::OutBack, 3.0f, 0, {1.0f, 1.25f, 1.125f}},
        {Ease::InOutBack, 3.0f, 0, {-0.2234375f, 0.5f, 1.2234375f}},
        {Ease::OutElastic, 2.0f, 0.5f, {1.1767767f, 0.96875f, 1.0055243f}},
        // An amplitude below 1 reads as 1.
        {Ease::InElastic, 0.5f, 0.4f, {0.0039062f, 0.0f, -0.125f}},
    };
    for (const Row& r : rows)
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(Easing::Evaluate(r.ease, 0.25f * (i + 1), r.param, r.period), r.expected[i], 2e-6f)
                << static_cast<int>(r.ease) << " at " << 0.25f * (i + 1);
}

}  // namespace
