// The culture-aware comparison: folded code points first, then bytes; ASCII texts (ids, digests)
// take a path of their own that must order exactly as the decoded one.
#include <gtest/gtest.h>

#include "game/core/TextCompare.h"

namespace {

int Sign(int v) { return (v > 0) - (v < 0); }

TEST(TextCompareTest, FoldedTextsOrderFirstAndBytesBreakTheirTies) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"abc", "ABD", -1},   {"Zebra", "apple", 1}, {"Abc", "abc", -1},  {"abc", "abc", 0},
        {"ab", "abc", -1},    {"", "a", -1},         {"a_b", "aB", -1},   {"0f3a", "0F3B", -1},
        {"Émile", "emile", 1}, {"émile", "Émile", 1}, {"ábc", "abd", 1},  {"Яблоко", "арбуз", 1},
        {"abc", "abç", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sign(game::TextCompare::Compare(c.a, c.b)), c.sign) << c.a << " / " << c.b;
        EXPECT_EQ(Sign(game::TextCompare::Compare(c.b, c.a)), -c.sign) << c.b << " / " << c.a;
    }
}

}  // namespace
