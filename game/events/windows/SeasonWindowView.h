// SeasonWindowView: the season pass's window (Season, view name "SeasonView"). A fixed header
// (close and info buttons, title, time left, the activate button or the bought mark, the bar of
// the stage in progress with its badge) over a scrolling track of one node per stage, a strip
// behind each, a border round the stage in progress and the season bank below the last stage. It
// opens on the progress it showed last time and animates to the stored progress, saving the shown
// values step by step, so an animation cut short resumes at the next open. Awards are claimed by a
// tap on their tile or claim button.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "game/events/windows/SeasonNodes.h"
#include "game/ui/UIBindings.h"
#include "game/ui/widgets/ShowCoinNode.h"
#include "game/ui/windows/ShopWindowViews.h"

// clang-format off
#define TRAYFALL_SEASON_BINDINGS(X) \
    X(HeaderRect, engine::RectTransform, "header_rect") \
    X(CloseBtn, engine::RectTransform, "header_rect/close_btn") \
    X(InfoBtn, engine::RectTransform, "header_rect/info_btn") \
    X(TittleTmpu, engine::RichText, "header_rect/tittle_tmpu") \
    X(TimeTmpu, engine::RichText, "header_rect/time_rect/time_tmpu") \
    X(ActivateBtn, engine::RectTransform, "header_rect/activate_btn") \
    X(ActivateTmpu, engine::RichText, "header_rect/activate_btn/activate_tmpu") \
    X(BoughtImg, engine::RectTransform, "header_rect/bought_img") \
    X(ProgressRect, engine::RectTransform, "header_rect/progress_rect") \
    X(ProgressFillImg, engine::Image, "header_rect/progress_rect/fill_img") \
    X(ProgressTmpu, engine::RichText, "header_rect/progress_rect/progress_tmpu") \
    X(StageBadgeRect, engine::RectTransform, "header_rect/progress_rect/stage_badge_rect") \
    X(StageBadgeTmpu, engine::RichText, "header_rect/progress_rect/stage_badge_rect/stage_badge_tmpu") \
    X(ExtraBadgeRect, engine::RectTransform, "header_rect/progress_rect/extra_badge_rect") \
    X(ExtraBadgeTmpu, engine::RichText, "header_rect/progress_rect/extra_badge_rect/extra_badge_tmpu") \
    X(ListRect, engine::RectTransform, "list_rect") \
    X(BgLeftRect, engine::RectTransform, "list_rect/bg_left_rect") \
    X(BgRightRect, engine::RectTransform, "list_rect/bg_right_rect") \
    X(ListSr, engine::ScrollRect, "list_rect/list_sr") \
    X(ContentRect, engine::RectTransform, "list_rect/list_sr/viewport/content_rect") \
    X(FlagRect, engine::RectTransform, "list_rect/list_sr/viewport/content_rect/flag_rect") \
    X(FreeFlagTmpu, engine::RichText, "list_rect/list_sr/viewport/content_rect/flag_rect/free_flag_tmpu") \
    X(PayFlagBtn, engine::RectTransform, "list_rect/list_sr/viewport/content_rect/flag_rect/pay_flag_btn") \
    X(PayFlagTmpu, engine::RichText, "list_rect/list_sr/viewport/content_rect/flag_rect/pay_flag_btn/pay_flag_tmpu") \
    X(BgLayerRect, engine::RectTransform, "list_rect/list_sr/viewport/content_rect/bg_layer_rect") \
    X(NodeLayerRect, engine::RectTransform, "list_rect/list_sr/viewport/content_rect/node_layer_rect") \
    X(BorderLayerRect, engine::RectTransform, "list_rect/list_sr/viewport/content_rect/border_layer_rect") \
    X(BankRect, engine::RectTransform, "list_rect/list_sr/viewport/content_rect/bank_rect") \
    X(BankBtn, engine::RectTransform, "list_rect/list_sr/viewport/content_rect/bank_rect/bank_btn") \
    X(BankTittleTmpu, engine::RichText, "list_rect/list_sr/viewport/content_rect/bank_rect/bank_tittle_tmpu") \
    X(BankLockDescTmpu, engine::RichText, "list_rect/list_sr/viewport/content_rect/bank_rect/lock_desc_tmpu") \
    X(BankUnlockDescTmpu, engine::RichText, "list_rect/list_sr/viewport/content_rect/bank_rect/unlock_desc_tmpu") \
    X(SafeBoxRect, engine::RectTransform, "list_rect/list_sr/viewport/content_rect/bank_rect/safe_box_img") \
    X(BankProgressRect, engine::RectTransform, "list_rect/list_sr/viewport/content_rect/bank_rect/bank_progress_rect") \
    X(BankFillImg, engine::Image, "list_rect/list_sr/viewport/content_rect/bank_rect/bank_progress_rect/fill_img") \
    X(BankTmpu, engine::RichText, "list_rect/list_sr/viewport/content_rect/bank_rect/bank_progress_rect/bank_tmpu") \
    X(BankLockRect, engine::RectTransform, "list_rect/list_sr/viewport/content_rect/bank_rect/lock_rect") \
    X(BankDropRect, engine::RectTransform, "list_rect/list_sr/viewport/content_rect/bank_rect/drop_rect") \
    X(BankBubbleRect, engine::RectTransform, "list_rect/list_sr/viewport/content_rect/bank_rect/bubble_rect") \
    X(FlyLayerRect, engine::RectTransform, "fly_layer_rect")
