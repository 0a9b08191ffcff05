// The cup race's ranking windows, both showing the race's group in a recycling rank list of cup
// rows:
//   CupRankWindowView    CupRank (UI_CUP_RANK): the live ranking of a running race with its time
//                        left and multiplier row; joins the group when the player is not in it
//                        and fetches fresh rows at every opening
//   CupFinishWindowView  CupFinish (UI_CUP_FINISH): after the race, checks the clock, fetches the
//                        final rows, shows the player's place and its award, and settles the race
//                        when the player claims or continues
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/events/windows/CommonGroupRankWidget.h"
#include "game/events/windows/CupRankNodes.h"
#include "game/team/RankWindowLayout.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/EventWindowViews.h"
#include "game/views/level/CommonCupRaceMultiperWidget.h"

// clang-format off
#define TRAYFALL_CUP_RANK_VIEW_BINDINGS(X) \
    X(TopRect, engine::RectTransform, "top_rect") \
    X(TittleTmpu, engine::RichText, "top_rect/tittle_tmpu") \
    X(CloseBtn, engine::Button, "top_rect/close_btn") \
    X(InfoBtn, engine::Button, "top_rect/info_btn") \
    X(TimeLeftTmpu, engine::RichText, "top_rect/time_left/time_left_tmpu") \
    X(CupMultiperPosRect, engine::RectTransform, "top_rect/cup_multiper_pos_rect") \
    X(CupMultiperDescTmpu, engine::RichText, "top_rect/cup_multiper_desc_tmpu") \
    X(RankRect, engine::RectTransform, "rank_rect") \
    X(SyncRect, engine::RectTransform, "sync_rect") \
    X(SyncRotateRect, engine::RectTransform, "sync_rect/sync_rotate_rect")
#define TRAYFALL_CUP_FINISH_VIEW_BINDINGS(X) \
    X(RankRect, engine::RectTransform, "rank_rect") \
    X(TopRect, engine::RectTransform, "top_rect") \
    X(TittleTmpu, engine::RichText, "top_rect/tittle_tmpu") \
    X(CloseBtn, engine::Button, "top_rect/close_btn") \
    TRAYFALL_EVENT_RESULT_BINDINGS(X)
// clang-format on

namespace game {

class CoroutineRunner;

class CupRankViewRefs : public CupRankView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_CUP_RANK_VIEW_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class CupRankWindowView : public CupRankViewRefs {
public:
    // Every opening queries the group.
    static constexpr double QueryInterval = 0;

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnSetUISize() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;

    // The top block below the top inset, the list filling the rest.
    void Relayout();
    CommonGroupRankWidget* GetList() const { return list_.Get(); }
    CommonCupRaceMultiperWidget* GetMultipliers() const { return multipliers_.Get(); }
    bool IsLiveRunning() const { return liveRunner_ != nullptr; }

private:
    void OnInfoClick();
    void RefreshTimeText();
    void StartLiveTask();
    void StopLiveTask();
    engine::Coroutine LiveTask();

    engine::WeakRef<CommonGroupRankWidget> list_;
    engine::WeakRef<CommonCupRaceMultiperWidget> multipliers_;
    engine::WeakRef<engine::RectTransform> root_;
    std::shared_ptr<CoroutineRunner> liveRunner_;
    double nextQueryTime_ = 0;
    double lastTimeRefresh_ = 0;
    float topInitHeight_ = 0;
};

class CupFinishViewRefs : public CupFinishView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_CUP_FINISH_VIEW_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class CupFinishWindowView : public CupFinishViewRefs {
public:
    enum class DataState : int { Waiting = 0, Arrived = 1, Failed = 2 };

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnSetUISize() override;
    void OnOpen() override;
    void OnClose() override;
    void OnGroupDataResponse(bool success) override;
    bool OnBackKey() override;

    void Relayout();
    // The own place, its text and its award or the no-award text.
    void ShowOwnResult();
    // Settles the race with the shown place and closes the window.
    void Claim();
    // The close button and the back key: only after a failed load, and without settling.
    bool CanLeaveUnsettled() const { return state_ == DataState::Failed; }
    void CloseUnsettled();

    CommonGroupRankWidget* GetList() const { return list_.Get(); }
    CupGiftIcon* GetGiftIcon() const { return gift_.Get(); }
    int ShownPlace() const { return place_; }
    DataState State() const { return state_; }
    // The result's load (clock check, query, enter animation) is running.
    bool IsLoading() const { return loading_; }

private:
    void OnGiftClick();
    static engine::Coroutine LoadResultTask(engine::WeakRef<CupFinishWindowView> self);

    engine::WeakRef<CommonGroupRankWidget> list_;
    engine::WeakRef<CupGiftIcon> gift_;
    engine::WeakRef<engine::RectTransform> root_;
    std::vector<PropConfig> awards_;
    int place_ = -1;
    DataState state_ = DataState::Waiting;
    bool loading_ = false;
};

// The group list of both windows under the host rect (their rank_rect), sized to it: cup rows of
// the race's group, row items from their pool, cells made under the list with the canvas.
CommonGroupRankWidget* MakeCupRankList(engine::RectTransform* host, engine::Canvas* canvas, float bottomInset);

// Both windows and the parts their templates name.
void RegisterCupRankViews();

}  // namespace game
