// The sky race standings' widgets: one row per racer (SkyRaceRankNode, template
// UI_SKY_RACE_RANK_NODE), with portrait and name on the left, a track on which a plane flies right
// with the wins towards 15 carrying a count bubble, and the place badge on the right; and beside
// each row a podium cell (SkyRaceVictoryNode, template UI_SKY_RACE_RANK_VICTORY_NODE) with the
// place, the podium's reward box and, on the player's own cell, the claim label.
//
// The sky race window owns both: it makes five of each, sizes and fills them with what the player
// saw last, and puts the rows' flights and the cells' pop-ins into one sequence it waits for.
// While the window is open the planes bob up and down. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/core/UIOutlineEffect.h"
#include "game/events/competitive/RaceNodeParts.h"
#include "game/ui/UIBindings.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/widgets/PortraitNode.h"

namespace game {

// clang-format off
#define TRAYFALL_SKY_RACE_RANK_NODE_BINDINGS(X) \
    X(PlayerInfoRect, engine::RectTransform, "player_info_rect") \
    X(PlayerInfoBgImg, engine::Image, "player_info_rect/player_info_bg_img") \
    X(PortraitPosRect, engine::RectTransform, "player_info_rect/portrait_pos_rect") \
    X(PlayerNameRect, engine::RectTransform, "player_info_rect/player_name_rect") \
    X(PlayerNameTxt, engine::Text, "player_info_rect/player_name_rect/player_name_txt") \
    X(GoldPlayerNameTxt, engine::Text, "player_info_rect/player_name_rect/gold_player_name_txt") \
    X(GoldPlayerNameEffect, UIOutlineEffect, "player_info_rect/player_name_rect/gold_player_name_txt") \
    X(TeamNameTmpu, engine::RichText, "player_info_rect/team_name_tmpu") \
    X(PlaneRaceRect, engine::RectTransform, "plane_race_rect") \
    X(PlanePosRect, engine::RectTransform, "plane_race_rect/plane_pos_rect") \
    X(PlaneRect, engine::RectTransform, "plane_race_rect/plane_pos_rect/plane_rect") \
    X(SkyRaceCntBubbleRect, engine::RectTransform, "plane_race_rect/plane_pos_rect/plane_rect/sky_race_cnt_bubble_rect") \
    X(SkyRaceCntTmpu, engine::RichText, \
      "plane_race_rect/plane_pos_rect/plane_rect/sky_race_cnt_bubble_rect/sky_race_cnt_tmpu") \
    X(PlaneImg, engine::Image, "plane_race_rect/plane_pos_rect/plane_rect/plane_img") \
    X(LineRect, engine::RectTransform, "line_rect") \
    X(BottomLineRect, engine::RectTransform, "bottom_line_rect") \
    X(RankRect, engine::RectTransform, "rank_rect") \
    X(RankImg, engine::Image, "rank_rect/rank_img")
// clang-format on

class SkyRaceRankNodeViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SKY_RACE_RANK_NODE_BINDINGS)

public:
    void BindRoot() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class SkyRaceRankNode : public engine::Cloneable<SkyRaceRankNode, SkyRaceRankNodeViewRefs> {
public:
    static constexpr int NormalNameRgb = 0x7D401D;  // (125, 64, 29)
    static constexpr int SelfNameRgb = 0x287505;    // (40, 117, 5)
    static constexpr int NormalTeamRgb = 0xA7714B;  // (167, 113, 75)
    static constexpr int SelfTeamRgb = 0x90583D;    // (144, 88, 61)
    static constexpr float Speed = 300;  // units per second
    static constexpr float MinMoveSeconds = 1;
    static constexpr float MaxMoveSeconds = 2;
    static constexpr IdleFloat::Range FloatRange{2, 5, 2, 5};

    std::string NormalInfoBg;
    std::string SelfInfoBg;
    std::string NormalPlane;
    std::string SelfPlane;
    // Places 1 to 3.
    std::vector<std::string> RankImgs;

    // Makes the portrait; `canvas` is the window's.
    void Init(engine::Canvas* canvas);
    // The team name is not shown (the label stays empty).
    void SetRacer(int portraitId, const std::string& name, const std::string& teamName, bool goldName, int count,
                  int target, bool finished, bool isSelf);
    // Places 1 to 3 show their picture (a tap opens the place's awards); any other place hides the badge.
    void ShowRankBadge(int rank);
    void SetRowVisible(bool show);
    void SetSize(float width, float height);
    float GetProgressOffset(int count, int target);
    // Inserts the plane's flight from `from` to `to` wins into the window's sequence at `at` (the
    // stored target places it); a finishing flight hides plane and badge at its end. Returns its
    // duration, where the window pops the podium cell in.
    float AppendProgressTween(const engine::SequencePtr& sequence, float at, int from, int to, int target, bool finishing,
                              int rank);
    void StartIdleFloat() { float_.Start(GetPlaneRect()); }
    void StopIdleFloat() { float_.Stop(); }

    int GetCount() const { return count_; }
    int GetTarget() const { return target_; }
    PortraitNode* GetPortrait() const { return portrait_.Get(); }
    engine::Canvas* GetCanvas() const { return canvas_.Get(); }
    const IdleFloat& GetIdleFloat() const { return float_; }

    void OnDestroy() override {
        float_.Stop();
        SkyRaceRankNodeViewRefs::OnDestroy();
    }

private:
    void ShowCount(int count, bool shown);

    engine::WeakRef<PortraitNode> portrait_;
    engine::WeakRef<engine::Canvas> canvas_;
    int count_ = 0;
    int target_ = 0;
    IdleFloat float_{FloatRange, true};
};

// clang-format off
#define TRAYFALL_SKY_RACE_RANK_VICTORY_NODE_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(RankImg, engine::Image, "rank_img") \
    X(ClaimTmpu, engine::RichText, "claim_tmpu") \
    X(BoxRect, engine::RectTransform, "box_rect") \
    X(BoxImg, engine::Image, "box_rect/box_img")
// clang-format on

class SkyRaceVictoryNodeViewRefs : public UINodeRefs {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SKY_RACE_RANK_VICTORY_NODE_BINDINGS)

public:
    // The window binds the cell's root right after making it.
    void InitRoot(engine::RectTransform* root) {
        UINodeRefs::InitRoot(root);
        InitBindings(root);
    }
    void OnDestroy() override { ClearBindings(); }
};

class SkyRaceVictoryNode : public engine::Cloneable<SkyRaceVictoryNode, SkyRaceVictoryNodeViewRefs> {
public:
    static constexpr float SelfWidth = 295;
    static constexpr float NormalWidth = 185;
    static constexpr float PopInSeconds = 0.5f;
    static constexpr engine::Vector2 BoxBubbleOffset{0, 50};

    // Places 1 to 3.
    std::vector<std::string> RankImgs;
    std::string SelfBg;
    std::string NormalBg;

    // The own cell claims when tapped; any cell's box shows the place's awards.
    void SetPlace(int rank, bool isSelf);
    void AppendPopIn(const engine::SequencePtr& sequence, float at);
    void RefreshTexts();
    // Shown: scale 1; hidden: folded sideways, ready to pop in.
    void SetShown(bool show);
};

// The row and the cell, and the sprites their templates set.
void RegisterSkyRaceNodes();

}  // namespace game
