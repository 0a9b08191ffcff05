// The cells of the team battle ranking:
//   TeamBattleRankTeamNode      one team (template UI_TEAM_BATTLE_RANK_TEAM_NODE)
//   TeamBattleRankMemberNode    one member of the player's team (UI_TEAM_BATTLE_RANK_MEMBER_NODE)
//   TeamBattleRankSeparateNode  a separator line (UI_TEAM_BATTLE_RANK_SEPERATE_NODE), also the
//                               separator of the team treasure's member list
// Team and member cells have the own-row and the other-row schemes of the team rows (sprites set
// on the template, TeamRowSprites); names from other players are shown literally (TeamTexts).
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/core/UIOutlineEffect.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/team/CommonTeamBadge.h"
#include "game/team/TeamRankCell.h"
#include "game/team/TeamRows.h"
#include "game/ui/UIBindings.h"
#include "game/ui/widgets/CommonCoinGroup.h"
#include "game/ui/widgets/PortraitNode.h"

namespace game {

// clang-format off
// The parts of a player's row that the event member lists share (before their count's parts).
#define TRAYFALL_RANK_MEMBER_ROW_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(PortraitRect, engine::RectTransform, "portrait_rect") \
    X(RankTmpu, engine::RichText, "rank_tmpu") \
    X(RankImg, engine::Image, "rank_img") \
    X(NameTxt, engine::Text, "name_txt") \
    X(GoldNameTxt, engine::Text, "gold_name_txt") \
    X(GoldNameEffect, UIOutlineEffect, "gold_name_txt") \
    X(AwardPosRect, engine::RectTransform, "award_pos_rect")

#define TRAYFALL_TEAM_BATTLE_RANK_TEAM_NODE_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(RankImg, engine::Image, "rank_img") \
    X(RankTmpu, engine::RichText, "rank_tmpu") \
    X(LogoRect, engine::RectTransform, "logo_rect") \
    X(NameTmpu, engine::RichText, "name_tmpu") \
    X(ShieldImg, engine::Image, "shield_img") \
    X(ShieldIconImg, engine::Image, "shield_img/shield_icon_img") \
    X(ShieldsTmpu, engine::RichText, "shield_img/shields_tmpu") \
    X(CoinGroupPosRect, engine::RectTransform, "coin_group_pos_rect")
// clang-format on

class TeamBattleRankTeamNodeViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_TEAM_BATTLE_RANK_TEAM_NODE_BINDINGS)

public:
    void BindRoot() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class TeamBattleRankTeamNode : public engine::Cloneable<TeamBattleRankTeamNode, TeamBattleRankTeamNodeViewRefs>,
                               public ITeamBattleRankCell {
public:
    TeamRowSprites Sprites;

    void Init();
    void SetData(int rank, const std::string& logo, const std::string& name, const TeamBattleAward& award, int score,
                 bool self);
    // What a tap on the row does (the list sets it with the data).
    void SetTapAction(std::function<void()> action);

    engine::RectTransform* GetRect() override { return engine::RectTransform::Of(transform()); }
    void SetMaskable(bool on) override;
    TeamBattleRankRowKind GetKind() override { return TeamBattleRankRowKind::Team; }

    CommonTeamBadge* GetBadge() const { return badge_.Get(); }
    CommonCoinGroup* GetCoinGroup() const { return coinGroup_.Get(); }

private:
    engine::WeakRef<CommonTeamBadge> badge_;
    engine::WeakRef<CommonCoinGroup> coinGroup_;
};

// clang-format off
#define TRAYFALL_TEAM_BATTLE_RANK_MEMBER_NODE_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(RankImg, engine::Image, "rank_img") \
    X(RankTmpu, engine::RichText, "rank_tmpu") \
    X(PortraitRect, engine::RectTransform, "portrait_rect") \
    X(NameTxt, engine::Text, "name_txt") \
    X(GoldNameTxt, engine::Text, "gold_name_txt") \
    X(GoldNameEffect, UIOutlineEffect, "gold_name_txt") \
    X(ShieldImg, engine::Image, "shield_img") \
    X(ShieldIconImg, engine::Image, "shield_img/shield_icon_img") \
    X(ShieldsTmpu, engine::RichText, "shield_img/shields_tmpu") \
    X(CoinGroupPosRect, engine::RectTransform, "coin_group_pos_rect")
// clang-format on

class TeamBattleRankMemberNodeViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_TEAM_BATTLE_RANK_MEMBER_NODE_BINDINGS)

public:
    void BindRoot() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class TeamBattleRankMemberNode
    : public engine::Cloneable<TeamBattleRankMemberNode, TeamBattleRankMemberNodeViewRefs>,
      public ITeamBattleRankCell {
public:
    static constexpr float PortraitScale = 0.6f;

    TeamRowSprites Sprites;

    void Init();
    void SetData(int rank, int portraitId, const std::string& name, bool gold, const TeamBattleAward& award, int score,
                 bool self);

    engine::RectTransform* GetRect() override { return engine::RectTransform::Of(transform()); }
    void SetMaskable(bool on) override;
    TeamBattleRankRowKind GetKind() override { return TeamBattleRankRowKind::Member; }

    PortraitNode* GetPortrait() const { return portrait_.Get(); }
    CommonCoinGroup* GetCoinGroup() const { return coinGroup_.Get(); }

private:
    engine::WeakRef<PortraitNode> portrait_;
    engine::WeakRef<CommonCoinGroup> coinGroup_;
};

// clang-format off
#define TRAYFALL_TEAM_BATTLE_RANK_SEPARATE_NODE_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(NoticeTmpu, engine::RichText, "notice_tmpu")
// clang-format on

class TeamBattleRankSeparateNodeViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_TEAM_BATTLE_RANK_SEPARATE_NODE_BINDINGS)

public:
    void BindRoot() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class TeamBattleRankSeparateNode
    : public engine::Cloneable<TeamBattleRankSeparateNode, TeamBattleRankSeparateNodeViewRefs>,
      public ITeamBattleRankCell,
      public ITeamTreasureRankCell {
public:
    // The backgrounds of style 1 (no points yet) and of every other style (taking no part).
    std::string NormalSp;
    std::string NotParticipateSp;

    void SetData(int style, const std::string& key);

    engine::RectTransform* GetRect() override { return engine::RectTransform::Of(transform()); }
    void SetMaskable(bool on) override;
    TeamBattleRankRowKind GetKind() override { return TeamBattleRankRowKind::Seperate; }
};

// What the member rows of both team event rankings share: the portrait made under its rect (no
// taps, no mask of its own, scaled to 0.6), and the row's portrait, place and plain or gold name.
PortraitNode* MakeRankPortrait(engine::RectTransform* parent);
void ShowRankMember(const TeamRowSprites& sprites, PortraitNode* portrait, engine::Image* rankImg,
                    engine::RichText* rankTmpu, engine::Text* nameTxt, UIOutlineEffect* goldName, int rank,
                    int portraitId, const std::string& name, bool gold, bool self);
// The mask clipping of those member parts and the row's background.
void SetRankMemberMaskable(bool on, engine::Image* bg, PortraitNode* portrait, engine::RichText* rankTmpu,
                           engine::Image* rankImg, engine::Text* nameTxt, engine::Text* goldNameTxt);

// The three cells and the sprite fields their templates set.
void RegisterTeamBattleRankNodes();

}  // namespace game
