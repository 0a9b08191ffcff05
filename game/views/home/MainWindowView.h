// MainWindowView: the home screen's main window (template UI_MAIN). Five pages stand side by side
// (0 shop, 1 rank, 2 home, 3 team, 4 settings); the player moves between them by tapping a tab of
// the bottom bar or by swiping. The window owns the pager (a continuous page position: 2.0 is the
// home page centred, 2.5 halfway to the team page), the tab bar and its 0.5 s switch, the layout
// around the banner ad and the safe area, the hints on the shop and team tabs, one toast widget
// per page and a coin-burst widget for each page with a top bar, and the infinite-lives sync when
// it opens. Each page template names its page class; the window drives the pages through
// IMainPage.
//
// The freeze picture (a still of the window shown while a full-screen window covers it) and the
// slides of the home page's widgets live in MainWindowSlides.cpp.
//
// Every switch and every slide holds one input block on the UI root from its start until it
// completes, also when it is completed at once.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "game/core/ZEventListener.h"
#include "game/ui/widgets/CommonPop.h"
#include "game/ui/widgets/CommonShowCoin.h"
#include "game/views/home/MainViewRefs.h"

namespace game {

class MainWindowView : public MainViewRefs {
public:
    static constexpr float SwitchSeconds = 0.5f;
    static constexpr float OpenWaitSeconds = 0.3f;
    static constexpr float FastSwipeSpeed = 1000;  // screen pixels a second
    static constexpr float DragThresholdShare = 0.05f;  // of the screen width
    static constexpr float SelectedTabFactor = 1.5f;
    static constexpr float TabHeight = 118;
    static constexpr float SelectHeight = 470;
    static constexpr float SelectedInnerY = 36;
    static constexpr float NormalInnerY = -7;
    static constexpr float SelectedIconStartScale = 0.8f;
    static constexpr float VisibleReach = 0.99f;  // pages nearer than this many page widths draw
    static constexpr float WidgetY = -200;        // of the toast and coin widgets
    static constexpr int CoinSortOffset = 100;
    static constexpr double HintRefreshSeconds = 1;
    static constexpr double LifeRequestGapSeconds = 4 * 3600;
    static constexpr int MaxGiveLifeMails = 9;
    static constexpr float InfinityLifeSyncGap = 0.1f;
    static constexpr const char* FreezeTextureName = "ui_main_freeze";
    // The slides: the bump against the direction of travel, and the extra way out of the top bar.
    static constexpr float SlideBump = 33;
    static constexpr float SlideMargin = 50;

    IMainPage* GetPage(int index) override;
    bool IsSwitching() const override { return switching_; }
    float PagerPosition() const { return pagerPosition_; }
    int CurrentTab() const { return currentTab_; }
    float NormalTabWidth() const { return normalTabWidth_; }
    float SelectedTabWidth() const { return selectedTabWidth_; }
    float DragThreshold() const { return dragThreshold_; }
    engine::Vector2 PageSize() const { return pageSize_; }
    CommonPop* GetPopWidget(int index) const;
    CommonShowCoin* GetCoinWidget(int index) const;

    // Selects a tab: a 0.5 s switch, or at once with `immediate`.
    void SwitchTab(int index, bool immediate) override;
    // Ends a running switch at once (its end values and its completion); nothing when none runs.
    void FinishSwitch();
    void SetPagerPosition(float position);

    // The three swipe actions (positions in screen pixels), on the drag area and handed to pages.
    void OnSwipeBegin(engine::PointerEventData& e);
    void OnSwipe(engine::PointerEventData& e);
    void OnSwipeEnd(engine::PointerEventData& e);
    // The node's pointer listener with the three swipe actions attached.
    ZEventListener* AttachSwipe(engine::GameObject* node);

    void ApplyBannerOffset();
    void SyncInfinityLife();
    // Tells the team feed, waits for its query to end (whatever it answered), shows the team tab.
    engine::Coroutine JoinTeamRoutine();

