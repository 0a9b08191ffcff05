// The app update prompt: what a normal and a forced prompt show, what each showing and answer
// reports, and that the update button leaves the window open.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tests/game/homeviews/HomePopupsFixture.h"

namespace homeviews {
namespace {

using game::UIId;

// Keeps each report with its properties, next to the calls that the recording base class notes.
class TrackingPlatform : public RecordingPlatform {
public:
    using RecordingPlatform::RecordingPlatform;
    std::vector<std::pair<std::string, game::TaProperties>> Events;
    // The filler runs during the call, since it may refer to locals of its caller. A report
    // without a filler is still kept, with an empty property list.
    void TrackTA(std::string_view name, const game::TaFiller& fill) override {
        game::TaProperties p;
        if (fill) fill(p);
        // The name arrives as a view and is copied, because the text behind it need not outlive
        // the call.
        Events.emplace_back(std::string(name), std::move(p));
    }
    // A fixed number, so that each report can be compared with version_code=321.
    int GetAppVersionCode() override { return 321; }
};

class UpdateWindowTest : public HomePopupsTest {
protected:
    UpdateWindowTest() {
        // The raw pointer is taken before the move, after which the local owner is empty. The
        // fixture's platform is handed in, and the tests still read the store calls from
        // platform.Calls.
        auto tracking = std::make_unique<TrackingPlatform>(&platform);
        sdk = tracking.get();
        game::SDKInterface::Install(std::move(tracking));
        // Both descriptions get their own key as text, so a label shows directly which of the two
        // keys it was filled from.
        UseTexts({{"UpdateTittle", "New version"},
                  {"UpdateDesc", "UpdateDesc"},
                  {"ForceUpdateDesc", "ForceUpdateDesc"},
                  {"UpdateBtn", "Update"}});
        // Comes back as level_id=42 in the reports.
        game::LocalStore::SetInt(game::PrefKey::CurLevel, 42);
    }
    // True means that the window is open and its opening animation over, so a tap that follows is
    // not lost to a busy window. False means that it did not open or stayed busy up to the limit.
    bool OpenUpdate(const engine::Args& args) {
        if (!Windows().Open(UIId::Update, args)) return false;
        return StepWhile([&] { return Windows().GetCtrl(UIId::Update)->IsBusy; }, 3);
    }
    // Asks for each exact type in turn without converting, so the bool true becomes "true" while
    // the int 1 becomes "1". A type outside these three gives a marker text instead of an error.
    static std::string Text(const engine::Value& value) {
        if (auto* b = std::get_if<bool>(&value.data)) return *b ? "true" : "false";
        if (auto* i = std::get_if<int>(&value.data)) return std::to_string(*i);
        if (auto* s = std::get_if<std::string>(&value.data)) return *s;
        return "<other>";
    }
    // The report as "property=value" texts, in order.
    static std::vector<std::string> Props(const game::TaProperties& p) {
        // Keeps the order of the properties, so the tests can pick one by position: index 2 is
        // is_force.
        std::vector<std::string> out;
        for (const auto& [key, value] : p) out.push_back(key + "=" + Text(value));
        return out;
    }
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const auto& e : sdk->Events) names.push_back(e.first);
        return names;
    }

    // Points at the installed platform without owning it, and is valid for as long as that one
    // stays installed.
    TrackingPlatform* sdk = nullptr;
};

TEST_F(UpdateWindowTest, TheFirstShowingAndItsCloseReportShowCountOne) {
    ASSERT_TRUE(OpenUpdate({false}));
    // Showing the prompt makes exactly one report, before anything is pressed. ASSERT is needed
    // because the next lines index into the list.
    ASSERT_EQ(sdk->Events.size(), 1u);
    EXPECT_EQ(sdk->Events[0].first, "show_update_dlg");
    EXPECT_EQ(Props(sdk->Events[0].second),
              (std::vector<std::string>{"level_id=42", "version_code=321", "is_force=false", "show_count=1"}));
    EXPECT_TRUE(Shown(UIId::Update, "main_rect/close_btn"));
    EXPECT_TRUE(Shown(UIId::Update, "main_rect/inner/desc_tmpu"));
    EXPECT_FALSE(Shown(UIId::Update, "main_rect/inner/force_tmpu"));
    EXPECT_EQ(Label(UIId::Update, "main_rect/inner/desc_tmpu"), "UpdateDesc");

    Tap(UIId::Update, "main_rect/close_btn");
    EXPECT_TRUE(StepUntilClosed(UIId::Update));
    // The answer is a second report that repeats the count of its showing, 1, and adds the result
    // at the end.
    ASSERT_EQ(sdk->Events.size(), 2u);
    EXPECT_EQ(sdk->Events[1].first, "show_update_dlg_result");
    EXPECT_EQ(Props(sdk->Events[1].second), (std::vector<std::string>{"level_id=42", "version_code=321", "is_force=false",
                                                                      "show_count=1", "result_type=close"}));
    EXPECT_TRUE(platform.Calls.empty()) << "closing opens no store page";

    // The count grows with every showing and is kept.
    ASSERT_TRUE(OpenUpdate({false}));
    // Index 2 is the second showing, after the first showing at 0 and its result at 1. The count
    // is the last property of a showing, so back() reads it.
    EXPECT_EQ(Props(sdk->Events[2].second).back(), "show_count=2");
    EXPECT_EQ(game::LocalStore::GetInt(game::PrefKey::UpdateShowTimes), 2);
}

