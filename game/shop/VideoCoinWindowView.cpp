/*
 * Pays coins for finished videos one stage at a time and shows the progress. The stage number
 * drives it all: OnOpen loads it from the local store, Refresh sets the nodes, the award text and
 * the marker from it, and OnVideoAdOver pays for it, moves it on and writes it back. A stage equal
 * to StageCount means that all stages are paid, so it must be checked before it is used as a node
 * index. After the last payment a coroutine closes the window.
 */
#include "game/shop/VideoCoinWindowView.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/GameConst.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/services/SDKInterface.h"
#include "game/shop/OfferWindowViews.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

int VideoCoinWindowView::StoredStage() {
    // The clamp keeps a stray stored value from indexing outside the nodes: -1 reads as 0 and 9
    // reads as 5. The upper bound is StageCount itself, not the last index, because 5 stands for
    // "all paid".
    return std::clamp(LocalStore::GetInt(PrefKey::VideoCoinStage), 0, StageCount);
}

void VideoCoinWindowView::OnInit() {
    VideoCoinViewRefs::OnInit();
    if (engine::GameObject* marker = GameUtil::InstantiateTemplate(PrefabName::UI_VIDEO_COIN_SELECT_NODE, GetSelectRect()))
        marker_ = engine::RectTransform::Ensure(marker);
    engine::RectTransform* places[StageCount] = {GetStage1Rect(), GetStage2Rect(), GetStage3Rect(), GetStage4Rect(),
                                                 GetStage5Rect()};
    for (int i = 0; i < StageCount; ++i) {
        // A missing place or node leaves its weak reference empty. That stage still counts and
        // pays; only its picture and burst are skipped.
        if (!places[i]) continue;
        auto* node = WidgetFactory::Make<VideoCoinNode>(PrefabName::UI_VIDEO_COIN_NODE, places[i]);
        if (!node) continue;
        node->Init(i == StageCount - 1, GameConst::GetVideoCoinStage(i));
        engine::RectTransform::Ensure(node->gameObject())->SetAnchoredPosition({0, 0});
        nodes_[static_cast<size_t>(i)] = node;
    }
    if (engine::RectTransform* top = GetTopRect())
        if (auto* bar = WidgetFactory::Make<TopWidget>(PrefabName::UI_TOP_WIDGET, top)) {
            bar->Init(false);
            if (engine::RectTransform* lives = bar->GetLifeRect()) lives->gameObject()->SetActive(false);
            if (engine::RectTransform* tickets = bar->GetBuildTicketRect()) tickets->gameObject()->SetActive(false);
            topBar_ = bar;
        }
    if (auto* burst = WidgetFactory::Make<CommonShowCoin>(PrefabName::UI_COMMON_SHOW_COIN, transform())) {
        // The burst is handed the coin bar, so the bar has to be made before it.
        burst->Init(topBar_.Get(), GetCanvas(), 0);
        showCoin_ = burst;
    }
    if (ZEventListener* listener = ZEventListener::Get(GetCloseBtn()))
        listener->OnClick = [] {
            GameUtil::PlayClickFeedback();
            UIMgr::GetInstance().Close(UIId::VideoCoin);
        };
    BindVideoButton(GetAdBtn(), AdRewardReason::video_coin);
}

void VideoCoinWindowView::OnDestroy() { VideoCoinViewRefs::OnDestroy(); }

void VideoCoinWindowView::OnRefreshTexts() {
    // Summed from the stage table, so the total in the description follows any change to the
    // awards.
    const int total = std::accumulate(GameConst::VideoCoinStages.begin(), GameConst::VideoCoinStages.end(), 0);
    LocalizationMgr::SetLocalizedFormat(GetDescTmpu(), "VideoCoinDesc", false, total);
    LocalizationMgr::SetLocalizedText(GetAdTmpu(), "VideoCoinFree");
    Refresh();
    if (TopWidget* bar = topBar_.Get()) bar->RefreshTexts();
}

