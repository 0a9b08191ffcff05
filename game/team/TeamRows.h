// The row widgets of the team lists:
//   TeamInfoNode  one member of the team info window (template UI_TEAM_INFO_NODE)
//   TeamNode      one team of the team page's join list (template UI_MAIN_TEAM_NODE)
//   TeamRankItem  one team of a team ranking (template UI_MAIN_TEAM_RANK_NODE)
// The member and ranking rows have two colour schemes, one for the player's own row or team and
// one for every other; their sprites are set on the template (TeamRowSprites). Names from other
// players are shown literally (TeamTexts).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/backend/sdk/entry/TeamEntries.h"
#include "game/core/UIOutlineEffect.h"
#include "game/team/CommonTeamBadge.h"
#include "game/ui/UIBindings.h"
#include "game/ui/widgets/PortraitNode.h"

namespace game {

class ZEventListener;

// The sprites a row's template sets: row and count backgrounds of both schemes, and the rank
// pictures (index = rank - 1).
struct TeamRowSprites {
    std::string NormalBg;
    std::string SelfBg;
    std::string NormalStarBg;
    std::string SelfStarBg;
    std::vector<std::string> RankImgs;

    // The template's fields normalBg, selfBg, normalStarBg, selfStarBg and rankImgs.
    void Read(const nlohmann::json& props);
    // The rank's picture; empty outside 1 to the number of pictures.
    std::string RankImg(int rank) const;
};

// The colours and number fonts of the two schemes.
struct TeamRowStyle {
    static constexpr int NormalText = 0x90583F;
    static constexpr int SelfName = 0x297407;
    static constexpr int SelfText = 0x245B0A;
    static constexpr const char* NormalMaterial = "font_en SDF - brown - outline - shadow";
    static constexpr const char* SelfMaterial = "font_en SDF - green - outline - shadow";

    static const char* GetFontMaterial(bool isSelf) { return isSelf ? SelfMaterial : NormalMaterial; }
    // The rank picture when the rank has one, else the rank's number in the scheme's font.
    static void ShowRank(const TeamRowSprites& sprites, int rank, bool isSelf, engine::Image* picture,
                         engine::RichText* number);
    // A number in the scheme's font.
    static void ShowNumber(engine::RichText* label, int value, bool isSelf);
};

// clang-format off
#define TRAYFALL_TEAM_INFO_NODE_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(RankImg, engine::Image, "rank_img") \
    X(RankTmpu, engine::RichText, "rank_tmpu") \
    X(PortraitPosRect, engine::RectTransform, "portrait_pos_rect") \
    X(NameTxt, engine::Text, "name_txt") \
    X(GoldNameTxt, engine::Text, "gold_name_txt") \
    X(GoldNameEffect, UIOutlineEffect, "gold_name_txt") \
    X(LeaderGo, engine::GameObject, "leader_go") \
    X(LeaderTmpu, engine::RichText, "leader_go/leader_tmpu") \
    X(LevelDescTmpu, engine::RichText, "level_desc_tmpu") \
    X(LevelTmpu, engine::RichText, "level_tmpu") \
    X(HelpImg, engine::Image, "help_img") \
    X(HelpTmpu, engine::RichText, "help_img/help_tmpu") \
    X(HelpDescTmpu, engine::RichText, "help_img/help_desc_tmpu")
// clang-format on

class TeamInfoNodeViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_TEAM_INFO_NODE_BINDINGS)

public:
    void BindRoot() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class TeamInfoNode : public engine::Cloneable<TeamInfoNode, TeamInfoNodeViewRefs> {
public:
    // The names' y for the leader, whose mark stands below them, and for the others.
    static constexpr float LeaderNameY = 23.9f;
    static constexpr float NameY = 3.9f;

    TeamRowSprites Sprites;

    void Init();
    void RefreshTexts();
    void SetMember(int rank, int portraitId, const std::string& name, bool gold, int weeklyHelps, int level, bool isMe,
                   bool isLeader);
    PortraitNode* GetPortrait() const { return portrait_.Get(); }

private:
    engine::WeakRef<PortraitNode> portrait_;
    engine::WeakRef<engine::RectTransform> nameRect_;
    engine::WeakRef<engine::RectTransform> goldNameRect_;
};

// clang-format off
#define TRAYFALL_TEAM_NODE_BINDINGS(X) \
    X(NameTmpu, engine::RichText, "name_tmpu") \
    X(BadgePosRect, engine::RectTransform, "badge_pos_rect") \
    X(CapacityTmpu, engine::RichText, "capacity_rect/capacity_tmpu") \
    X(CapacityDescTmpu, engine::RichText, "capacity_rect/capacity_desc_tmpu") \
    X(ViewBtn, engine::Button, "view_btn") \
    X(ViewTmpu, engine::RichText, "view_btn/view_tmpu")
// clang-format on

class TeamNodeViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_TEAM_NODE_BINDINGS)

public:
    void BindRoot() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class TeamNode : public TeamNodeViewRefs {
public:
    // Gives the listener of a node; a list passes one that lets drags over the button scroll it.
    using ListenerGetter = std::function<ZEventListener*(engine::GameObject*)>;

    void Init(const ListenerGetter& listenerGetter);
    // Nothing changes without a team.
    void SetTeam(std::optional<Quillmark::entry::TeamBaseInfo> info);
    void RefreshTexts();
    // Opens the team info window of the team shown.
    void OnViewClick();
    const std::optional<Quillmark::entry::TeamBaseInfo>& Team() const { return team_; }

private:
    std::optional<Quillmark::entry::TeamBaseInfo> team_;
    engine::WeakRef<CommonTeamBadge> badge_;
};

// clang-format off
#define TRAYFALL_TEAM_RANK_ITEM_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(LogoRect, engine::RectTransform, "logo_rect") \
    X(RankImg, engine::Image, "rank_img") \
    X(RankTmpu, engine::RichText, "rank_tmpu") \
    X(NameTmpu, engine::RichText, "name_tmpu") \
    X(CapacityImg, engine::Image, "capacity_img") \
    X(CapacityTmpu, engine::RichText, "capacity_img/capacity_tmpu") \
    X(CapacityDescTmpu, engine::RichText, "capacity_img/capacity_desc_tmpu") \
    X(ScoreDescTmpu, engine::RichText, "score_desc_tmpu") \
    X(ScoreTmpu, engine::RichText, "score_tmpu")
// clang-format on

class TeamRankItemViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_TEAM_RANK_ITEM_BINDINGS)

public:
    void BindRoot() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class TeamRankItem : public engine::Cloneable<TeamRankItem, TeamRankItemViewRefs> {
public:
    TeamRowSprites Sprites;

    void Init();
    void RefreshTexts();
    void SetRank(int rank, const std::string& name, const std::string& logo, int members, int capacity, int score,
                 bool isSelf);
    static const char* GetFontMaterial(bool isSelf) { return TeamRowStyle::GetFontMaterial(isSelf); }
    CommonTeamBadge* GetBadge() const { return badge_.Get(); }

private:
    engine::WeakRef<CommonTeamBadge> badge_;
};

// The row components and the sprite fields their templates set.
void RegisterTeamRowComponents();

}  // namespace game
