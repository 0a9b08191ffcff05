// The lava run's popups around its map:
//   LavaWindowView          Lava (UI_LAVA): the offer with the prize, the rules in one line and the
//                           time (the cooldown after a lost run, else the time to the next 08:00
//                           UTC); start checks the device clock with the backend, joins the run and
//                           leads on to LavaStart. While the cooldown runs the start button is
//                           replaced by a disabled twin that reacts to nothing.
//   LavaStartWindowView     LavaStart (UI_LAVA_START): the slots fill with portraits (the last one
//                           the player's) while the count runs to 100; a tap opens the map.
//   LavaIntroWindowView     LavaIntro (UI_LAVA_INTRO): the rules in three steps and a closing line.
//   LavaCompleteWindowView  LavaComplete (UI_LAVA_COMPLETE): the won run, with the player as winner,
//                           the others who share the pot in one or two centred rows and the
//                           player's share counting up. It shows the coins; the level end has
//                           already granted them.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/events/windows/LavaPlayer.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/EventWindowViews.h"

// clang-format off
#define TRAYFALL_LAVA_VIEW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TimeLeftTmpu, engine::RichText, "main_rect/lava_bg/time_left/time_left_tmpu") \
    X(AwardDescTmpu, engine::RichText, "main_rect/lava_bg/award_desc_tmpu") \
    X(AwardCountTmpu, engine::RichText, "main_rect/lava_bg/award_count_tmpu") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(CloseBtn, engine::Button, "main_rect/close_btn") \
    X(InfoTmpu, engine::RichText, "main_rect/info_tmpu") \
    X(InfoDisableTmpu, engine::RichText, "main_rect/info_disable_tmpu") \
    X(BtnPosGo, engine::GameObject, "main_rect/btn_pos_go") \
    X(StartBtn, engine::Button, "main_rect/btn_pos_go/start_btn") \
    X(StartTmpu, engine::RichText, "main_rect/btn_pos_go/start_btn/start_tmpu") \
    X(StartDisableBtn, engine::Button, "main_rect/btn_pos_go/start_disable_btn") \
    X(StartDisableTmpu, engine::RichText, "main_rect/btn_pos_go/start_disable_btn/start_disable_tmpu") \
    X(AsyncGo, engine::GameObject, "main_rect/async_go") \
    X(AsyncRect, engine::RectTransform, "main_rect/async_go/async_rect")
#define TRAYFALL_LAVA_START_VIEW_BINDINGS(X) \
    X(CloseGo, engine::GameObject, "close_go") \
    X(AwardRect, engine::RectTransform, "award_rect") \
    X(AwardDescTmpu, engine::RichText, "award_rect/award_desc_tmpu") \
    X(AwardCountTmpu, engine::RichText, "award_rect/award_count_tmpu") \
    X(TittleRect, engine::RectTransform, "tittle_rect") \
    X(TittleTmpu, engine::RichText, "tittle_rect/tittle_tmpu") \
    X(PlayersRect, engine::RectTransform, "players_rect") \
    X(PlayerCountRect, engine::RectTransform, "player_count_rect") \
    X(PlayerCountDescTmpu, engine::RichText, "player_count_rect/player_count_desc_tmpu") \
    X(PlayerCountNumRect, engine::RectTransform, "player_count_rect/player_count_num_rect") \
    X(PlayerCountCountMaxTmpu, engine::RichText, "player_count_rect/player_count_num_rect/player_count_count_max_tmpu") \
    X(PlayerCountTmpu, engine::RichText, "player_count_rect/player_count_num_rect/player_count_tmpu") \
    X(ContinueRect, engine::RectTransform, "continue_rect") \
    X(ContinueTmpu, engine::RichText, "continue_rect/continue_tmpu")
#define TRAYFALL_LAVA_INTRO_VIEW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(TittleTmpu, engine::RichText, "tittle_tmpu") \
    X(Intro1Rect, engine::RectTransform, "intro1_rect") \
    X(Intro1Tmpu, engine::RichText, "intro1_tmpu") \
    X(Arrow1Rect, engine::RectTransform, "arrow1_rect") \
    X(Intro2Rect, engine::RectTransform, "intro2_rect") \
    X(Intro2Tmpu, engine::RichText, "intro2_tmpu") \
    X(Arrow2Rect, engine::RectTransform, "arrow2_rect") \
    X(Intro3Rect, engine::RectTransform, "intro3_rect") \
    X(AwardDescTmpu, engine::RichText, "intro3_rect/award_desc_tmpu") \
    X(AwardCountTmpu, engine::RichText, "intro3_rect/award_count_tmpu") \
    X(Intro3Tmpu, engine::RichText, "intro3_tmpu") \
    X(Intro4Tmpu, engine::RichText, "intro4_tmpu") \
    X(CloseTmpu, engine::RichText, "close_tmpu")
