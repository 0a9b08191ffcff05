// The two small popups of racing:
//   RacingStartWindowView   RacingStart (UI_RACING_START): greets the player at the first race of a
//                           racing event, grants fifteen minutes of infinite lives at every opening
//                           and leads on to the standings RacingRank once the player is in a group
//   RacingAwardsWindowView  RacingAwards (UI_RACING_AWARDS): the coins won by finishing a race
//                           first; a tap on the background closes it
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/EventWindowViews.h"

// clang-format off
#define TRAYFALL_RACING_START_VIEW_BINDINGS(X) \
    X(LightRect, engine::RawImage, "light_rect") \
    X(TittleRect, engine::RectTransform, "tittle_rect") \
    X(TittleTmpu, engine::RichText, "tittle_rect/tittle_tmpu") \
    X(StartTmpu, engine::RichText, "tittle_rect/start_tmpu") \
    X(HeartRect, engine::RectTransform, "heart_rect") \
    X(LifeCountTmpu, engine::RichText, "heart_rect/life_count_tmpu") \
    X(ContinueGo, engine::GameObject, "continue_go") \
    X(ContinueTmpu, engine::RichText, "continue_go/continue_tmpu") \
    X(SyncRect, engine::RectTransform, "continue_go/sync_rect")
#define TRAYFALL_RACING_AWARDS_VIEW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(CoinTmpu, engine::RichText, "main_rect/awards/coin_tmpu") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle_tmpu") \
    X(DescTmpu, engine::RichText, "main_rect/desc_tmpu") \
    X(CloseTmpu, engine::RichText, "main_rect/close_tmpu")
// clang-format on

namespace game {

class RacingStartViewRefs : public RacingStartView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_RACING_START_VIEW_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class RacingStartWindowView : public RacingStartViewRefs {
public:
    // The start gift: 900 s of infinite lives.
    static PropConfig StartGift() { return {PropType::InfinityLife, 900}; }
    // How long input stays blocked between the popup and the standings.
    static constexpr int PauseMs = 400;

    void OnInit() override;
    void OnRefreshTexts() override;
    void OnOpen() override;

private:
    // Runs past the window's close: it neither touches the view nor is stopped with it.
    static engine::Coroutine ContinueTask();
};

class RacingAwardsViewRefs : public RacingAwardsView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_RACING_AWARDS_VIEW_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class RacingAwardsWindowView : public RacingAwardsViewRefs {
public:
    void OnInit() override;
    void OnRefreshTexts() override;
    void SetCoinCount(int coins) override;
};

}  // namespace game
