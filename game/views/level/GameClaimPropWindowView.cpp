/*
 * Plays one pop-and-drop flight per granted prop on a single tween sequence, then closes the
 * window. Opening starts a coroutine that lays the flights end to end, waits for the sequence and
 * closes through the UI manager. Each landing makes its prop free, refreshes the button and hands
 * the icon node back to a pool. The prop list has to be set before the window opens, because the
 * coroutine walks it before its first wait.
 */
#include "game/views/level/GameClaimPropWindowView.h"

#include <algorithm>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/TypeObjectPool.h"
#include "game/define/ResourceNames.h"
#include "game/match/MatchMgr.h"
#include "game/ui/UIMgr.h"
#include "game/views/level/GameIconNodes.h"
#include "game/views/level/GamePropNode.h"

namespace game {

void GameClaimPropWindowView::OnInit() { root_ = transform(); }

// The landing callbacks hold a plain `this` and plain node pointers, so the sequence is killed
// before the pool and widgets are dropped.
void GameClaimPropWindowView::OnDestroy() {
    if (sequence_) sequence_->Kill();
    sequence_.reset();
    pool_.clear();
    root_.Reset();
    ClearWidgets(showRect_);
}

void GameClaimPropWindowView::OnOpen() { Pool<CoroutineRunner>::Get()->Run(ClaimRoutine(), false); }

GamePropNode* GameClaimPropWindowView::GetPropButton(PropType type) {
    GameView* game = UIMgr::GetInstance().GetView<GameView>(UIId::Game);
    return game ? game->GetPropButton(type) : nullptr;
}

// A pooled node was switched off on release and only needs switching on; a new one needs Init
// before its image can be found. Null when the template can't be made.
GameClaimPropNode* GameClaimPropWindowView::GetNode() {
    if (!pool_.empty()) {
        GameClaimPropNode* node = pool_.front();
        pool_.pop_front();
        node->gameObject()->SetActive(true);
        return node;
    }
    engine::TemplateLibrary* templates = engine::TemplateLibrary::Current();
    engine::GameObject* go =
        templates ? templates->Instantiate(EnumName(PrefabName::UI_GAME_CLAIM_PROP_NODE), GetShowRect()) : nullptr;
    GameClaimPropNode* node = go ? go->GetOrAddComponent<GameClaimPropNode>() : nullptr;
    if (node) node->Init();
    return node;
}

void GameClaimPropWindowView::ReleaseNode(GameClaimPropNode* node) {
    node->gameObject()->SetActive(false);
    // A node listed twice would be handed to two flights at once.
    if (std::find(pool_.begin(), pool_.end(), node) == pool_.end()) pool_.push_back(node);
}

engine::Coroutine GameClaimPropWindowView::ClaimRoutine() {
    engine::WeakRef<GameClaimPropWindowView> self(this);
    engine::SequencePtr sequence;
    int k = 0;
    for (PropType type : Props) {
        GamePropNode* button = GetPropButton(type);
        if (!button) continue;
        GameClaimPropNode* node = GetNode();
        if (!node) continue;
        if (!sequence) sequence = engine::Tweens::CreateSequence();
        node->SetProp(type);
        AddPropFly(*sequence, static_cast<float>(k) * FlySeconds, type, button, node);
        // Counts only props that really fly, so a skipped one leaves no gap: the third flight
        // starts at 2 * 1.5 = 3 s.
        ++k;
    }
    if (sequence) {
        sequence->SetTarget(this);
        sequence_ = sequence;
        co_await sequence->AwaitCompletion();
        // The window can be destroyed during the wait, so no member is touched before this check.
        if (!self) co_return;
        sequence_.reset();
    }
    UIMgr::GetInstance().Close(UIId::GameClaimProp);
}

void GameClaimPropWindowView::AddPropFly(engine::Sequence& sequence, float start, PropType type, GamePropNode* button,
                                         GameClaimPropNode* node) {
    namespace T = engine::Tweens;
    engine::RectTransform* rect = node->GetRoot();
    rect->SetLocalScale({0, 0, 0});
    rect->SetAnchoredPosition({0, 0});
    // For a start of 1.5 s, the icon grows until 2.0, rests until 2.5, then drops and lands at
    // 3.0.
    sequence.Insert(start, T::Scale(rect, {1, 1, 1}, 0.5f)->SetEase(engine::Ease::OutBack));
    engine::Vector2 target;
    engine::Image* icon = button->GetPropImg();
    engine::RectTransform* show = GetShowRect();
    if (icon && icon->rectTransform() && show) target = show->ScreenPointToLocal(icon->rectTransform()->ScreenCenter());
    sequence.Insert(start + 1.0f, T::AnchorPosX(rect, target.x, 0.5f)->SetEase(engine::Ease::Linear));
    // Linear x with accelerating y bends the path into a falling arc.
    sequence.Insert(start + 1.0f, T::AnchorPosY(rect, target.y, 0.5f)->SetEase(engine::Ease::InCubic));
    engine::WeakRef<GamePropNode> weakButton(button);
    sequence.InsertCallback(start + FlySeconds, [this, type, weakButton, node] { OnFlyDone(type, weakButton.Get(), node); });
}

void GameClaimPropWindowView::OnFlyDone(PropType type, GamePropNode* button, GameClaimPropNode* node) {
    // Must come before Refresh, which asks the match whether the prop is free.
    MatchMgr::GetInstance().AddFreeProp(type);
    if (button) button->Refresh(false);
    ReleaseNode(node);
}

}  // namespace game
