// The mission pursuit's windows on the home popups' headless game (720 x 1440, one pixel a unit,
// 1/64 s frames) with the real views, the real manager and an event written into the store as a
// running one, ending 1 day 2 hours after the test's clock. The test acts by presses at screen
// positions and the back key.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/ui/Image.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/events/windows/MissionPursuitNoticeWindowView.h"
#include "game/events/windows/MissionPursuitSmallViews.h"
#include "game/events/windows/MissionPursuitViews.h"
#include "game/events/windows/MissionPursuitWindowView.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/ui/PopParam.h"
#include "tests/game/homeviews/HomePopupsFixture.h"

namespace pursuittest {

using game::MissionPursuitMgr;
using game::MissionTaskKind;
using game::PropConfig;
using game::PropType;
using game::UIId;
using K = MissionTaskKind;

class MissionPursuitTest : public homeviews::HomePopupsTest {
protected:
    MissionPursuitTest() {
        game::RegisterMissionPursuitViews();
        homeviews::RegisterShippedUiSkeletons();  // the final prize's box-awards window
        // The rows' and the banner's effects, as plain nodes.
        registry->AllPrefabs.resize(static_cast<std::size_t>(game::PrefabNameCount));
        for (game::PrefabName effect : {game::PrefabName::EFFECT_STAR_ARRIVE, game::PrefabName::EFFECT_DANGAO_UI}) {
            engine::GameObject* node = engine::GameObject::CreateWith<engine::RectTransform>(game::EnumName(effect));
            node->SetActive(false);
            registry->AllPrefabs[static_cast<std::size_t>(effect)] = game::PrefabInfo{{game::EnumName(effect)}, node};
        }
        UseTexts({{"MissionPursuitTittle", "Mission Pursuit"},
                  {"MissionPursuitAwardDesc", "Complete all stages"},
                  {"MissionPursuitPageDesc", "Stage {0}"},
                  {"MissionPursuitStageLockHint", "Stage locked"},
                  {"MissionPursuitStageQuitHint", "Leave and lose your rewards?"},
                  {"QuitStayBtn", "Stay"},
                  {"QuitQuitBtn", "Leave"},
                  {"MissionPursuitIntro1", "Do tasks"},
                  {"MissionPursuitIntro2", "Fill the boxes"},
                  {"MissionPursuitIntro3", "Win the prize"},
                  {"TapToContinue", "Tap to continue"},
                  {"Claim", "Claim"},
                  {"MissionPursuit_Win", "Win {0} levels"},
                  {"MissionPursuit_WatchVideo", "Watch {0} videos"},
                  {"MissionPursuit_WinStreak", "Win {0} in a row"},
                  {"MissionPursuit_CollectCup", "Collect {0} cups"},
                  {"MissionPursuitPop_WinStreak", "Win {0} levels in a row without losing!"}});
        app.Clock().SetUtcNow(engine::DateTime(2026, 1, 13, 10, 0, 0, engine::DateTimeKind::Utc));
        game::ZEventSystem::Regist(game::ZEventType::OnMainPop, this,
                                   game::ZeventHandler(this, [this](const engine::Args& a) {
                                       if (const auto* pop = a.GetPayload<game::PopParam>(0)) pops.push_back(*pop);
                                   }));
        hints = CountEvents(game::ZEventType::OnRefreshMissionPursuitHint);
    }
    ~MissionPursuitTest() override {
        game::ZEventSystem::UnRegist(game::ZEventType::OnMainPop, this);
        MissionPursuitMgr::Install(nullptr);
    }