#define TRAYFALL_LAVA_COMPLETE_VIEW_BINDINGS(X) \
    X(CloseGo, engine::GameObject, "close_go") \
    X(TittleRect, engine::RectTransform, "tittle_rect") \
    X(TittleTmpu, engine::RichText, "tittle_rect/tittle_tmpu") \
    X(WinDescTmpu, engine::RichText, "win_desc_tmpu") \
    X(WinCoinRect, engine::RectTransform, "win_coin_rect") \
    X(WinCoinTmpu, engine::RichText, "win_coin_rect/win_coin_tmpu") \
    X(WinnerPosRect, engine::RectTransform, "winner_pos_rect") \
    X(AwardRect, engine::RectTransform, "award_rect") \
    X(AwardDescTmpu, engine::RichText, "award_rect/award_desc_tmpu") \
    X(AwardCountTmpu, engine::RichText, "award_rect/award_count_tmpu") \
    X(ShareDescTmpu, engine::RichText, "share_desc_tmpu") \
    X(SharePosRect, engine::RectTransform, "share_pos_rect") \
    X(ContinueRect, engine::RectTransform, "continue_rect") \
    X(ContinueTmpu, engine::RichText, "continue_rect/continue_tmpu")
// clang-format on

namespace game {

class CoroutineRunner;

class LavaViewRefs : public LavaView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_LAVA_VIEW_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class LavaWindowView : public LavaViewRefs {
public:
    static constexpr int AwardCoins = 10000;
    static constexpr int Stages = 7;

    void OnInit() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnClose() override;
    void OnRefreshTexts() override;
    void OnUpdate() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    void SetWaiting(bool waiting);
    bool IsJoinRunning() const { return joinRunner_ != nullptr; }

private:
    void OnStartClick();
    void Refresh();
    static engine::Coroutine RunJoin(engine::WeakRef<LavaWindowView> self);
    void StopJoin();

    std::shared_ptr<CoroutineRunner> joinRunner_;
    double lastRefresh_ = -1e9;
};

class LavaStartViewRefs : public LavaStartView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_LAVA_START_VIEW_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class LavaStartWindowView : public LavaStartViewRefs {
public:
    static constexpr int Competitors = 100;
    static constexpr float SlotDropSeconds = 0.33f;
    static constexpr float DropsStart = 0.81f;

    void OnInit() override;
    void OnOpen() override;
    void OnClose() override;
    void OnRefreshTexts() override;
    engine::Coroutine PlayOpenAnim() override;

    void SetPlayerCount(int count);
    // From the last slot to the second.
    const std::vector<engine::WeakRef<LavaPlayer>>& Portraits() const { return portraits_; }

private:
    void OnContinueClick();
    static void PlaySlotDrop(const engine::SequencePtr& seq, float at, float d, engine::RectTransform* rect);

    std::vector<engine::WeakRef<LavaPlayer>> portraits_;
};

class LavaIntroViewRefs : public LavaIntroView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_LAVA_INTRO_VIEW_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class LavaIntroWindowView : public LavaIntroViewRefs {
public:
    static constexpr int StartPlayers = 100;
    static constexpr int AwardCoins = 10000;
    static constexpr int Stages = 7;

    void OnInit() override;
    void OnRefreshTexts() override;
    engine::Coroutine PlayOpenAnim() override;
};

class LavaCompleteViewRefs : public LavaCompleteView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_LAVA_COMPLETE_VIEW_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class LavaCompleteWindowView : public LavaCompleteViewRefs {
public:
    static constexpr int AwardCoins = 10000;
    static constexpr int FinalStage = 7;
    static constexpr float CellGap = 10;
    static constexpr int OneRowMax = 8;
    static constexpr float SharerScale = 0.6f;

    void OnInit() override;
    void OnOpen() override;
    void OnRefreshTexts() override;
    engine::Coroutine PlayOpenAnim() override;

    LavaPlayer* CreatePortrait(engine::RectTransform* parent);
    // Shows `count` sharers (the shown competitors 1 to count) in one row up to 8, else two.
    void LayoutSharers(int count);
    LavaPlayer* Winner() const { return winner_.Get(); }
    const std::vector<engine::WeakRef<LavaPlayer>>& Sharers() const { return sharers_; }

private:
    // The others who share the pot: the last stage's survivors but the player, never below 0.
    static int OtherSurvivors();

    engine::WeakRef<LavaPlayer> winner_;
    std::vector<engine::WeakRef<LavaPlayer>> sharers_;
    engine::Vector2 cell_;
};

}  // namespace game
