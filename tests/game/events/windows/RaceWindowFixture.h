// The race standings windows and the racing popups on the races' fixture (the real managers, the
// adapter on a local backend with Ann as the player and Bob, Cy and Dee as other racers), with the
// real views in place of the fixture's recording award views, and the mission pursuit's credits
// written down.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/events/competitive/RaceLaneNodes.h"
#include "game/events/competitive/SkyRaceNodes.h"
#include "game/events/windows/RaceRankViews.h"
#include "game/level/LevelConfigMgr.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/ui/UICtrlBase.h"
#include "tests/game/events/competitive/RaceFixture.h"
#include "tests/testkit/Files.h"

namespace racetest {

struct RecPursuit : game::MissionPursuitMgr {
    std::vector<game::MissionTaskKind> Credits;
    void AddTaskProgress(game::MissionTaskKind kind, int amount, bool) override {
        for (int i = 0; i < amount; ++i) Credits.push_back(kind);
    }
};

class RaceWindowTest : public RaceTest {
protected:
    RaceWindowTest() {
        game::RegisterRaceLaneNodes();
        game::RegisterSkyRaceNodes();
        game::RegisterRaceRankViews();
        auto pursuit = std::make_unique<RecPursuit>();
        credits = &pursuit->Credits;
        game::MissionPursuitMgr::Install(std::move(pursuit));
        UseTexts({{"RacingTittle", "Racing"}, {"CupRaceStartedDesc", "You are in"}, {"RacingStartedDesc", "You race"}, {"TapToContinue", "Tap to continue"},
                  {"TapToClaim", "Tap to claim"}, {"RacingAwardsTittle", "Race won"}, {"FinishFirstDesc", "First place"},
                  {"ContinueButton", "Continue"}, {"ActivityFinishDesc", "Ended"}, {"Claim", "Take it"},
                  {"RacingRankTittle1", "Stage 1"}, {"RacingRankTittle2", "Stage 2"}, {"RacingRankTittle3", "Stage 3"},
                  {"RacingOverDesc", "over"}, {"RacingCompleteDesc", "claim"}, {"RacingFailedDesc", "lost"},
                  {"RacingRankDesc", "win {0}"}, {"SpaceMission1", "Moon stage"}, {"SpaceMission2", "Mars stage"},
                  {"SpaceMission3", "Saturn stage"}, {"SpaceMissionMoon", "Moon"}, {"SpaceMissionMars", "Mars"},
                  {"SpaceMissionSaturn", "Saturn"}, {"SpaceMissionOverDesc", "space over"},
                  {"SpaceMissionCompleteDesc", "space claim"}, {"SpaceMissionFailedDesc", "space lost"},
                  {"SpaceMissionRankDesc", "reach {0}"}, {"SkyRaceTittle", "Sky"}, {"SkyRaceEndlineDesc", "Finish"},
                  {"SkyRaceOverDesc", "sky over"}, {"SkyRaceCompleteDesc", "sky claim"},
                  {"SkyRaceFailedDesc", "sky lost"}, {"SkyRaceRankDesc", "fly"}});
    }
    ~RaceWindowTest() override {
        game::MissionPursuitMgr::Install(nullptr);
        game::LevelConfigMgr::ClearCache();
    }

    template <class View>
    View* ViewOf(game::UIId id) {
        game::UICtrlBase* ctrl = Windows().GetCtrl(id);
        return ctrl ? dynamic_cast<View*>(ctrl->GetView()) : nullptr;
    }
    // Opens the window with the arguments and lets its open animation end.
    bool OpenWith(game::UIId id, const engine::Args& args) {
        if (!Windows().Open(id, args)) return false;
        return StepWhile([&] { return Windows().GetCtrl(id)->IsBusy; }, 3);
    }

    // A catalogue whose level `id` exists, so that the level start can open on it.
    void WriteLevel(int id) {
        testkit::WriteFile(assetDir.Path() / "level_config.json", R"({"level_repeat":1000,"level_max":1000})");
        game::LevelData level;
        level.Ver = "1.0.0";
        level.Id = id;
        level.Duration = 120;
        level.Targets = {{"family_apple_red", 3}};
        level.Items = {{"family_cup_blue", 3}};
        testkit::WriteFile(assetDir.Path() / "Levels" / (std::to_string(id) + ".json"), engine::JsonWrite(level).dump());
        game::LevelConfigMgr::ClearCache();
    }

    std::vector<game::MissionTaskKind>* credits = nullptr;
};

}  // namespace racetest
