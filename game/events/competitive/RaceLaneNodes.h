// The lanes of the racing and space mission standings (templates UI_RACING_RANK_NODE and
// UI_SPACE_MISSION_RANK_NODE): one racer each, standing side by side. From the foot up: the info
// area with portrait and name, the track on which the marker (a racer figure, or a rocket) climbs
// with the wins towards the stage target carrying a count bubble, the victory panel (place, reward
// box, the claim label on the player's own lane) and the place badge on top.
//
// The standings windows own the lanes: they make them once, Init them, size them, fill them with
// what the player saw last and then put every lane's move into one sequence that they play and
// wait for. A lane only inserts its tweens at the time it is given and answers how long they run.
//
// Both lanes share RaceLane; the racing lane shows places as pictures and fits a gold name into
// 90 units, the space mission lane writes the place numbers and lets its rocket drift sideways
// while the window is open. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/core/PropType.h"
#include "game/core/UIOutlineEffect.h"
#include "game/core/ZEventType.h"
#include "game/events/competitive/RaceBoxes.h"
#include "game/events/competitive/RaceNodeParts.h"
#include "game/ui/UIBindings.h"
#include "game/ui/widgets/PortraitNode.h"

namespace game {

// What a lane's template sets: backgrounds, marker figures and name colours, own and other.
struct RaceLaneLook {
    std::string NormalBg;
    std::string SelfBg;
    std::string NormalMarker;
    std::string SelfMarker;
    engine::Color NormalNameColor = engine::Color::White();
    engine::Color SelfNameColor = engine::Color::White();
};

// The behaviour both lanes share. The parts come from the lane's bindings (Parts); what differs
// is asked of the lane through the hooks below.
class RaceLane : public engine::Behaviour {
public:
    static constexpr float Speed = 300;       // units per second
    static constexpr float MinMoveSeconds = 1;
    static constexpr float MaxMoveSeconds = 2;
    static constexpr float FinishSeconds = 1;
    static constexpr float FinishOvershoot = 300;  // how far the marker runs past the finish
    static constexpr float PopInSeconds = 0.5f;
    static constexpr float BadgeShrinkPerSecond = 3;
    static constexpr float SelfVictoryHeight = 235;
    static constexpr float NormalVictoryHeight = 200;
    static constexpr engine::Vector2 BadgeBubbleOffset{0, 70};
    static constexpr engine::Vector2 BoxBubbleOffset{0, 50};

    RaceLaneLook Look;

    // Makes the portrait and the reward box; call once, before anything else.
    void Init();
    // Fills the lane; count and target place the marker whenever the lane is sized again.
    void Fill(int portraitId, const std::string& name, bool goldName, int count, int target, bool finished, int rank,
              bool isSelf);
    void SetSize(float width, float height);
    // rank <= 0 hides the badge; otherwise it shows the place and a tap on it opens its awards.
    void ShowRankBadge(int rank);
    // rank < 1 folds the victory panel flat (ready to pop in); otherwise it stands with the place.
    void ShowVictory(int rank, bool isSelf = false);
    // Inserts the marker's move from `from` to `to` wins into the window's sequence at `at`; a
    // finishing move runs past the finish, shrinks the badge away and hides the marker. Returns
    // the move's duration (where the window pops the victory panel in).
    float AppendProgressTween(const engine::SequencePtr& sequence, float at, int from, int to, int target, bool finishing,
                              int rank);
    void AppendPopIn(const engine::SequencePtr& sequence, float at);
    float GetProgressOffset(int count, int target);
    int GetCountAtOffset(float offset, int target);

    int GetCount() const { return count_; }
    int GetTarget() const { return target_; }
    PortraitNode* GetPortrait() const { return portrait_.Get(); }

protected:
    struct Parts {
        engine::RectTransform* Root = nullptr;
        engine::RectTransform* Rank = nullptr;
        engine::RectTransform* Victory = nullptr;
        engine::Image* VictoryBg = nullptr;
        engine::RectTransform* BoxPos = nullptr;
        engine::RichText* Claim = nullptr;
        engine::RectTransform* Info = nullptr;
        engine::Image* InfoBg = nullptr;
        engine::RectTransform* PortraitPos = nullptr;
        engine::Text* Name = nullptr;
        engine::Text* GoldName = nullptr;
        UIOutlineEffect* GoldNameEffect = nullptr;
        engine::RectTransform* Race = nullptr;
        engine::RectTransform* Holder = nullptr;  // the marker holder, moved along the track
        engine::RectTransform* Marker = nullptr;  // the figure inside it, carrying the bubble
        engine::Image* MarkerImage = nullptr;
        engine::RectTransform* Bubble = nullptr;
        engine::RichText* Count = nullptr;
    };
    virtual Parts GetParts() = 0;
    // The parts both lanes bind under the same names; a lane adds its marker's own.
    template <class Refs>
    static Parts SharedParts(Refs& refs);
    // The lane's reward box: made under the box place by MakeBox, then set for the stage.
    virtual void MakeBox(engine::RectTransform* parent) = 0;
    virtual void SetBoxStage() = 0;
    virtual void SetBoxClickable(bool clickable) = 0;
    virtual engine::RectTransform* GetBoxRect() = 0;
    // The place in the badge and in the victory panel.
    virtual void ShowBadgePlace(int rank) = 0;
    virtual void ShowVictoryPlace(int rank) = 0;
    // The victory panel's background (its own sprites on racing, the info background on space).
    virtual std::string VictoryBg(bool isSelf) const = 0;
    virtual void FitGoldName() {}
    // After SetSize has placed the marker.
    virtual void PlaceStartMark() {}
    virtual ZEventType ClaimEvent() const = 0;
    // The place's awards in a bubble below `anchor` (the lane's own ShowRankAwards).
    virtual void ShowAwards(int rank, engine::RectTransform* anchor, engine::Vector2 offset) const = 0;

