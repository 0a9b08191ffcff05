// The lava map (LavaActivity) on the home popups' headless game (720 x 1440, one pixel a unit,
// 1/64 s frames) with the real view, the real portrait and stone widgets and the real lava
// manager: a run joined on the test's clock with the game's generator seeded, survivor counts the
// test writes, and the first-visit guide already seen unless a test clears it. The test acts by
// presses at screen positions, drags and the back key.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/GameRandom.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/events/windows/LavaActivityWindowView.h"
#include "game/events/windows/LavaViews.h"
#include "game/meta/LavaMgr.h"
#include "tests/game/homeviews/HomePopupsFixture.h"

namespace lavamaptest {

using game::LavaActivityWindowView;
using game::LavaMapMode;
using game::LavaPlayer;
using game::LocalStore;
using game::PlayerData;
using game::PrefKey;
using game::UIId;

// Survivors per stage of the runs the tests play: 100 at the start, 60 after the first won level,
// two at the end.
inline const std::vector<int> Survivors = {100, 60, 40, 25, 14, 8, 5, 2};

class LavaMapTest : public homeviews::HomePopupsTest {
protected:
    LavaMapTest() {
        game::RegisterLavaViews();
        game::RegisterLavaActivityViews();
        // The counter and portrait effects, as plain nodes.
        registry->AllPrefabs.resize(static_cast<std::size_t>(game::PrefabNameCount));
        for (game::PrefabName effect : {game::PrefabName::EFFECT_HUOSHAN_GUANKA, game::PrefabName::EFFECT_HUOSHAN_CARD}) {
            engine::GameObject* node = engine::GameObject::CreateWith<engine::RectTransform>(game::EnumName(effect));
            node->SetActive(false);
            registry->AllPrefabs[static_cast<std::size_t>(effect)] = game::PrefabInfo{{game::EnumName(effect)}, node};
        }
        UseTexts({{"LavaTittle", "Lava Challenge"},
                  {"LavaActivityDesc", "Win {0} more levels"},
                  {"LavaActivityWinDesc", "You made it"},
                  {"LavaActivityLevelDesc", "Levels"},
                  {"LavaActivityPlayerDesc", "Players"},
                  {"LavaAwardDesc", "Total prize"},
                  {"LavaActivityFailDesc", "You fell"},
                  {"TapToContinue", "Tap to continue"},
                  {"LavaActivityBeginHint", "Everyone starts here"},
                  {"LavaActivityPlayerLeftHint", "{0} players left"},
                  {"LavaActivityStageHint", "Reach this stone"},
                  {"LavaActivityAwardHint", "The treasure"},
                  {"LavaIntro1", "intro"},
                  {"LavaIntro2", "intro"},
                  {"LavaIntro3", "intro"},
                  {"LavaIntro4", "intro"}});
        app.Clock().SetUtcNow(engine::DateTime(2026, 1, 13, 10, 0, 0, engine::DateTimeKind::Utc));
        game::GameRandom::Seed(82);
        EXPECT_TRUE(game::LavaMgr::GetInstance().Join());
        UseMembers(Survivors);
        LocalStore::SetBool(PrefKey::LavaActivityGuideState, true);
        // Leaving a won level's map for home is a state change to Main.
        app.App().Scenes().RegisterScene("Main", [](engine::Scene&) {});
    }
    ~LavaMapTest() override { game::GameFlow::Reset(); }

    static void UseMembers(const std::vector<int>& members) {
        PlayerData::GetLavaStageMembers() = members;
        PlayerData::SaveLavaStageMembers();
    }
    // The map shows `shown` while the run has reached `stored`.
    static void AtStage(int shown, int stored) {
        PlayerData::LavaStageBefore = shown;
        LocalStore::SetInt(PrefKey::LavaActivityStage, stored);
        if (stored >= 7) LocalStore::SetBool(PrefKey::LavaActivityOpenState, false);  // the seventh win ends the run
    }

    LavaActivityWindowView* Map() { return Windows().GetView<LavaActivityWindowView>(UIId::LavaActivity); }
    // Opens the map as its openers do and notes the frame the stage step was built in.
    LavaActivityWindowView* OpenMap(LavaMapMode mode) {
        const bool opened = mode == LavaMapMode::Normal ? Windows().Open(UIId::LavaActivity, {})
                                                        : Windows().Open(UIId::LavaActivity, {mode});
        EXPECT_TRUE(opened);
        openedAt = engine::Time::TimeSinceStart();
        return Map();
    }
    double SinceOpen() const { return engine::Time::TimeSinceStart() - openedAt; }
    void StepTo(double seconds) {
        while (SinceOpen() < seconds) app.Step();
    }
    bool HomeRequested() {
        for (int i = 0; i < 600 && game::GameFlow::IsSwitching(); ++i) app.Step();
        return game::GameFlow::CurrentState() == game::GameState::Main;
    }

    std::vector<LavaPlayer*> ShownPortraits() {
        std::vector<LavaPlayer*> shown;
        for (LavaPlayer* p : Map()->Portraits())
            if (p->gameObject()->ActiveInHierarchy()) shown.push_back(p);
        return shown;
    }
    static engine::Vector3 WorldOf(LavaPlayer* p) { return p->GetRoot()->Position(); }
    // A stand or drop point of a stone, where a portrait standing or falling there is.
    engine::Vector3 PointOf(int stone, const std::string& point) {
        engine::GameObject* node = Node(UIId::LavaActivity, StonePath(stone) + "/" + point);
        return node ? node->transform()->Position() : engine::Vector3{-1e6f, -1e6f, 0};
    }
    static std::string StonePath(int stone) {
        return "ScrollView_sr/Viewport/Content_rect/bg_rect/stone_rect/stone_" + std::to_string(stone) + "_pos_rect/stone_" +
               std::to_string(stone) + "_rect";
    }
    static bool Near(engine::Vector3 a, engine::Vector3 b, float within = 0.5f) {
        return std::abs(a.x - b.x) <= within && std::abs(a.y - b.y) <= within;
    }
    // Whether the stone stands in the lava's place: its picture at the hide point.
    bool Sunk(int stone) {
        engine::GameObject* picture = Node(UIId::LavaActivity, StonePath(stone) + "/mask/stone");
        engine::GameObject* hide = Node(UIId::LavaActivity, StonePath(stone) + "/mask/hide_pos");
        if (!picture || !hide) return false;
        const engine::Vector2 at = engine::RectTransform::Of(picture->transform())->AnchoredPosition();
        const engine::Vector3 point = hide->transform()->LocalPosition();
        return std::abs(at.x - point.x) < 0.5f && std::abs(at.y - point.y) < 0.5f;
    }
    std::string Levels() { return Label(UIId::LavaActivity, "main_rect/info_rect/info_normal_rect/levels/levels_count_tmpu"); }
    std::string Players() {
        return Label(UIId::LavaActivity, "main_rect/info_rect/info_normal_rect/players/players_count_tmpu");
    }
    float ContentY() {
        return engine::RectTransform::Of(Node(UIId::LavaActivity, "ScrollView_sr/Viewport/Content_rect")->transform())
            ->AnchoredPosition()
            .y;
    }
    std::string Bubble() { return IsOpen(UIId::ShowBubble) ? Label(UIId::ShowBubble, "pos_rect/bubble_tmpu") : ""; }
    void CloseBubble() {
        Windows().CloseImmediately(UIId::ShowBubble);
        app.Step();
    }

    double openedAt = 0;
};

}  // namespace lavamaptest
