// The race banners on the level start window: the level windows' world (real templates, the window
// manager) with the real banner service in its slot and the three race managers as scripted fakes:
// the test sets whether an entry is visible, joined or claimable, the rows, and how a join ends.
// A sprite table names every picture as the boot's does; click feedback is counted.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/core/Coroutine.h"
#include "engine/input/SyntheticInput.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ResRef.h"
#include "game/meta/LimitTimeActivities.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/views/level/LevelStartView.h"
#include "tests/game/levelviews/PrePropWindowFixture.h"

namespace bannertest {

// What one fake race manager answers and records.
struct RaceScript {
    bool visible = false;
    bool joined = false;
    bool claimable = false;
    std::vector<game::RaceRow> rows;
    int target = 5;
    int myRank = 0;
    std::string finishKey;
    // A join runs this many frames, then joins when it is to succeed.
    int joinFrames = 3;
    bool joinSucceeds = true;
    int joins = 0;
    int joinsEnded = 0;
};

inline engine::Coroutine ScriptedJoin(RaceScript& s) {
    ++s.joins;
    for (int i = 0; i < s.joinFrames; ++i) co_await engine::NextFrame();
    if (s.joinSucceeds) s.joined = true;
    ++s.joinsEnded;
}

template <class Base>
class ScriptedRace : public Base {
public:
    explicit ScriptedRace(RaceScript& s) : s_(s) {}
    bool IsEntryVisible() override { return s_.visible; }
    bool HasJoinedGroup() override { return s_.joined; }
    bool CanClaimAwards() override { return s_.claimable; }
    int GetMyRank() override { return s_.myRank; }
    const std::vector<game::RaceRow>& GetRows() override { return s_.rows; }

protected:
    RaceScript& s_;
};

class FakeRacing : public ScriptedRace<game::RacingMgr> {
public:
    using ScriptedRace::ScriptedRace;
    int GetStageTarget() override { return s_.target; }
    engine::Coroutine JoinRace(bool) override { return ScriptedJoin(s_); }
};

class FakeSkyRace : public ScriptedRace<game::SkyRaceMgr> {
public:
    using ScriptedRace::ScriptedRace;
    std::string_view GetFinishTextKey() override { return s_.finishKey; }
    engine::Coroutine JoinRace(bool) override { return ScriptedJoin(s_); }
};

class FakeSpaceMission : public ScriptedRace<game::SpaceMissionMgr> {
public:
    using ScriptedRace::ScriptedRace;
    int GetStageTarget() override { return s_.target; }
    engine::Coroutine JoinMission(bool) override { return ScriptedJoin(s_); }
};

// A member row: place, name, count; `me` for the player's own; `gold` for a gold portrait that
// runs until next year; no data for an unreadable member.
inline game::RaceRow Row(int place, const std::string& name, int count, bool me = false, bool gold = false,
                         bool hasData = true) {
    game::RaceRow row;
    row.Place = place;
    row.Member.EncryptUserId = "id_" + name;
    row.Member.IsMe = me;
    row.Member.HasData = hasData;
    row.Member.Data.Name = name;
    row.Member.Data.PortraitId = place;
    row.Member.Data.RacingCnt = row.Member.Data.SkyRaceCnt = row.Member.Data.SpaceMissionCnt = count;
    if (gold) row.Member.Data.GoldPortrait = "1/1/2999 12:00:00 AM";
    return row;
}

class RaceBannerTest : public levelviews::PrePropWindowTest {
protected:
    RaceBannerTest() {
        engine::AssetManager::Instance()->RegisterBytes("Language", "key\ttexts\n"
                                                                   "LevelTittle\tLevel {0}\n"
                                                                   "RacingStartBtn\tRace\n"
                                                                   "RacingInfoRacingDesc\tRace every day\n"
                                                                   "RacingCompleteDesc\tYou won\n"
                                                                   "RacingRankTittle1\tRace to 5\n"
                                                                   "RacingRankTittle2\tRace to 10\n"
                                                                   "Claim\tClaim\n"
                                                                   "SkyRaceTittle\tSky Race\n"
                                                                   "SkyRaceStartBtn\tTake off\n"
                                                                   "SkyRaceBannerDesc\tFly first\n"
                                                                   "FinishFirstDesc\tFirst!\n"
                                                                   "FinishThirdDesc\tThird!\n"
                                                                   "SpaceMission2\tTo Mars\n"
                                                                   "SpaceMissionMars\tMars\n"
                                                                   "SpaceMissionStartBtn\tLaunch\n"
                                                                   "SpaceMissionBannerDesc\tReach the planet\n");
        game::RacingMgr::Install(std::make_unique<FakeRacing>(racing));
        game::SkyRaceMgr::Install(std::make_unique<FakeSkyRace>(sky));
        game::SpaceMissionMgr::Install(std::make_unique<FakeSpaceMission>(space));
        game::LimitTimeActivities::Install(game::LimitTimeActivities::Create());
        game::GameUtil::SetShakeHandler([this] { ++feedback; });
        registry = engine::GameObject::Create("ResRef")->AddComponent<game::ResRef>();
        for (int i = 0; i < game::SpriteNameCount; ++i) {
            const std::string name = game::EnumName(static_cast<game::SpriteName>(i));
            registry->AllSprites.push_back(game::SpriteInfo{{name}, name});
        }
    }
    ~RaceBannerTest() override {
        game::GameUtil::SetShakeHandler({});
        game::RacingMgr::Install(nullptr);
        game::SkyRaceMgr::Install(nullptr);
        game::SpaceMissionMgr::Install(nullptr);
    }

    game::LevelStartView* OpenLevel(int level = 5) {
        return Open<game::LevelStartView>(game::UIId::Level, {game::LevelMode::Normal, level});
    }
    // The level start window's banner holder, a banner under it (by its template's name) and a path
    // in that banner.
    engine::GameObject* BannerNode(game::LevelStartView* view, const std::string& banner, const std::string& path = "") {
        std::string full = "banner_rect/ui_limit_time_activity_banner";
        for (const std::string& part : {banner, path})
            if (!part.empty()) full += "/" + part;
        return Node(view, full);
    }
    engine::SyntheticInput Input() {
        return engine::SyntheticInput([this] { app.Step(); });
    }
    // A tap at the centre of the node, as a player's finger.
    void Tap(engine::GameObject* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->ActiveInHierarchy()) << node->Name() << " is not shown";
        Input().ClickAt(engine::RectTransform::Of(node->transform())->ScreenCenter());
    }

    RaceScript racing;
    RaceScript sky;
    RaceScript space;
    int feedback = 0;
    game::ResRef* registry = nullptr;
};

}  // namespace bannertest
