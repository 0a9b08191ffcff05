// The graduate cycle's windows:
//   GraduateWindowView        Graduate (UI_GRADUATE): the invitation into a cycle with its enter
//                             button, which joins the graduate group (or leads to the update window
//                             while an update gates the cycle)
//   GraduateRankWindowView    GraduateRank (UI_GRADUATE_RANK): the running cycle's ranking with its
//                             countdown
//   GraduateFinishWindowView  GraduateFinish (UI_GRADUATE_FINISH): the final ranking, the player's
//                             place and its award; claim or continue ends the cycle
// and the rows of both rankings on the recycling group list: GraduateRankNodeView (the row
// GraduateRankNode of UI_GRADUATE_RANK_NODE, which the rank row items fill) with its award cell
// GraduateRankAward (UI_GRADUATE_RANK_AWARD).
#pragma once

#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/core/PropType.h"
#include "game/core/UIOutlineEffect.h"
#include "game/events/windows/CommonGroupRankWidget.h"
#include "game/events/windows/RankNodes.h"
#include "game/team/TeamRows.h"
#include "game/ui/UIBindings.h"
#include "game/ui/widgets/PortraitNode.h"
#include "game/ui/windows/EventWindowViews.h"

// clang-format off
#define TRAYFALL_GRADUATE_VIEW_BINDINGS(X) \
    X(BgRect, engine::RectTransform, "bg_rect") \
    X(Desc1Tmpu, engine::RichText, "desc_1_tmpu") \
    X(Desc2Tmpu, engine::RichText, "desc_2_tmpu") \
    X(EnterBtn, engine::Button, "enter_btn") \
    X(EnterTmpu, engine::RichText, "enter_btn/enter_tmpu") \
    X(CurtainLeftRect, engine::RectTransform, "curtain_left_rect") \
    X(CurtainRightRect, engine::RectTransform, "curtain_right_rect") \
    X(TittleTmpu, engine::RichText, "tittle_tmpu") \
    X(CloseBtn, engine::Button, "close_btn")
#define TRAYFALL_GRADUATE_RANK_VIEW_BINDINGS(X) \
    X(RankRect, engine::RectTransform, "rank_rect") \
    X(TopRect, engine::RectTransform, "top_rect") \
    X(TittleTmpu, engine::RichText, "top_rect/tittle/tittle_tmpu") \
    X(CloseBtn, engine::Button, "top_rect/tittle/close_btn") \
    X(TimeLeftTmpu, engine::RichText, "top_rect/time_left/time_left_tmpu")
#define TRAYFALL_GRADUATE_FINISH_VIEW_BINDINGS(X) \
    TRAYFALL_GRADUATE_RANK_VIEW_BINDINGS(X) \
    X(RankDescTmpu, engine::RichText, "top_rect/rank/rank_desc_tmpu") \
    X(RankTmpu, engine::RichText, "top_rect/rank/rank_tmpu") \
    X(AwardDescTmpu, engine::RichText, "top_rect/award/award_desc_tmpu") \
    X(AwardPosRect, engine::RectTransform, "top_rect/award/award_pos_rect") \
    X(NoAwardDescTmpu, engine::RichText, "top_rect/award/no_award_desc_tmpu") \
    X(BottomRect, engine::RectTransform, "bottom_rect") \
    X(ClaimBtn, engine::Button, "bottom_rect/claim_btn") \
    X(ClaimTmpu, engine::RichText, "bottom_rect/claim_btn/claim_tmpu") \
    X(ContinueBtn, engine::Button, "bottom_rect/continue_btn") \
    X(ContinueTmpu, engine::RichText, "bottom_rect/continue_btn/continue_tmpu")
#define TRAYFALL_GRADUATE_RANK_NODE_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(PortraitRect, engine::RectTransform, "portrait_rect") \
    X(RankImg, engine::Image, "rank_img") \
    X(RankNormalImg, engine::Image, "rank_normal_img") \
    X(RankTmpu, engine::RichText, "rank_normal_img/rank_tmpu") \
    X(NameTxt, engine::Text, "name_txt") \
    X(GoldNameTxt, engine::Text, "gold_name_txt") \
    X(GoldNameEffect, UIOutlineEffect, "gold_name_txt") \
    X(AwardPosRect, engine::RectTransform, "award_pos_rect") \
    X(RoundRectImg, engine::Image, "round_rect_img") \
    X(CrownIconImg, engine::Image, "round_rect_img/crown_icon_img") \
    X(RoundTmpu, engine::RichText, "round_rect_img/round_tmpu")
#define TRAYFALL_GRADUATE_RANK_AWARD_BINDINGS(X) \
    X(PropRect, engine::RectTransform, "prop_rect") \
    X(AwardImg, engine::Image, "prop_rect/award_img") \
    X(AwardCntTmpu, engine::RichText, "prop_rect/award_cnt_tmpu") \
    X(CoinRect, engine::RectTransform, "coin_rect") \
    X(CoinImg, engine::Image, "coin_rect/coin_img") \
    X(CoinTmpu, engine::RichText, "coin_rect/coin_tmpu") \
    X(PrizeRect, engine::RectTransform, "prize_rect") \
    X(PrizeImg, engine::Image, "prize_rect/prize_img") \
    X(PrizeTmpu, engine::RichText, "prize_rect/prize_tmpu")
