// The solver's choice over small boards: a begun triple first, then the goals, then the most
// common kind; uncovered items before covered ones.
#include <gtest/gtest.h>

#include "tests/e2e/LevelSolver.h"

namespace e2e {
namespace {

// One board and the item id the solver must return for it, 0 meaning nothing to tap; what names
// the case in a failure message.
struct SolverCase {
    const char* what;
    LevelView view;
    int expected;
};

TEST(LevelSolver, PicksTheNextTap) {
    // Items written without a third value are uncovered by default. In the tray's pair case, pear
    // (two held) is tried before cup (one), giving item 3 although the goal's apple is item 1.
    const SolverCase cases[] = {
        {"empty board", {{"cup"}, {}, {{"apple", 3}}}, 0},
        {"the tray's pair before a goal",
         {{"cup", "pear", "pear"}, {{1, "apple"}, {2, "cup"}, {3, "pear"}}, {{"apple", 3}}},
         3},
        {"a tray kind gone from the board is passed over",
         {{"pear", "pear", "cup"}, {{1, "apple"}, {2, "cup"}}, {{"apple", 3}}},
         2},
        {"a goal when the tray is empty", {{}, {{1, "cup"}, {2, "cup"}, {3, "apple"}}, {{"apple", 3}}}, 3},
        {"a finished goal is passed over",
         {{}, {{1, "cup"}, {2, "apple"}, {3, "pear"}}, {{"apple", 0}, {"pear", 3}}},
         3},
        {"the most common kind without goals",
         {{}, {{1, "cup"}, {2, "pear"}, {3, "pear"}, {4, "cup"}, {5, "pear"}}, {}},
         2},
        {"an uncovered item of the kind first",
         {{}, {{1, "apple", false}, {2, "cup"}, {3, "apple", true}}, {{"apple", 3}}},
         3},
        {"a covered item when the kind has no other", {{"cup"}, {{1, "apple"}, {2, "cup", false}}, {}}, 2},
    };
    // EXPECT_EQ does not stop the loop, so one run reports each case that fails.
    for (const SolverCase& c : cases) EXPECT_EQ(PickNextTap(c.view), c.expected) << c.what;
}

}  // namespace
}  // namespace e2e