    // The freeze picture and the home widgets' slides (MainWindowSlides.cpp).
    void LayoutCapture();
    void MeasureHomeWidgets();
    // The rect's position as a local point of the UI root; (0, 0) without a canvas or a root.
    engine::Vector2 ToRootLocal(const engine::RectTransform* rect) const;
    const std::shared_ptr<engine::RenderTexture>& FreezeTexture() const { return freezeTexture_; }
    engine::Canvas* CaptureCanvas() const { return captureCanvas_.Get(); }
    engine::Canvas* MainCanvas() const { return mainCanvas_.Get(); }
    engine::Canvas* DragCanvas() const { return dragCanvas_.Get(); }
    float UpDistance() const { return upDistance_; }
    float DownDistance() const { return downDistance_; }
    float LeftDistance() const { return leftDistance_; }
    float RightDistance() const { return rightDistance_; }

    // The banner ad's height in UI-root units; 0 while no banner can show.
    static float BannerHeight();

    // MainView: what the window's controller hands on from the event bus.
    void OnPaySuccess() override;
    void RefreshPages() override;
    void OnJoinTeamSuccess() override;
    void RefreshShopHint() override;
    void RefreshTeamHint() override;
    void ShowPop(const PopParam& pop) override;
    void FlyShopCoin(engine::Vector3 start, int coins, bool block) override;
    void SetShown(bool show, bool withTexture) override;
    void ReleaseFreezeTexture() override;
    void ShowHomeWidgets(bool immediate) override;
    void HideHomeWidgets(bool immediate) override;

    void OnInit() override;
    void OnDestroy() override;
    void OnSetUISize() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    engine::Coroutine PlayOpenAnim() override;
    void OnClose() override;
    void OnUpdate() override;

private:
    // A rect of the slides with the anchored position it rests at.
    struct SlideRect {
        engine::WeakRef<engine::RectTransform> rect;
        engine::Vector2 base;
    };

    void SetUpCapture();
    void CreatePages();
    void CreateWidgets();
    void OnSwitchDone();
    // Width of tab k while `selected` is the selected tab, and the left edge of tab k.
    float TabWidth(int k, int selected) const;
    float TabLeft(int k, int selected) const;
    // Completes a running slide and starts a new one with an input block.
    engine::SequencePtr StartSlide();

    std::array<IMainPage*, TabCount> pages_{};
    std::array<engine::WeakRef<engine::Component>, TabCount> pageComponents_;
    std::array<engine::WeakRef<CommonPop>, TabCount> pops_;
    std::array<engine::WeakRef<CommonShowCoin>, TabCount> coins_;

    bool switching_ = false;
    float windowWidth_ = 0;
    float pagerPosition_ = HomeTab;
    int currentTab_ = HomeTab;
    engine::Vector2 pageSize_;
    engine::SequencePtr switchSequence_;
    float pressX_ = 0;
    bool dragging_ = false;
    engine::Vector2 dragStartPoint_;
    double dragStartTime_ = 0;
    float dragStartPosition_ = 0;
    float dragThreshold_ = 0;
    float normalTabWidth_ = 0;
    float selectedTabWidth_ = 0;
    engine::Vector2 savedOffsetMin_;
    double lastHintRefresh_ = -HintRefreshSeconds - 1;

    std::shared_ptr<engine::RenderTexture> freezeTexture_;
    engine::WeakRef<engine::Canvas> captureCanvas_;
    engine::WeakRef<engine::Canvas> mainCanvas_;
    engine::WeakRef<engine::Canvas> dragCanvas_;
    float upDistance_ = 0, downDistance_ = 0, leftDistance_ = 0, rightDistance_ = 0;
    SlideRect bottomBar_, topRect_, collectRect_, playRect_, leftColumn_, rightColumn_;
    engine::WeakRef<engine::RectTransform> collectLockRect_;
    engine::SequencePtr slideSequence_;
};

}  // namespace game