    void OnDestroy() override;

private:
    void PlaceMarker(engine::RectTransform* holder, float offset);
    void ShowCount(int count);

    engine::WeakRef<PortraitNode> portrait_;
    int count_ = 0;
    int target_ = 0;
};

// clang-format off
#define TRAYFALL_RACING_RANK_NODE_BINDINGS(X) \
    X(RankRect, engine::RectTransform, "rank_rect") \
    X(RankImg, engine::Image, "rank_rect/rank_img") \
    X(VictoryRect, engine::RectTransform, "victory_rect") \
    X(VictoryBgImg, engine::Image, "victory_rect/victory_bg_img") \
    X(BoxPosRect, engine::RectTransform, "victory_rect/box_pos_rect") \
    X(ClaimTmpu, engine::RichText, "victory_rect/claim_tmpu") \
    X(VictoryRankRect, engine::RectTransform, "victory_rect/victory_rank_rect") \
    X(VictoryRankImg, engine::Image, "victory_rect/victory_rank_rect/victory_rank_img") \
    X(InfoRect, engine::RectTransform, "info_rect") \
    X(InfoBgImg, engine::Image, "info_rect/info_bg_img") \
    X(PortraitPosRect, engine::RectTransform, "info_rect/portrait_pos_rect") \
    X(NameTxt, engine::Text, "info_rect/name_txt") \
    X(GoldNameTxt, engine::Text, "info_rect/gold_name_txt") \
    X(GoldNameEffect, UIOutlineEffect, "info_rect/gold_name_txt") \
    X(RaceRect, engine::RectTransform, "race_rect") \
    X(RacingStartPosRect, engine::RectTransform, "race_rect/racing_start_pos_rect") \
    X(RacingPosRect, engine::RectTransform, "race_rect/racing_pos_rect") \
    X(RacingRect, engine::RectTransform, "race_rect/racing_pos_rect/racing_rect") \
    X(RacingImg, engine::Image, "race_rect/racing_pos_rect/racing_rect") \
    X(RacingBubbleRect, engine::RectTransform, "race_rect/racing_pos_rect/racing_rect/racing_bubble_rect") \
    X(RacingCntTmpu, engine::RichText, "race_rect/racing_pos_rect/racing_rect/racing_bubble_rect/racing_cnt_tmpu")
// clang-format on

class RacingRankNodeViewRefs : public RaceLane {
    TRAYFALL_UI_BINDINGS(TRAYFALL_RACING_RANK_NODE_BINDINGS)

public:
    void BindRoot() { InitBindings(transform()); }
    void OnDestroy() override {
        RaceLane::OnDestroy();
        ClearBindings();
    }
};

class RacingRankNode : public engine::Cloneable<RacingRankNode, RacingRankNodeViewRefs> {
public:
    static constexpr float GoldNameWidth = 90;
    // Place images: entry k for place k + 1.
    std::vector<std::string> RankSps;
    std::string NormalClaimBg;
    std::string SelfClaimBg;

    void SetRacer(int portraitId, const std::string& name, bool goldName, int count, int target, bool finished, int rank,
                  bool isSelf) {
        Fill(portraitId, name, goldName, count, target, finished, rank, isSelf);
    }
    void RefreshTexts();
    // The awards of the place in a bubble below `anchor` (nothing for a place without awards).
    static void ShowRankAwards(int rank, engine::RectTransform* anchor, engine::Vector2 offset);

