// ReviveWindowView<TBase>: what the two revive windows share (TimeUp when the level timer ran out,
// SlotFull when the tray filled without a triple). Each offers a revive for coins (free while the
// level's free revive is left), a revive for a rewarded video while the online count allows, an
// offer strip whose season pass also revives, and a give-up that first walks through the loss
// panels whose conditions hold (one per tap) and then ends the level as lost. The windows own the
// match manager's revive counters: every opening is a lose offer, every revive raises the revives
// of its kind. What a revive gives, and how the bonus seconds show, is the concrete window's.
#pragma once

#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/core/UIId.h"
#include "game/services/AdPlacement.h"
#include "game/services/AdRewardReason.h"
#include "game/services/RewardReason.h"
#include "game/ui/UIWidget.h"
#include "game/ui/windows/LevelPlayViews.h"
#include "game/views/level/LevelLossPanels.h"
#include "game/views/level/PopupHintSequence.h"

namespace game {

class HorizonScrollWidget;
class TimeUpShow;

// What tells the two windows apart besides their revive.
struct ReviveWindowSetup {
    UIId Window = UIId::None;
    AdRewardReason Reason = AdRewardReason::None;
    AdPlacement ShopPlacement = AdPlacement::UnKnown;  // the shop opened for too few coins
    AdPlacement CardPlacement = AdPlacement::UnKnown;  // the offer cards' placement
    RewardReason SpendReason = RewardReason::None;
    int ReviveType = 0;     // "revive_type" of "level_revive"
    bool TrayFull = false;  // the give-up's loss and the season-pass card's variant
    const char* TitleKey = "";
    const char* BuyKey = "";
    const char* Inner = "";       // the panels' parent path, with its trailing '/'
    const char* FirstPanel = "";  // the panel shown on open
};

template <class TBase>
class ReviveWindowView : public TBase {
public:
    static constexpr float TimeUpShowScale = 1.5f;

    explicit ReviveWindowView(const ReviveWindowSetup& setup);

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnUpdate() override;
    void OnClose() override;
    // The bonus fly; nothing else animates the opening.
    engine::Coroutine PlayOpenAnim() override;

    void OnVideoAdOver(AdRewardReason reason) override;
    void OnPaySuccess(PayProduct product) override;
    void OnHorizonScrollEmpty(engine::Component* scroller) override;

    void OnGiveUpClick();
    engine::Coroutine GiveUpRoutine();
    // The coin button and the free button.
    void OnCoinReviveClick();
    void OnVideoReviveClick();
    void LogLevelRevive(bool byVideo, int seconds);
    void CloseSelf();
    engine::Coroutine BonusTimeFlyRoutine();

    const ReviveWindowSetup& Setup() const { return setup_; }
    int BonusSeconds() const { return bonusSeconds_; }
    LevelLossPanels& Panels() { return panels_; }
    PopupHintSequence& Hints() { return hints_; }
    HorizonScrollWidget* OfferStrip() const;
    TimeUpShow* GetTimeUpShow() const;

protected:
    // Step 1 of the opening, once the bonus seconds are known.
    virtual void ApplyBonus() = 0;
    virtual int CoinReviveSeconds() const = 0;
    virtual int VideoReviveSeconds() const = 0;
    virtual void Revive(int seconds) = 0;
    virtual engine::RectTransform* FindTimeTextRect() = 0;
    // The bonus fly's arrival.
    virtual void RefreshArrivedTimeText() = 0;
    virtual void InitOwn() {}

    engine::Transform* Root() const { return root_.Get(); }
    void RunTask(engine::Coroutine routine);

    int bonusSeconds_ = 0;

private:
    void Bind(engine::GameObject* node, void (ReviveWindowView::*handler)());
    void RefreshButtons();
    void BuildOffers();

    ReviveWindowSetup setup_;
    LevelLossPanels panels_;
    PopupHintSequence hints_;
    engine::WeakRef<engine::Transform> root_;
    engine::WeakRef<engine::RectTransform> timeTextRect_;
    engine::WeakRef<HorizonScrollWidget> offerStrip_;
    engine::WeakRef<TimeUpShow> timeUpShow_;

    UIWidget<engine::RectTransform> mainRect_{"main_rect"};
    UIWidget<engine::RectTransform> festvalRect_{"main_rect/festval_rect"};
    UIWidget<engine::RichText> tittleTmpu_{"main_rect/tittle_tmpu"};
    UIWidget<engine::RectTransform> extraTimePosRect_{"main_rect/tittle_tmpu/extra_time_pos_rect"};
    UIWidget<engine::GameObject> closeBtn_{"main_rect/close_btn"};
    UIWidget<engine::GameObject> buyBtn_{"main_rect/buy_btn"};
    UIWidget<engine::RichText> buyTmpu_{"main_rect/buy_btn/buy_tmpu"};
    UIWidget<engine::GameObject> adBtn_{"main_rect/ad_btn"};
    UIWidget<engine::GameObject> freeBtn_{"main_rect/free_btn"};
    UIWidget<engine::RichText> freeTmpu_{"main_rect/free_btn/free_tmpu"};
    PathWidget<engine::RectTransform> firstPanel_;
};

}  // namespace game
