/*
 * Checks the getters that bind the home tab's views to nodes of their UI templates. One half runs
 * them on the real templates, where each binding must find its node and component and add nothing;
 * the other half uses renamed or bare trees to show how a getter searches, adds a missing
 * component, remembers a hit and logs a miss. The order matters in these tests: components are
 * counted before the first getter call, and InitRoot must run before a bare tree can be searched.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/views/home/CollectActivityItem.h"
#include "game/views/home/MainCircleProgress.h"
#include "game/views/home/MainEntryCollect.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "tests/game/homeviews/HomeTabFixture.h"

namespace homeviews {
namespace {

using game::MainHomeRectViewRefs;
using game::PrefabName;

// Getters may add a component to a node that lacks it, so equal counts before and after the calls
// show that the template already had them.
int ComponentCount(engine::GameObject* root) {
    int n = 0;
    root->ForEachComponentInTree([&](engine::Component*) { ++n; });
    return n;
}

// What a binding's getter returned is the node at its path or a component on it.
template <class T>
engine::GameObject* NodeOf(T* got) {
    // The branch is chosen at compile time because a GameObject is itself the node, while a
    // component has to be asked for its owner. Null passes through, so a missing binding fails a
    // comparison instead of crashing.
    if constexpr (std::is_same_v<T, engine::GameObject>) return got;
    else return got ? got->gameObject() : nullptr;
}

class HomeTabBindingsTest : public HomeTabTest {
protected:
    // A bare tree with only the nodes a test names, under a MainHomeRectViewRefs.
    MainHomeRectViewRefs* BareRefs() {
        // InitRoot is left to the caller, so a test can also look at the getters before they have
        // a root. The setting_btn node deliberately has no Button.
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("bare", canvas);
        engine::GameObject* top = engine::GameObject::CreateWith<engine::RectTransform>("home_top_rect", go->transform());
        engine::GameObject::CreateWith<engine::RectTransform>("setting_btn", top->transform());
        return go->AddComponent<MainHomeRectViewRefs>();
    }
};

TEST_F(HomeTabBindingsTest, EveryBindingOfTheTemplatesIsThereWithItsComponent) {
    auto* home = Make<MainHomeRectViewRefs>(PrefabName::UI_MAIN_HOME_RECT);
    ASSERT_NE(home, nullptr);
    engine::GameObject* root = home->gameObject();
    const int before = ComponentCount(root);
    // Starts at 1 for GetSelfRect, which is checked by hand below; the macro list adds one for
    // each binding it expands, and the sum must equal BindingCount.
    int bindings = 1;
    EXPECT_EQ(home->GetSelfRect(), engine::RectTransform::Of(home->transform()));
// Expanded once per entry of the binding list, so a binding added to that list is checked here
// without a new line. The typed pointer also makes the compiler check the getter's return type.
#define CHECK_BINDING(Name, Kind, Path)                                                              \
    {                                                                                                \
        ++bindings;                                                                                  \
        Kind* got = home->Get##Name();                                                               \
        EXPECT_NE(got, nullptr) << Path;                                                             \
        EXPECT_EQ(NodeOf(got), engine::FindNode(root, Path)) << Path;                               \
    }
    TRAYFALL_MAIN_HOME_RECT_BINDINGS(CHECK_BINDING)
#undef CHECK_BINDING
    EXPECT_EQ(bindings, MainHomeRectViewRefs::BindingCount);
    EXPECT_EQ(ComponentCount(root), before) << "a binding added a component the template lacks";

    auto* item = Make<game::CollectActivityItem>(PrefabName::UI_COLLECT_ACTIVITY_ITEM);
    auto* token = Make<game::MainEntryCollect>(PrefabName::UI_MAIN_SHOW_ENTRY_COLLECT);
    auto* counter = Make<game::MainEntryCollectCount>(PrefabName::UI_MAIN_SHOW_ENTRY_COLLECT_CNT);
    auto* ring = Make<game::MainCircleProgress>(PrefabName::UI_MAIN_CIRCLE_PRO);
    ASSERT_TRUE(item && token && counter && ring);
    const int nodesBefore = ComponentCount(item->gameObject()) + ComponentCount(token->gameObject()) +
                            ComponentCount(counter->gameObject()) + ComponentCount(ring->gameObject());
    item->Init();
    EXPECT_TRUE(item->GetItemImg() && item->GetCountTmpu() && item->GetCanvas());
    EXPECT_TRUE(token->GetShowImg() && token->GetCountTmpu());
    EXPECT_NE(counter->GetCntTmpu(), nullptr);
    EXPECT_TRUE(ring->GetProImg() && ring->GetProFullGo());
    EXPECT_EQ(ring->GetSelfImg(), ring->GetComponent<engine::Image>()) << "the ring's empty path is its root's image";
    EXPECT_EQ(ComponentCount(item->gameObject()) + ComponentCount(token->gameObject()) +
                  ComponentCount(counter->gameObject()) + ComponentCount(ring->gameObject()),
              nodesBefore);
    // A path that is not found is logged as an error, so a count of zero confirms that no lookup
    // above missed.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
}

TEST_F(HomeTabBindingsTest, EntriesHintsAndMarksStartHidden) {
    auto* home = Make<MainHomeRectViewRefs>(PrefabName::UI_MAIN_HOME_RECT);
    ASSERT_NE(home, nullptr);
    for (engine::RectTransform* column : {home->GetHomeLeftRect(), home->GetHomeRightRect()}) {
        // Keeps the loop from passing on an empty column, where it would check nothing.
        ASSERT_GT(column->ChildCount(), 5);
        for (int i = 0; i < column->ChildCount(); ++i)
            EXPECT_FALSE(column->GetChild(i)->gameObject()->ActiveSelf()) << column->GetChild(i)->gameObject()->Name();
    }
    for (engine::GameObject* mark :
         {home->GetCupRaceHintGo(), home->GetRacingHintGo(), home->GetSceneBuildHintGo(), home->GetLevelGftOffGo(),
          home->GetPlayFestvalGo(), home->GetCollectActivityFestvalGo(), home->GetGraduateBtnGo()})
        EXPECT_FALSE(mark->ActiveSelf()) << mark->Name();
    // Asks for the whole chain of parents, not just the node's own flag: the play button must
    // really be on screen.
    EXPECT_TRUE(home->GetPlayBtnGo()->ActiveInHierarchy());
    // Siblings are drawn in order, so the last child lies above the others.
    EXPECT_EQ(home->GetShowRect()->GetSiblingIndex(), home->transform()->ChildCount() - 1) << "the fly layer is on top";
}

TEST_F(HomeTabBindingsTest, AGetterSearchesOnceAndKeepsWhatItFound) {
    auto* home = Make<MainHomeRectViewRefs>(PrefabName::UI_MAIN_HOME_RECT);
    ASSERT_NE(home, nullptr);
    engine::Button* play = home->GetPlayBtn();
    ASSERT_NE(play, nullptr);
    // After the rename the binding's path no longer leads to this node, so getting the same
    // pointer again can only come from the remembered result.
    play->gameObject()->SetName("renamed");
    EXPECT_EQ(home->GetPlayBtn(), play) << "the second call does not search again";

    // A node without the component gets one, and keeps it.
    MainHomeRectViewRefs* bare = BareRefs();
    bare->InitRoot();
    engine::GameObject* node = engine::FindNode(bare->gameObject(), "home_top_rect/setting_btn");
    ASSERT_EQ(node->GetComponent<engine::Button>(), nullptr);
    engine::Button* added = bare->GetSettingBtn();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added, node->GetComponent<engine::Button>());
    EXPECT_EQ(bare->GetSettingBtn(), added);
    // Calling the getter twice must not add a second Button.
    EXPECT_EQ(node->GetComponents<engine::Button>().size(), 1u);
}

TEST_F(HomeTabBindingsTest, AMissingRootOrPathLogsAndIsLookedUpAgainLater) {
    MainHomeRectViewRefs* bare = BareRefs();
    // A miss gives null and is not remembered. The path is logged once for this one call, and the
    // same getter succeeds as soon as InitRoot has set the root.
    EXPECT_EQ(bare->GetSettingBtn(), nullptr) << "before InitRoot";
    EXPECT_EQ(bare->GetSelfRect(), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "home_top_rect/setting_btn"), 1);
    bare->InitRoot();
    EXPECT_NE(bare->GetSettingBtn(), nullptr) << "nothing was cached before the root";
    EXPECT_EQ(bare->GetSelfRect(), engine::RectTransform::Of(bare->transform()));

    const std::string path = "home_main_rect/home_play_rect/play_btn_go/play_btn";
    EXPECT_EQ(bare->GetPlayBtn(), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, path), 1) << "the log names the binding's path";
    // The template is mended: the next call searches again and finds it.
    engine::Transform* at = bare->transform();
    // Each new node becomes the parent of the next, so the loop builds the path one level at a
    // time and `at` ends on play_btn. That node has only a RectTransform; the getter adds its
    // Button.
    for (const char* name : {"home_main_rect", "home_play_rect", "play_btn_go", "play_btn"})
        at = engine::GameObject::CreateWith<engine::RectTransform>(name, at)->transform();
    engine::Button* found = bare->GetPlayBtn();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found, at->gameObject()->GetComponent<engine::Button>());
}

}  // namespace
}  // namespace homeviews