// clang-format on

namespace game {

class SeasonViewRefs : public SeasonView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_SEASON_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class SeasonWindowView : public SeasonViewRefs {
public:
    static constexpr float FillSeconds = 0.4f;  // a whole bar's fill
    static constexpr float FadeSeconds = 0.45f;
    static constexpr float ScrollSpeed = 300;  // units a second
    static constexpr float CoinFlightSeconds = 1.0f;
    static constexpr float CoinBounceSeconds = 0.3f;
    static constexpr int Coins = 10;

    void OnInit() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnClose() override;
    void OnSetUISize() override;
    void OnRefreshTexts() override;
    void OnUpdate() override;
    engine::Coroutine PlayOpenAnim() override { co_return; }
    engine::Coroutine PlayCloseAnim() override { co_return; }

    void OnBuySeasonPass() override;
    void OnAwardClick(SeasonNode& node, SeasonAwardTile& tile, int stage, bool free);
    void OnBankClick();
    void OnActivateClick();

    // The content offset that brings the stage's node to the middle of the list (the bank without
    // a node), within the scroll range.
    float GetScrollOffset(int stage);
    bool IsAnimating() const { return animating_; }
    SeasonNode* Node(int stage) const;
    SeasonBgNode* Strip(int stage) const;
    SeasonBorderNode* Border() const { return border_.Get(); }
    CommonShakeLockWidget* BankLock() const { return bankLock_.Get(); }
    int FlyingCoins() const { return flyingCoins_; }

private:
    void Layout();
    void ShowState(int stage, int collect, int bank);
    void ShowStageProgress(int stage, int collect, int bank);
    void SetHeaderBar(float value, int max);
    void RefreshPassState();
    void RefreshNodes(int stage);
    void PlaceBorder(int stage);
    void ShowBank(int bankTickets);
    void ShowStageBubble(SeasonNode& node);
    void SetContentOffset(float offset);
    int StageCount() const;
    int NeedOf(int stage) const;

    engine::Coroutine PlayProgressAnim(int s0, int c0, int e0, int s1, int c1, int e1);
    // Fills the header bar from `from` to `to` of `max` in (to - from) / max x 0.4 s.
    engine::Coroutine FillBar(float from, float to, int max);
    engine::Coroutine SquashBadge();
    engine::Coroutine UnlockNodes(int s0, int s1);
    engine::Coroutine FlyCoins(int newTens, bool bankWasFull, int bankTickets);
    engine::Coroutine FlyCoin(ShowCoinNode* coin, engine::Vector2 from, engine::Vector2 to, bool bounce, int bankTickets,
                              int stepTickets);

    SeasonAwardTile* TakeTile();
    void GiveBack(SeasonAwardTile* tile);
    ShowCoinNode* TakeCoin();
    void GiveBack(ShowCoinNode* coin);
    engine::Vector2 InFlyLayer(engine::RectTransform* rect);

    std::vector<engine::WeakRef<SeasonBgNode>> strips_;
    std::vector<engine::WeakRef<SeasonNode>> nodes_;
    engine::WeakRef<SeasonBorderNode> border_;
    engine::WeakRef<CommonShakeLockWidget> bankLock_;
    engine::Vector2 nodeSize_;
    float width_ = 0;
    float height_ = 0;
    std::deque<SeasonAwardTile*> tilePool_;
    std::deque<ShowCoinNode*> coinPool_;
    double lastTimeUpdate_ = -1;
    bool animating_ = false;
    int shownBank_ = 0;  // the bank count the coins raise, as shown
    int flyingCoins_ = 0;
    int animRun_ = 0;
};

}  // namespace game