    // Four stages: stage 0 of four tasks, stage 1 of six, stages 2 and 3 of one; the progress
    // records are Win 7, WatchVideo 2, WinStreak 1. `claimedStages` stages are complete already.
    static MissionPursuitMgr::ActivityData Event(int claimedStages = 0) {
        MissionPursuitMgr::ActivityData data;
        data.ID = 1;
        data.AddStage(MissionPursuitMgr::StageData{}
                          .AddTask(K::Win, 3)
                          .AddTask(K::WatchVideo, 2)
                          .AddTask(K::WinStreak, 5)
                          .AddTask(K::CollectCup, 10)
                          .SetAwards({{PropType::Coin, 100}, {PropType::Prop1, 2}}));
        MissionPursuitMgr::StageData second;
        second.AddTask(K::Win, 5);
        for (int i = 0; i < 5; ++i) second.AddTask(K::CollectCup, 20 + i);
        data.AddStage(second.SetAwards({{PropType::Coin, 200}}));
        data.AddStage(MissionPursuitMgr::StageData{}.AddTask(K::Win, 6).SetAwards({{PropType::Prop2, 1}}));
        data.AddStage(MissionPursuitMgr::StageData{}.AddTask(K::Win, 7).SetAwards({{PropType::Prop3, 1}}));
        data.FinalAwards = {{PropType::Coin, 1000}, {PropType::Prop4, 3}};
        data.TaskRecords = {{K::Win, 7}, {K::WatchVideo, 2}, {K::WinStreak, 1}};
        for (int s = 0; s < claimedStages; ++s) {
            for (auto& task : data.Stages[static_cast<std::size_t>(s)].Tasks) task.Claimed = true;
            data.Stages[static_cast<std::size_t>(s)].Calimed = true;
        }
        return data;
    }
    // Stores the event as running (or ended) and gives the game a manager that reads it.
    void UseEvent(const MissionPursuitMgr::ActivityData& data, bool ended = false) {
        game::LocalStore::SetBool(game::PrefKey::MissionPersuitState, true);
        game::LocalStore::SetDateTime(game::PrefKey::MissionPersuitEndTime,
                                      engine::DateTime::UtcNow() + (ended ? engine::TimeSpan::FromHours(-1)
                                                                          : engine::TimeSpan::FromHours(26)));
        game::LocalStore::SetString(game::PrefKey::MissionPersuitData, engine::JsonWrite(data).dump());
        MissionPursuitMgr::Install(std::make_unique<MissionPursuitMgr>());
    }
    static MissionPursuitMgr& Pursuit() { return MissionPursuitMgr::GetInstance(); }

    game::MissionPursuitWindowView* Window() {
        return Windows().GetView<game::MissionPursuitWindowView>(UIId::MissionPursuit);
    }
    // Opens the event window as the home does, with the intro flag, and lets its open animation end.
    game::MissionPursuitWindowView* OpenWindow(bool intro = false) {
        EXPECT_TRUE(Windows().Open(UIId::MissionPursuit, {intro}));
        EXPECT_TRUE(StepWhile([&] { return Windows().GetCtrl(UIId::MissionPursuit)->IsBusy; }, 3));
        return Window();
    }
    std::string W(const std::string& path) { return Label(UIId::MissionPursuit, path); }
    // Waits for the running claim animations of the window to end.
    bool SettleClaims(double seconds = 4) {
        return StepWhile([&] { return Window() && Window()->IsClaimRunning(); }, seconds);
    }
    void TapRow(int i) {
        std::vector<game::MissionPursuitTaskNode*> rows = Window()->ShownRows();
        ASSERT_LT(i, static_cast<int>(rows.size()));
        Tap(rows[static_cast<std::size_t>(i)]->GetRoot()->gameObject());
    }
    void TapPage(int page) {
        game::MissionPursuitPageNode* node = Window()->GetPageNode(page);
        ASSERT_NE(node, nullptr);
        Tap(node->GetRoot()->gameObject());
    }
    static bool Active(const engine::Component* c) { return c && c->gameObject()->ActiveInHierarchy(); }
    static bool Active(const engine::GameObject* g) { return g && g->ActiveInHierarchy(); }
    static float ScaleOf(const engine::Component* c) { return c ? c->transform()->LocalScale().x : -1; }

    std::vector<game::PopParam> pops;
    int* hints = nullptr;
};

}  // namespace pursuittest
