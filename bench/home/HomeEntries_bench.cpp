// The home tab's entries and the tooltip bubble, on the headless renderer:
//   BM_HomeEntriesSecond: the tab's once-a-second work with the event and offer entries shown
//     (managers that say "running"; the sign gives way to lava, and the level gift has no table
//     here): the countdowns, a full refresh of every entry and the columns fitted again (one entry
//     comes and goes each time, so the fit really changes). The counter says how many showed.
//   BM_BubbleFollowFrame: one frame of an open tooltip of six award tiles whose target moves (the
//     frame's whole UI pass over the bubble and its target).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "bench/home/HomeBench.h"
#include "engine/core/Application.h"
#include "engine/core/Value.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UISystem.h"
#include "game/data/LocalStore.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/meta/CupRaceMgr.h"
#include "game/meta/EndlessTreasureMgr.h"
#include "game/meta/FestivalGiftMgr.h"
#include "game/meta/LavaMgr.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/meta/PickOneDealMgr.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/meta/TeamTreasureMgr.h"
#include "game/meta/WeekendGiftManager.h"
#include "game/meta/WinStreakManager.h"
#include "game/services/SDKInterface.h"
#include "game/ui/GameWindows.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/views/home/BubbleWindowViews.h"
#include "game/views/home/HomeViews.h"
#include "game/views/home/MainHomePage.h"
#include "game/views/home/MainWindowView.h"

