// The podiums of the hall of fame on the rank tab: MainCycleRankMasterNode shows the first three
// players of one past cycle (portrait, name, team line, score), MainCycleRankTeamMasterNode the
// first three teams (badge, name, score); both name the cycle ("March 2026", "Week 12 2026").
// A missing place shows its empty placeholder. A tap on a team's badge offers to view that team;
// a drag that starts on a badge scrolls the list.
#pragma once

#include <array>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/events/windows/MainRankViewRefs.h"
#include "game/services/QuillmarkDefine.h"

namespace engine {
class Canvas;
class ScrollRect;
}  // namespace engine

namespace game {

class CommonTeamBadge;
class PortraitNode;

class MainCycleRankMasterNode : public MainCycleRankMasterNodeViewRefs {
public:
    using Data = QuillmarkDefine::CycleMasterData<QuillmarkDefine::CyclePlayerRankFiled>;

    // The name label's y per place, without and with the team line.
    static constexpr std::array<float, 3> NameY = {-8, -12, -5};
    static constexpr std::array<float, 3> NameYWithTeam = {-4.7f, 1.7f, 9.5f};

    void Init();
    void SetData(const Data& data);
    void RefreshTexts();
    void OnRefreshTexts() { RefreshTexts(); }
    const Data& GetData() const { return data_; }

    struct Place {
        engine::GameObject* Go = nullptr;
        engine::GameObject* EmptyGo = nullptr;
        engine::RectTransform* PortraitPos = nullptr;
        engine::Text* Name = nullptr;
        engine::GameObject* TeamGo = nullptr;
        engine::RectTransform* BadgePos = nullptr;
        engine::Text* TeamName = nullptr;
        engine::Text* Score = nullptr;
    };
    Place GetPlace(int index);
    PortraitNode* GetPortrait(int index) { return portraits_[static_cast<std::size_t>(index)].Get(); }
    CommonTeamBadge* GetBadge(int index) { return badges_[static_cast<std::size_t>(index)].Get(); }

private:
    Data data_;
    std::array<engine::WeakRef<PortraitNode>, 3> portraits_;
    std::array<engine::WeakRef<CommonTeamBadge>, 3> badges_;
};

class MainCycleRankTeamMasterNode : public MainCycleRankTeamMasterNodeViewRefs {
public:
    using Data = QuillmarkDefine::CycleMasterData<QuillmarkDefine::CycleTeamRankFiled>;

    void Init(engine::ScrollRect* scrollView, engine::Canvas* canvas);
    void SetData(const Data& data);
    void RefreshTexts();
    void OnRefreshTexts() { RefreshTexts(); }
    const Data& GetData() const { return data_; }
    // Opens the team's window, waits until it and then the change-team window are closed.
    static engine::Coroutine ViewTeamTask(std::string teamId);
    // The bubble with its one "view team" button beside the target; nothing for an empty id.
    static void OfferToViewTeam(const std::string& teamId, engine::RectTransform* target, const engine::Canvas* canvas);

    struct Place {
        engine::GameObject* Go = nullptr;
        engine::GameObject* EmptyGo = nullptr;
        engine::RectTransform* BadgePos = nullptr;
        engine::Text* Name = nullptr;
        engine::Text* Score = nullptr;
    };
    Place GetPlace(int index);
    CommonTeamBadge* GetBadge(int index) { return badges_[static_cast<std::size_t>(index)].Get(); }

private:
    Data data_;
    engine::WeakRef<engine::Canvas> canvas_;
    std::array<engine::WeakRef<CommonTeamBadge>, 3> badges_;
};

}  // namespace game