TEST_F(UpdateWindowTest, AForcedUpdateHasNoCloseButtonAndEveryUpdatePressOpensTheStoreAndStays) {
    ASSERT_TRUE(OpenUpdate({true}));
    // The argument true arrives in the report as the third property.
    EXPECT_EQ(Props(sdk->Events[0].second)[2], "is_force=true");
    EXPECT_FALSE(Shown(UIId::Update, "main_rect/close_btn"));
    EXPECT_FALSE(Shown(UIId::Update, "main_rect/inner/desc_tmpu"));
    EXPECT_TRUE(Shown(UIId::Update, "main_rect/inner/force_tmpu"));
    EXPECT_EQ(Label(UIId::Update, "main_rect/inner/force_tmpu"), "ForceUpdateDesc");

    // One report comes from the showing and one from each press, so the list holds 2 entries after
    // the first press and 3 after the second. The show count stays 1, because the window was never
    // opened again.
    for (int press = 1; press <= 2; ++press) {
        Tap(UIId::Update, "main_rect/update_btn");
        EXPECT_TRUE(IsOpen(UIId::Update));
        EXPECT_FALSE(Windows().GetCtrl(UIId::Update)->IsBusy) << "not closing";
        ASSERT_EQ(sdk->Events.size(), static_cast<size_t>(1 + press));
        EXPECT_EQ(sdk->Events.back().first, "show_update_dlg_result");
        EXPECT_EQ(Props(sdk->Events.back().second), (std::vector<std::string>{"level_id=42", "version_code=321",
                                                                              "is_force=true", "show_count=1",
                                                                              "result_type=update"}));
    }
    EXPECT_EQ(platform.Calls, (std::vector<std::string>{"store", "store"}));
    EXPECT_EQ(feedbacks, 2);

    // The background does not take a forced prompt away.
    TapAt({10, 10});
    // With the showing and two presses there are three reports; a fourth would mean that the
    // background tap was taken as an answer.
    EXPECT_TRUE(IsOpen(UIId::Update));
    EXPECT_EQ(sdk->Events.size(), 3u);
}

TEST_F(UpdateWindowTest, WithoutABoolArgumentThePromptIsNotForcedAndTheBackgroundDoesNothing) {
    // No argument, an int and a string: the last two read like a yes, but neither is a bool, so
    // neither may force the update.
    for (const engine::Args& args : {engine::Args{}, engine::Args{1}, engine::Args{std::string("true")}}) {
        // An empty list has no first value to print, so its size is asked first.
        SCOPED_TRACE(args.Size() ? Text(args.Values()[0]) : std::string("no argument"));
        // Drops the reports of the round before, so that index 0 below is the showing of this
        // round.
        sdk->Events.clear();
        ASSERT_TRUE(OpenUpdate(args));
        EXPECT_TRUE(Shown(UIId::Update, "main_rect/close_btn"));
        EXPECT_TRUE(Shown(UIId::Update, "main_rect/inner/desc_tmpu"));
        EXPECT_FALSE(Shown(UIId::Update, "main_rect/inner/force_tmpu"));
        EXPECT_EQ(Props(sdk->Events[0].second)[2], "is_force=false");
        TapAt({10, 10});
        EXPECT_TRUE(IsOpen(UIId::Update));
        EXPECT_EQ(sdk->Events.size(), 1u) << "a background tap reports nothing";
        // Leaves no window behind, so the next round opens a new one with its own argument.
        Windows().CloseImmediately(UIId::Update);
    }
}

}  // namespace
}  // namespace homeviews