namespace {

// The text is the same on each call, so the countdown work measured here is the calls and the
// label's SetText, with no time arithmetic or formatting in it. A null label is skipped.
void Countdown(engine::RichText* label) {
    if (label) label->SetText("1d 02:03:04");
}

struct Cup : game::CupRaceMgr {
    bool IsActive() override { return true; }
    bool IsFinished() override { return false; }
    // Gives each index its own multiplier: index 0 gives 1, index 2 gives 3.
    int GetMultiplier(int index) override { return index + 1; }
    void ShowRemainingTime(engine::RichText* label) override { Countdown(label); }
};
struct Streak : game::WinStreakManager {
    bool IsActive() override { return true; }
    bool IsFinished() override { return false; }
    void ShowRemainingTime(engine::RichText* label) override { Countdown(label); }
};
struct Battle : game::TeamBattleMgr {
    bool IsActive() override { return true; }
    bool IsEnded() override { return false; }
    void ShowRemainingTime(engine::RichText* label) override { Countdown(label); }
};
struct Treasure : game::TeamTreasureMgr {
    bool IsActive() override { return true; }
    bool IsEnded() override { return false; }
    void ShowRemainingTime(engine::RichText* label) override { Countdown(label); }
};
// One set of overrides serves the sky race, space mission and racing managers. Base has to declare
// all four as virtual with these exact signatures, or override stops the build.
template <class Base>
struct Race : Base {
    // Points at a bool the benchmark owns and is read again on each query, so a flip there shows
    // at the next refresh without a new install. The bool has to outlive this object.
    bool* shown;
    explicit Race(bool* on) : shown(on) {}
    bool IsEntryVisible() override { return *shown; }
    bool IsActive() override { return *shown; }
    int GetMyRank() override { return 3; }
    void ShowRemainingTime(engine::RichText* label) override { Countdown(label); }
};
struct Season : game::SeasonPassMgr {
    bool IsSeasonActive() override { return true; }
    int GetClaimableCount() override { return 2; }
    float GetStageProgress() override { return 0.4f; }
    void ShowRemainingTime(engine::RichText* label) override { Countdown(label); }
};
struct Endless : game::EndlessTreasureMgr {
    bool IsActive() override { return true; }
    int GetStageCount() override { return 10; }
    void ShowRemainingTime(engine::RichText* label) override { Countdown(label); }
};
struct Weekend : game::WeekendGiftManager {
    // Held as a member so that GetCurrentGift can hand out a pointer that is non-null and stays
    // valid as long as this manager does.
    game::WeekendGiftConfig gift{game::PayProduct::WeekendGift1, 40, {}};
    const game::WeekendGiftConfig* GetCurrentGift() override { return &gift; }
    void ShowRemaining(engine::RichText* label) override { Countdown(label); }
};
struct Lava : game::LavaMgr {
    bool IsOpen() override { return true; }
    void ShowCountdown(engine::RichText* label) override { Countdown(label); }
};
struct Festival : game::FestivalGiftMgr {
    bool IsActive() override { return true; }
    bool IsGiftOnSale() override { return true; }
    void ShowRemainingTime(engine::RichText* label) override { Countdown(label); }
};
struct PickOne : game::PickOneDealMgr {
    bool IsActive() override { return true; }
    bool IsOnSale() override { return true; }
    // The price argument is ignored: whatever is asked for, the optional holds a pack, built anew
    // on each call.
    std::optional<game::FestivalDealPack> GetFestivalDealByPay(double) override { return game::FestivalDealPack{game::PayProduct::FestvalDeal1, 30, {}}; }
    void ShowPickOneTimeText(engine::RichText* label) override { Countdown(label); }
    void ShowRemainingTime(engine::RichText* label) override { Countdown(label); }
};
struct Sdk : game::SDKInterface {
    bool IsVideoReady(game::AdRewardReason) override { return true; }
};
struct Pursuit : game::MissionPursuitMgr {
    bool IsActive() override { return true; }
    void SetCountdownText(engine::RichText* label) override { Countdown(label); }
};

void BM_HomeEntriesSecond(benchmark::State& state) {
    // Declared before the installs because the Race managers keep pointers to them: locals are
    // destroyed in reverse order, so both bools outlive installs. Racing has its own flag and is
    // the one that flips; shown stays true, which keeps the other two races visible throughout.
    bool racing = true;
    bool shown = true;
    homebench::Installs installs;
    installs.Add<game::CupRaceMgr, Cup>();
    installs.Add<game::WinStreakManager, Streak>();
    installs.Add<game::TeamBattleMgr, Battle>();
    installs.Add<game::TeamTreasureMgr, Treasure>();
    installs.Add<game::SkyRaceMgr, Race<game::SkyRaceMgr>>(&shown);
    installs.Add<game::SpaceMissionMgr, Race<game::SpaceMissionMgr>>(&shown);
    installs.Add<game::RacingMgr, Race<game::RacingMgr>>(&racing);
    installs.Add<game::SeasonPassMgr, Season>();
    installs.Add<game::EndlessTreasureMgr, Endless>();
    installs.Add<game::WeekendGiftManager, Weekend>();
    installs.Add<game::LavaMgr, Lava>();
    installs.Add<game::FestivalGiftMgr, Festival>();
    installs.Add<game::PickOneDealMgr, PickOne>();
    installs.Add<game::MissionPursuitMgr, Pursuit>();
    installs.Add<game::SDKInterface, Sdk>();
    {
        // The inner block destroys the bench, and with it the opened tab, before installs goes out
        // of scope.
        homebench::HomeBench bench("trayfall_bench_home_entries");
        // The level and the config section are both in place before the tab is opened below.
        game::LocalStore::SetInt(game::PrefKey::CurLevel, 100);
        game::RemoteConfigMgr::GetInstance().SetSection(game::RemoteConfigKey::misc_config, R"({"lucky_wheel": 15})",
                                                        true);
        game::MainHomePage* home = bench.OpenHome();
        // SkipWithError only marks the run as failed and does not leave the function, so the else
        // branch is what keeps a null home from being used.
        if (!home) {
            state.SkipWithError("the home tab did not open");
        } else {
            // One refresh ahead of the loop keeps the first fill of the entries out of the timing.
            // Racing is still true here, so the loop starts from the fuller columns.
            home->Refresh();
            for (auto _ : state) {
                // The first pass turns racing off, the second turns it on again, and so on.
                // Without the flip each fit would get the same set of entries as the one before.
                racing = !racing;
                home->RefreshEntryCountdowns();
                home->RefreshEntries();
                // Has to follow RefreshEntries, which applies the flipped flag; fitted earlier,
                // the columns would still be laid out for the previous second's entries.
                home->RelayoutEntries();
            }
            benchmark::DoNotOptimize(home->EntryScale());
            // Counted once after the timed loop, so it reflects the last flip: after an even
            // number of passes the racing entry is in the count, after an odd number it is not.
            int shownEntries = 0;
            // A null column adds nothing. Only direct children are looked at, and by their own
            // active flag, whatever the state of their parents.
            for (engine::RectTransform* column : {home->GetHomeLeftRect(), home->GetHomeRightRect()})
                for (int i = 0; column && i < column->ChildCount(); ++i)
                    shownEntries += column->GetChild(i)->gameObject()->ActiveSelf() ? 1 : 0;
            state.counters["entries"] = shownEntries;
            // Once a second inside a 60 Hz frame: a spike no player sees.
            state.SetLabel("goal <= 1 ms");
        }
    }
}
BENCHMARK(BM_HomeEntriesSecond)->Unit(benchmark::kMicrosecond);

void BM_BubbleFollowFrame(benchmark::State& state) {
    homebench::HomeBench bench("trayfall_bench_home_bubble");
    // The bench comes first because the target is parented to the UI root, which is used here
    // without a null check.
    engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("target",
                                                                              game::UIRoot::GetInstance()->transform());
    auto* target = engine::RectTransform::Of(go->transform());
    target->SetSizeDelta({40, 40});
    game::ShowBubbleParam param;
    param.ShowAwardOrText = true;
    param.PosRect = target;
    // Six coin tiles with the amounts 10, 20 and so on up to 60.
    for (int i = 0; i < 6; ++i) param.Awards.push_back({game::PropType::Coin, 10 * (i + 1)});
    // The payload shares ownership of a const copy of param, so later changes to param would not
    // reach the window. The copy still refers to the same target, which is how the moves in the
    // loop reach the open bubble.
    const engine::Args args{
        engine::Value::Payload<game::ShowBubbleParam>(std::make_shared<const game::ShowBubbleParam>(param))};
    if (!game::UIMgr::GetInstance().OpenImmediately(game::UIId::ShowBubble, args)) {
        state.SkipWithError("the tooltip did not open");
        return;
    }
    float x = 0;
    for (auto _ : state) {
        // Moves the target on every frame, so no frame finds the bubble already in place. From 0
        // it climbs by 3 to 201, which is over 200, so the next value is -200; from there it
        // reaches 202 and wraps again, a cycle of 135 frames with one long jump in it.
        x = x > 200 ? -200 : x + 3;
        target->SetAnchoredPosition({x, 0});
        // Runs after the move, so the frame being timed is the one that has to deal with the new
        // position.
        bench.Step();
    }
    state.SetLabel("goal <= 2 ms");
    // The view is looked up only after the loop, which keeps the lookup out of the timing, and a
    // missing view gives 0.
    auto* view = game::UIMgr::GetInstance().GetView<game::ShowBubbleWindowView>(game::UIId::ShowBubble);
    benchmark::DoNotOptimize(view ? view->GetPosRect()->AnchoredPosition().x : 0);
}
BENCHMARK(BM_BubbleFollowFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