// clang-format on

namespace game {

// ---- Rows ----

class GraduateRankAwardViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_GRADUATE_RANK_AWARD_BINDINGS)
public:
    void BindRoot() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

// One of three panels: the prize of the first place, coins, or another item with its count.
class GraduateRankAward : public GraduateRankAwardViewRefs {
public:
    void SetAward(const PropConfig& award, bool first);
    void SetMaskable(bool on);
};

class GraduateRankNodeViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_GRADUATE_RANK_NODE_BINDINGS)
public:
    void BindRoot() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

// The graduate ranking's row: the place (a medal for the first places), the portrait, the name
// (gold while the member's gold portrait runs), the rounds won and the place's award.
class GraduateRankNodeView : public engine::Cloneable<GraduateRankNodeView, GraduateRankNodeViewRefs>,
                             public GraduateRankNode {
public:
    static constexpr int OtherNameColor = 0x7D411D;
    static constexpr int SelfNameColor = 0x605817;
    static constexpr int RoundsColor = 0xA34F14;
    static constexpr float PortraitScale = 0.6f;

    // Backgrounds of other rows and of the own row, of the rounds panel likewise, and the medals.
    TeamRowSprites Sprites;

    void Init();
    engine::RectTransform* GetRect() override { return engine::RectTransform::Of(transform()); }
    void SetMaskable(bool on) override;
    void SetRow(int place, int portraitId, const std::string& userId, const std::string& name, bool gold, int rounds,
                const PropConfig& award, bool isSelf) override;

    PortraitNode* GetPortrait() const { return portrait_.Get(); }
    GraduateRankAward* GetAward() const { return award_.Get(); }
    const std::string& UserId() const { return userId_; }

private:
    engine::WeakRef<PortraitNode> portrait_;
    engine::WeakRef<GraduateRankAward> award_;
    std::string userId_;
};

// ---- Graduate ----

class GraduateViewRefs : public GraduateView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_GRADUATE_VIEW_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class GraduateWindowView : public GraduateViewRefs {
public:
    void OnInit() override;
    void OnRefreshTexts() override;
    void OnSetUISize() override;

    // The background and curtains cover the window: scaled by the larger of the two ratios.
    void ApplyCoverScale();

private:
    void OnEnterClick();
    static engine::Coroutine EnterTask();
};

// ---- The two rankings ----

// The rank list's set-up and its open and close, the same in both windows.
class GraduateRankList {
public:
    // Makes the list under `rankRect` over the graduate group, with rows from the row template.
    void SetUp(engine::RectTransform* rankRect);
    void Resize(engine::Vector2 size, float bottomInset);
    void Open();
    void Close();
    engine::Coroutine PlayEnterAnimation();
    CommonGroupRankWidget* Widget() const { return widget_.Get(); }

private:
    engine::WeakRef<CommonGroupRankWidget> widget_;
};

class GraduateRankViewRefs : public GraduateRankView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_GRADUATE_RANK_VIEW_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class GraduateRankWindowView : public GraduateRankViewRefs {
public:
    static constexpr double CountdownSeconds = 1.0;

    void OnInit() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    engine::Coroutine PlayOpenAnim() override;

    void Layout();
    CommonGroupRankWidget* RankList() const { return list_.Widget(); }

private:
    GraduateRankList list_;
    double lastCountdown_ = 0;
};

class GraduateFinishViewRefs : public GraduateFinishView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_GRADUATE_FINISH_VIEW_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class GraduateFinishWindowView : public GraduateFinishViewRefs {
public:
    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    engine::Coroutine PlayOpenAnim() override;

    void Layout();
    CommonGroupRankWidget* RankList() const { return list_.Widget(); }
    // The place read at this open (-1 before it is known).
    int Place() const { return place_; }
    // The group query's answer: the window settles only after one arrived.
    void OnGroupDataResponse(bool success) override;
    bool OnBackKey() override;
    // How long the window waits for the query's answer before it counts as failed.
    static constexpr double AnswerWaitSeconds = 15;

private:
    enum class Answer { Waiting, Arrived, Failed };
    // After a failed query: closes the window, the cycle left unsettled.
    void CloseUnsettled();
    // Asks the backend for the group's rows first, then shows the place and its award.
    engine::Coroutine ResultTask();
    void ShowResult();
    void Finish();
    void StopResultTask();

    GraduateRankList list_;
    engine::WeakRef<GraduateRankAward> award_;
    std::shared_ptr<class CoroutineRunner> resultRunner_;
    int place_ = -1;
    Answer answer_ = Answer::Waiting;
};

// Registers the windows' views and the row's components under the names their templates give.
void RegisterGraduateViews();

}  // namespace game