    RacingBox* GetBox() const { return box_.Get(); }

protected:
    Parts GetParts() override;
    void MakeBox(engine::RectTransform* parent) override;
    void SetBoxStage() override;
    void SetBoxClickable(bool clickable) override;
    engine::RectTransform* GetBoxRect() override;
    void ShowBadgePlace(int rank) override;
    void ShowVictoryPlace(int rank) override;
    std::string VictoryBg(bool isSelf) const override { return isSelf ? SelfClaimBg : NormalClaimBg; }
    void FitGoldName() override;
    void PlaceStartMark() override;
    ZEventType ClaimEvent() const override { return ZEventType::OnRacingClaimAwards; }
    void ShowAwards(int rank, engine::RectTransform* anchor, engine::Vector2 offset) const override {
        ShowRankAwards(rank, anchor, offset);
    }

private:
    engine::WeakRef<RacingBox> box_;
};

// clang-format off
#define TRAYFALL_SPACE_MISSION_RANK_NODE_BINDINGS(X) \
    X(RankRect, engine::RectTransform, "rank_rect") \
    X(RankTmpu, engine::RichText, "rank_rect/rank_tmpu") \
    X(VictoryRect, engine::RectTransform, "victory_rect") \
    X(VictoryBgImg, engine::Image, "victory_rect/victory_bg_img") \
    X(BoxPosRect, engine::RectTransform, "victory_rect/box_pos_rect") \
    X(ClaimTmpu, engine::RichText, "victory_rect/claim_tmpu") \
    X(VictoryRankRect, engine::RectTransform, "victory_rect/victory_rank_rect") \
    X(VictoryRankTmpu, engine::RichText, "victory_rect/victory_rank_rect/victory_rank_tmpu") \
    X(InfoRect, engine::RectTransform, "info_rect") \
    X(InfoBgImg, engine::Image, "info_rect/info_bg_img") \
    X(PortraitPosRect, engine::RectTransform, "info_rect/portrait_pos_rect") \
    X(NameTxt, engine::Text, "info_rect/name_txt") \
    X(GoldNameTxt, engine::Text, "info_rect/gold_name_txt") \
    X(GoldNameEffect, UIOutlineEffect, "info_rect/gold_name_txt") \
    X(RaceRect, engine::RectTransform, "race_rect") \
    X(RocketPosRect, engine::RectTransform, "race_rect/rocket_pos_rect") \
    X(RocketRect, engine::RectTransform, "race_rect/rocket_pos_rect/rocket_rect") \
    X(RocketImg, engine::Image, "race_rect/rocket_pos_rect/rocket_rect") \
    X(RocketBubbleRect, engine::RectTransform, "race_rect/rocket_pos_rect/rocket_rect/rocket_bubble_rect") \
    X(SpaceMissionCntTmpu, engine::RichText, \
      "race_rect/rocket_pos_rect/rocket_rect/rocket_bubble_rect/space_mission_cnt_tmpu")
// clang-format on

class SpaceMissionRankNodeViewRefs : public RaceLane {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SPACE_MISSION_RANK_NODE_BINDINGS)

public:
    void BindRoot() { InitBindings(transform()); }
    void OnDestroy() override {
        RaceLane::OnDestroy();
        ClearBindings();
    }
};

class SpaceMissionRankNode : public engine::Cloneable<SpaceMissionRankNode, SpaceMissionRankNodeViewRefs> {
public:
    static constexpr IdleFloat::Range FloatRange{3, 10, 2, 5};

    void SetPlayer(int portraitId, const std::string& name, bool goldName, int count, int target, bool finished,
                   int rank, bool isSelf) {
        Fill(portraitId, name, goldName, count, target, finished, rank, isSelf);
    }
    // The lane's fixed texts in the current language.
    void RefreshTexts();
    // The rocket drifts sideways around its rest place from the window's opening to its closing.
    void StartIdleFloat() { float_.Start(GetRocketRect()); }
    void StopIdleFloat() { float_.Stop(); }
    static void ShowRankAwards(int rank, engine::RectTransform* anchor, engine::Vector2 offset);

    SpaceMissionBox* GetBox() const { return box_.Get(); }
    const IdleFloat& GetIdleFloat() const { return float_; }

protected:
    Parts GetParts() override;
    void MakeBox(engine::RectTransform* parent) override;
    void SetBoxStage() override;
    void SetBoxClickable(bool clickable) override;
    engine::RectTransform* GetBoxRect() override;
    void ShowBadgePlace(int rank) override;
    void ShowVictoryPlace(int rank) override;
    std::string VictoryBg(bool isSelf) const override { return isSelf ? Look.SelfBg : Look.NormalBg; }
    ZEventType ClaimEvent() const override { return ZEventType::OnSpaceMissionClaimAwards; }
    void ShowAwards(int rank, engine::RectTransform* anchor, engine::Vector2 offset) const override {
        ShowRankAwards(rank, anchor, offset);
    }
    void OnDestroy() override {
        float_.Stop();
        SpaceMissionRankNodeViewRefs::OnDestroy();
    }

private:
    engine::WeakRef<SpaceMissionBox> box_;
    IdleFloat float_{FloatRange, false};
};

// The two lanes and the sprites and colours their templates set.
void RegisterRaceLaneNodes();

}  // namespace game
