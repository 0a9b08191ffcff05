// The widgets of the team treasure's rank window:
//   TeamTreasureRankAward  the rank award tile of a member row (UI_TEAM_TREASURE_RANK_AWARD)
//   TeamTreasureRankNode   one member of the player's team (UI_TEAM_TREASURE_RANK_NODE); the
//                          separator rows use the team battle's separator cell
//   TeamTreasureBox        one stage box on a progress bar (UI_TEAM_TREASURE_BOX): the valid
//                          bar's boxes take taps and claims, the display bar's only show
// Member rows have the own-row and the other-row schemes of the team rows (TeamRowSprites);
// names from other players are shown literally (TeamTexts).
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/core/PropType.h"
#include "game/core/UIOutlineEffect.h"
#include "game/team/TeamBattleRankNodes.h"
#include "game/team/TeamRankCell.h"
#include "game/team/TeamRows.h"
#include "game/ui/UIBindings.h"
#include "game/ui/widgets/PortraitNode.h"

namespace game {

// ---- Award tile ----

// clang-format off
#define TRAYFALL_TEAM_TREASURE_RANK_AWARD_BINDINGS(X) \
    X(PropRect, engine::RectTransform, "prop_rect") \
    X(AwardImg, engine::Image, "prop_rect/award_img") \
    X(AwardCntTmpu, engine::RichText, "prop_rect/award_cnt_tmpu") \
    X(CoinRect, engine::RectTransform, "coin_rect") \
    X(CoinImg, engine::Image, "coin_rect/coin_img") \
    X(CoinTmpu, engine::RichText, "coin_rect/coin_tmpu")
// clang-format on

class TeamTreasureRankAwardViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_TEAM_TREASURE_RANK_AWARD_BINDINGS)

public:
    void BindRoot() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class TeamTreasureRankAward
    : public engine::Cloneable<TeamTreasureRankAward, TeamTreasureRankAwardViewRefs> {
public:
    void SetAward(const PropConfig& award);
    void SetMaskable(bool on);
};

// ---- Member row ----

// clang-format off
#define TRAYFALL_TEAM_TREASURE_RANK_NODE_BINDINGS(X) \
    TRAYFALL_RANK_MEMBER_ROW_BINDINGS(X) \
    X(LollipopRectImg, engine::Image, "lollipop_rect_img") \
    X(LollipopIconImg, engine::Image, "lollipop_rect_img/lollipop_icon_img") \
    X(LollipopTmpu, engine::RichText, "lollipop_rect_img/lollipop_tmpu")
// clang-format on

class TeamTreasureRankNodeViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_TEAM_TREASURE_RANK_NODE_BINDINGS)

public:
    void BindRoot() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class TeamTreasureRankNode : public engine::Cloneable<TeamTreasureRankNode, TeamTreasureRankNodeViewRefs>,
                             public ITeamTreasureRankCell {
public:
    TeamRowSprites Sprites;

    void Init();
    void SetData(int rank, int portraitId, const std::string& name, bool gold, int count, const PropConfig& award,
                 bool self);

    engine::RectTransform* GetRect() override { return engine::RectTransform::Of(transform()); }
    void SetMaskable(bool on) override;
    TeamBattleRankRowKind GetKind() override { return TeamBattleRankRowKind::Member; }

    PortraitNode* GetPortrait() const { return portrait_.Get(); }
    TeamTreasureRankAward* GetAward() const { return award_.Get(); }

private:
    engine::WeakRef<PortraitNode> portrait_;
    engine::WeakRef<TeamTreasureRankAward> award_;
};

// ---- Stage box ----

enum class TeamTreasureBoxState : int { Normal = 0, Claim = 1, Complete = 2, AllComplete = 3 };

// clang-format off
#define TRAYFALL_TEAM_TREASURE_BOX_BINDINGS(X) \
    X(ValidGo, engine::GameObject, "valid_go") \
    X(BoxImg, engine::Image, "valid_go/box_img") \
    X(CompleteGo, engine::GameObject, "valid_go/complete_go") \
    X(ClaimBtn, engine::Button, "valid_go/claim_btn") \
    X(ClaimTmpu, engine::RichText, "valid_go/claim_btn/claim_tmpu") \
    X(ValidCountGo, engine::GameObject, "valid_go/valid_count_go") \
    X(ValidCountTmpu, engine::RichText, "valid_go/valid_count_go/valid_count_tmpu") \
    X(InvalidGo, engine::GameObject, "invalid_go") \
    X(InvalidBoxImg, engine::Image, "invalid_go/invalid_box_img") \
    X(InvalidCompleteGo, engine::GameObject, "invalid_go/invalid_complete_go") \
    X(InvalidCountGo, engine::GameObject, "invalid_go/invalid_count_go") \
    X(InvalidCountTmpu, engine::RichText, "invalid_go/invalid_count_go/invalid_count_tmpu")
// clang-format on

class TeamTreasureBoxViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_TEAM_TREASURE_BOX_BINDINGS)

public:
    void BindRoot() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class TeamTreasureBox : public engine::Cloneable<TeamTreasureBox, TeamTreasureBoxViewRefs> {
public:
    // The closed and open pictures of the three tiers (template fields box1, box1Open, ...).
    std::string Box1, Box1Open, Box2, Box2Open, Box3, Box3Open;

    void Init(int tier, bool interactive);
    void SetTarget(int count);
    void RefreshTexts();
    void SetState(TeamTreasureBoxState state);
    const std::string& GetTierSprite(bool open) const;

    int Tier() const { return tier_; }
    bool Interactive() const { return interactive_; }
    TeamTreasureBoxState State() const { return state_; }
    engine::RectTransform* GetRect() { return engine::RectTransform::Of(transform()); }

private:
    int tier_ = 1;
    bool interactive_ = false;
    TeamTreasureBoxState state_ = TeamTreasureBoxState::Normal;
};

// The member row, its award tile and the box, with the sprite fields their templates set.
void RegisterTeamTreasureRankNodes();

}  // namespace game
