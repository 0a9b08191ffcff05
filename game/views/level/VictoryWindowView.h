// VictoryWindowView: the victory window (template UI_VICTORY) that closes a won level. It shows
// the stars won and the time that was left, offers a coin award on a swinging multiplier plate that a rewarded video
// unlocks (the award is the zone under the pointer when the video ends), may carry a remove-ads
// offer card on a paging strip, asks for its interstitial after the open animation or on the
// leaving buttons (misc_config's play_interstitial_on_click), and leads on: in Normal mode below
// misc_config's victory_quit_lv straight into the next level, otherwise home (or to the lava
// event window when the win moved a lava run on).
#pragma once

#include <array>
#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIWidget.h"
#include "game/ui/widgets/HorizonScrollWidget.h"
#include "game/ui/widgets/IOfferScrollNode.h"
#include "game/ui/windows/LevelPlayViews.h"

namespace game {

class VictoryWindowView : public VictoryView {
public:
    static constexpr AdRewardReason VideoReason = AdRewardReason::victory_award;
    static constexpr int ZoneCount = 5;
    // Zone i lies in [edges[i+1], edges[i]) degrees; the middle zone pays most.
    static constexpr std::array<float, ZoneCount + 1> MultiplierZoneEdges = {180, 49, 14.5f, -14.5f, -49, -180};
    static constexpr float SwingAngle = 80.0f;
    static constexpr float SwingSeconds = 1.5f;
    static constexpr float TimeGap = 10.0f;  // between the clock icon and the time text
    static constexpr int StarCount = 3;
    // A star not won shows dim in this colour.
    static constexpr engine::Color StarNotWon{0.35f, 0.32f, 0.3f, 0.45f};

    // Makes the remove-ads card under `parent` (its placement set to the bottom banner); none
    // when there is no card to offer. The shop installs the maker; without one no card shows.
    using OfferCardMaker = std::function<IOfferScrollNode*(engine::RectTransform* parent)>;
    static void SetRemoveAdsCardMaker(OfferCardMaker maker);

    // The zone of the angle; 0 when no zone holds it.
    static int GetMultiplierIndex(float angle);
    // The coins of the zone; 0 outside the zones.
    static int ZoneAward(int zone);

    void SetPointerAngle(float angle);
    void StartPointerSwing();
    void StopPointer();
    void PausePointer(bool pause);
    bool IsPointerSwinging() const;
    int CurrentZone() const { return currentZone_; }
    bool InterstitialOnClick() const { return interstitialOnClick_; }
    HorizonScrollWidget* OfferStrip() const { return offerStrip_.Get(); }

    void PlaySuccessInterstitial();
    // The next level in place when the rules allow it and it can start, else ReturnToMain.
    void Continue();
    void ReturnToMain();

    void OnVideoAdOver(AdRewardReason reason) override;
    void OnVideoAdCancel(AdRewardReason reason) override;
    void OnPaySuccess(PayProduct product) override;
    void OnHorizonScrollEmpty(engine::Component* scroller) override;

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    void OnContinueClick();
    void OnPlateContinueClick();
    void OnCloseClick();
    void OnAwardVideoClick();

private:
    static engine::Coroutine AwardRoutine(engine::WeakRef<VictoryWindowView> self, int coins);
    static engine::Coroutine ReturnToMainRoutine(bool lavaAdvanced);
    static OfferCardMaker& RemoveAdsCardMaker();
    void Bind(engine::GameObject* node, void (VictoryWindowView::*handler)());
    void LayoutPanel();
    void LayoutTimeLeft();
    // The level's stars: the first `won` lit, the rest dim.
    void ShowStars(int won);
    void RefreshAwardCoins();
    void HighlightMultiplier(int zone);
    bool ShowOfferCard();
    void LeaveWithInterstitial();

    int currentZone_ = -1;
    bool interstitialOnClick_ = false;
    engine::SequencePtr pointerSequence_;
    engine::WeakRef<HorizonScrollWidget> offerStrip_;
    std::array<engine::WeakRef<engine::GameObject>, ZoneCount> fans_;
    std::array<engine::WeakRef<engine::GameObject>, ZoneCount> lights_;
    std::array<engine::WeakRef<engine::Image>, StarCount> stars_;

    engine::WeakRef<engine::Transform> root_;
    UIWidget<engine::RectTransform> mainRect_{"main_rect"};
    UIWidget<engine::RectTransform> topRect_{"main_rect/top_rect"};
    UIWidget<engine::RichText> tittleTmpu_{"main_rect/top_rect/tittle_tmpu"};
    UIWidget<engine::GameObject> closeBtn_{"main_rect/top_rect/close_btn"};
    UIWidget<engine::RectTransform> starRect_{"main_rect/star_rect"};
    UIWidget<engine::RectTransform> clockRect_{"main_rect/star_rect/stars_bg/time_left_rect/clock_rect"};
    UIWidget<engine::RichText> timeLeftTmpu_{"main_rect/star_rect/stars_bg/time_left_rect/time_left_tmpu"};
    UIWidget<engine::GameObject> winStreakStageGo_{"main_rect/win_streak_stage_go"};
    UIWidget<engine::RectTransform> festvalRect_{"main_rect/festval_rect"};
    UIWidget<engine::RectTransform> awardsAndTimeRect_{"main_rect/awards_and_time_rect"};
    UIWidget<engine::GameObject> continueBtn_{"main_rect/awards_and_time_rect/continue_btn"};
    UIWidget<engine::RichText> continueTmpu_{"main_rect/awards_and_time_rect/continue_btn/continue_tmpu"};
    UIWidget<engine::RectTransform> plateRect_{"main_rect/plate_rect"};
    UIWidget<engine::RectTransform> spinRect_{"main_rect/plate_rect/plate/spin_rect"};
    UIWidget<engine::GameObject> plateContinueBtn_{"main_rect/plate_rect/plate_continue_btn"};
    UIWidget<engine::RichText> plateContinueTmpu_{"main_rect/plate_rect/plate_continue_btn/plate_continue_tmpu"};
    UIWidget<engine::GameObject> adBtn_{"main_rect/plate_rect/ad_btn"};
    UIWidget<engine::RichText> awardCoinTmpu_{"main_rect/plate_rect/ad_btn/award_coin_tmpu"};
};

}  // namespace game
