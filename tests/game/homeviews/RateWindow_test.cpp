/*
 * Drives the star rating window by taps and checks what it lights, stores, reports and opens. The
 * fixture turns star numbers into node paths and reads the lit marks back as five flags, so a test
 * compares the whole row at once. Choosing a star only changes the window, while the rate button
 * closes it, stores HasRate, sends two properties and then leads to the mail or the store. The
 * loops run several cases on one fixture, so a pass must not leave a window or a record that would
 * sway the next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/data/LocalStore.h"
#include "tests/game/homeviews/HomePopupsFixture.h"

namespace homeviews {
namespace {

using game::LocalStore;
using game::PrefKey;
using game::UIId;

// The value when it holds a T.
template <class T>
std::optional<T> As(const engine::Value& v) {
    // get_if gives null when another type is held. A property of the wrong type thus compares
    // unequal to the expected value and fails the check, where std::get would throw.
    if (const T* t = std::get_if<T>(&v.data)) return *t;
    return std::nullopt;
}

class RateWindowTest : public HomePopupsTest {
protected:
    // Stars are numbered from 1: Star(3) is "main_rect/stars_rect/star_3_rect", and its lit mark
    // is the child "star_3_go".
    std::string Star(int n) { return "main_rect/stars_rect/star_" + std::to_string(n) + "_rect"; }
    // Index 0 is star 1, so a choice of 2 reads true, true, false, false, false.
    std::vector<bool> LitStars() {
        std::vector<bool> lit;
        for (int n = 1; n <= 5; ++n) lit.push_back(Shown(UIId::Rate, Star(n) + "/star_" + std::to_string(n) + "_go"));
        return lit;
    }
    bool RateButtonShown() { return Shown(UIId::Rate, "main_rect/rate_btn"); }
    bool DescriptionShown() { return Shown(UIId::Rate, "main_rect/desc_tmpu"); }
};

TEST_F(RateWindowTest, StarsLightUpToTheLastChoiceAndEveryOpenStartsWithNone) {
    UseTexts({{"RateDesc", "Tap the stars"}});
    ASSERT_TRUE(Open(UIId::Rate));
    EXPECT_EQ(LitStars(), std::vector<bool>(5, false));
    EXPECT_TRUE(DescriptionShown());
    EXPECT_EQ(Label(UIId::Rate, "main_rect/desc_tmpu"), "Tap the stars");
    EXPECT_FALSE(RateButtonShown());

    Tap(UIId::Rate, Star(5));
    EXPECT_EQ(LitStars(), std::vector<bool>(5, true));
    // Going from five down to two shows that a new choice also puts out the stars above it.
    Tap(UIId::Rate, Star(2));
    EXPECT_EQ(LitStars(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_TRUE(RateButtonShown());
    EXPECT_FALSE(DescriptionShown());
    EXPECT_EQ(feedbacks, 2) << "each star tap";

    Tap(UIId::Rate, "main_rect/close_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::Rate));
    ASSERT_TRUE(Open(UIId::Rate));
    // The choice of two does not survive closing.
    EXPECT_EQ(LitStars(), std::vector<bool>(5, false));
    EXPECT_FALSE(RateButtonShown());
}

TEST_F(RateWindowTest, RatingClosesFirstThenRecordsItAndSendsLowRatingsToMailHighOnesToTheStore) {
    const struct {
        int stars;
        const char* opens;
    } cases[] = {{1, "mail"}, {3, "mail"}, {4, "store"}, {5, "store"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        // HasRate from the pass before would satisfy the check below without a new rating, and old
        // log entries would spoil the counts, so both are cleared.
        LocalStore::DeleteKey(PrefKey::HasRate);
        platform = {};
        ASSERT_TRUE(Open(UIId::Rate));
        if (c.stars != 5) Tap(UIId::Rate, Star(5));  // a first choice that the second replaces
        Tap(UIId::Rate, Star(c.stars));
        // Clears the count of the star taps, so that the 1 expected below belongs to the rate
        // button.
        feedbacks = 0;
        Tap(UIId::Rate, "main_rect/rate_btn");
        EXPECT_EQ(feedbacks, 1);
        EXPECT_TRUE(StepUntilClosed(UIId::Rate));
        EXPECT_EQ(LocalStore::GetInt(PrefKey::HasRate), 1);
        // A fatal check, because the entries are indexed right after it.
        ASSERT_EQ(platform.OnceProperties.size(), 2u);
        ASSERT_EQ(platform.OnceProperties[0].size(), 1u);
        EXPECT_EQ(platform.OnceProperties[0][0].first, "is_rate");
        EXPECT_EQ(As<bool>(platform.OnceProperties[0][0].second), true);
        ASSERT_EQ(platform.OnceProperties[1].size(), 1u);
        EXPECT_EQ(platform.OnceProperties[1][0].first, "rate_star_count");
        EXPECT_EQ(As<int>(platform.OnceProperties[1][0].second), c.stars);
        EXPECT_EQ(platform.RateWindowClosingAtOnce, (std::vector<bool>{true, true})) << "the window closes first";
        // Comparing the whole list also rules out a second call, such as mail and store both
        // opening.
        EXPECT_EQ(platform.Calls, std::vector<std::string>{c.opens});
    }
}

TEST_F(RateWindowTest, LeavingWithoutRatingRecordsNothingAndTheBackdropDoesNotClose) {
    const struct {
        const char* way;
        bool closes;
    } cases[] = {{"close button", true}, {"back key", true}, {"backdrop", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        ASSERT_TRUE(Open(UIId::Rate));
        // A star is chosen first, so there is a rating that could wrongly be recorded on leaving.
        Tap(UIId::Rate, Star(4));
        const std::string way = c.way;
        if (way == "close button") Tap(UIId::Rate, "main_rect/close_btn");
        else if (way == "back key") PressBack();
        else TapAt({20, 20});
        // For the backdrop the expected result is false: the wait has to end with the window still
        // open.
        EXPECT_EQ(StepUntilClosed(UIId::Rate), c.closes);
        EXPECT_FALSE(LocalStore::HasKey(PrefKey::HasRate));
        EXPECT_TRUE(platform.OnceProperties.empty());
        EXPECT_TRUE(platform.Calls.empty());
        // The backdrop pass leaves its window open, so it is closed here and does not outlive the
        // pass.
        if (IsOpen(UIId::Rate)) Windows().CloseImmediately(UIId::Rate);
    }
}

}  // namespace
}  // namespace homeviews