void VideoCoinWindowView::OnOpen() {
    // Read at each opening, since the stored stage can be reset while the window is closed. It
    // must precede Refresh, which works from stage_ alone.
    stage_ = StoredStage();
    Refresh();
    if (TopWidget* bar = topBar_.Get()) bar->OnOpen();
    SDKInterface::GetInstance().HideBanner();
    TrackVideoButtonShown(AdRewardReason::video_coin);
}

void VideoCoinWindowView::OnClose() {
    if (TopWidget* bar = topBar_.Get()) bar->OnClose();
    if (CommonShowCoin* burst = showCoin_.Get()) burst->StopAll();
    if (GameFlow::BannerShown()) SDKInterface::GetInstance().ShowBanner();
}

void VideoCoinWindowView::Refresh() {
    // With stage_ at 2, nodes 0 and 1 are Over, node 2 is Cur, and nodes 3 and 4 are Normal. With
    // stage_ at 5 every node is Over.
    for (int i = 0; i < StageCount; ++i)
        if (VideoCoinNode* node = nodes_[static_cast<size_t>(i)].Get())
            node->SetState(i < stage_ ? VideoCoinNode::State::Over
                                      : (i == stage_ ? VideoCoinNode::State::Cur : VideoCoinNode::State::Normal));
    LocalizationMgr::SetLocalizedFormat(GetAwardTmpu(), "VideoCoinAward", false, GameConst::GetVideoCoinStage(stage_));
    engine::RectTransform* marker = marker_.Get();
    engine::RectTransform* area = GetSelectRect();
    if (!marker || !area) return;
    // The range test comes first because stage_ may be 5, one past the last node. The marker then
    // rests at the origin of its area.
    VideoCoinNode* current = stage_ < StageCount ? nodes_[static_cast<size_t>(stage_)].Get() : nullptr;
    if (!current) {
        marker->SetAnchoredPosition({0, 0});
        return;
    }
    // The node and the marker sit under different parents, so the node's position goes through
    // screen coordinates into the select area's local space.
    const engine::Vector3 screen = GameUtil::WorldToScreenPos(GetCanvas(), current->transform());
    marker->SetAnchoredPosition(area->ScreenPointToLocal({screen.x, screen.y}));
}

void VideoCoinWindowView::OnVideoAdOver(AdRewardReason reason) {
    if (reason != AdRewardReason::video_coin) return;
    // Taken before stage_ moves on: the payment, the node and the burst all belong to the stage
    // whose video has just finished.
    const int coins = GameConst::GetVideoCoinStage(stage_);
    if (stage_ < StageCount && coins > 0) {
        PlayerData::AddProp(PropType::Coin, coins, RewardReason::VideoCoin, false, true);
        VideoCoinNode* node = nodes_[static_cast<size_t>(stage_)].Get();
        CommonShowCoin* burst = showCoin_.Get();
        if (node && burst) burst->ShowCoins(GameUtil::WorldToScreenPos(GetCanvas(), node->transform()), coins, false);
    }
    // The new stage is stored straight after the payment, so reopening the window continues with
    // the next one. The cap holds it at 5 once all are paid.
    stage_ = std::min(stage_ + 1, StageCount);
    LocalStore::SetInt(PrefKey::VideoCoinStage, stage_);
    ZEventSystem::Dispatch(ZEventType::OnRefreshVideoCoin, {});
    // Finishing the fifth video takes stage_ from 4 to 5, so there is no next stage to mark and
    // the window closes itself instead.
    if (stage_ < StageCount) Refresh();
    else StartCoroutine(CloseAfterBurst());
}

engine::WaitAwaiter VideoCoinWindowView::UntilBurstLanded() const {
    // Made outside the frame task: a capturing lambda in a co_await expression is not safe here.
    return engine::WaitWhile([burst = showCoin_] {
        // The lambda holds its own weak reference, so a burst that is missing or already destroyed
        // ends the wait instead of blocking the close.
        CommonShowCoin* b = burst.Get();
        return b && b->IsPlaying();
    });
}

engine::Coroutine VideoCoinWindowView::CloseAfterBurst() {
    co_await UntilBurstLanded();
    UIMgr::GetInstance().Close(UIId::VideoCoin);
}

}  // namespace game
