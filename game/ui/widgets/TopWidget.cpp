/*
 * Runs the top bar's life, coin and ticket counters, its life clock, hints and portrait. Each
 * counter keeps the number on show together with its count and shake tweens. Init binds the bar
 * and may make the portrait; OnOpen takes over the stored counts and registers the handlers,
 * through which bus events animate a counter or refresh a part until OnClose or OnDestroy
 * unregisters them. The life clock advances only when TickLifeState is called. Tween callbacks
 * hold the bar weakly, because a tween can outlast it.
 */
#include "game/ui/widgets/TopWidget.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/SoundMgr.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LifeManager.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/ui/widgets/WidgetServices.h"

namespace game {

namespace {

// UnregisterEvents walks this list, so it has to name every event that OnOpen registers; one left
// out would stay registered after OnClose.
constexpr ZEventType BarEvents[] = {ZEventType::OnAddProp, ZEventType::OnRefreshFreeLife, ZEventType::OnPortraitChange,
                                    ZEventType::OnGoldPortraitChange};

}  // namespace

void TopWidget::Init(bool withPortrait) {
    InitRoot();
    // Without a portrait portraitNode_ stays empty, and RefreshPortrait and RefreshGoldBorder do
    // nothing.
    if (withPortrait) {
        if (engine::RectTransform* parent = GetPortraitRect()) {
            if (PortraitNode* node = WidgetFactory::Make<PortraitNode>(PrefabName::UI_PORTRAIT_NODE, parent)) {
                auto* rect = engine::RectTransform::Of(node->transform());
                rect->SetAnchoredPosition({0, 0});
                rect->SetLocalScale({1, 1, 1});
                portraitNode_ = node;
            }
        }
    }
    ShowNode(GetPortraitRootGo(), withPortrait);
}

void TopWidget::OnOpen() {
    for (PropType type : {PropType::Life, PropType::Coin, PropType::BuildTicket}) {
        Counter* counter = CounterOf(type);
        // The stored count is shown at once, without counting up, and becomes the start of the
        // next animation. CounterOf knows all three kinds of this loop, so the pointer is not
        // null.
        counter->shown = PlayerData::GetPropCount(type);
        if (engine::RichText* label = LabelOf(type)) label->SetText(std::to_string(counter->shown));
    }
    // A host may open the bar again while it is open (the home tab does on every refresh): its
    // handlers stay registered once.
    UnregisterEvents();
    ZEventSystem::Regist(ZEventType::OnAddProp, this, ZeventHandler(this, &TopWidget::OnAddProp));
    ZEventSystem::Regist(ZEventType::OnRefreshFreeLife, this, ZeventHandler(this, &TopWidget::OnRefreshFreeLife));
    ZEventSystem::Regist(ZEventType::OnPortraitChange, this, ZeventHandler(this, &TopWidget::OnPortraitChange));
    ZEventSystem::Regist(ZEventType::OnGoldPortraitChange, this, ZeventHandler(this, &TopWidget::OnGoldPortraitChange));
    // These three catch up with changes that came while the handlers were not registered.
    RefreshFreeLifeHint();
    RefreshPortrait();
    RefreshGoldBorder();
}

void TopWidget::OnClose() {
    UnregisterEvents();
    StopLifeFullHint();
    // Set here too, because StopLifeFullHint returns early when no hint is running.
    if (engine::CanvasGroup* group = GetLifeFullCg()) group->SetAlpha(0);
}

void TopWidget::OnDestroy() {
    // The bus does not notice destroyed owners.
    UnregisterEvents();
    // This override replaces the base version, which clears the bindings, so it has to call it.
    TopWidgetViewRefs::OnDestroy();
}

void TopWidget::UnregisterEvents() {
    for (ZEventType id : BarEvents) ZEventSystem::UnRegist(id, this);
}

void TopWidget::RefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetLifeFullTmpu(), "LifeFullHintDesc");
    LocalizationMgr::SetLocalizedText(GetLifeTimeFullTmpu(), "LifeFullDesc");
}

void TopWidget::TickLifeState() {
    const double now = engine::Time::TimeSinceStart();
    // Calls that come sooner than LifeTickSeconds after the last pass return here, so the method
    // can be called every frame.
    if (now - lastLifeTick_ < LifeTickSeconds) return;
    engine::RectTransform* lifeRect = GetLifeRect();
    if (lifeRect && lifeRect->gameObject()->ActiveSelf()) {
        bool full = false;
        const float infinite = LifeManager::GetInfinityTime(PropType::InfinityLife);
        // Three cases in order: unlimited lives show their remaining time, a life still recovering
        // shows its countdown, and with neither the lives are full. With no unlimited time and 90
        // seconds to recover, the time label is on and the full label off.
        if (infinite > 0) {
            ShowNode(GetLifeGo(), false);
            ShowNode(GetInfinityLifeGo(), true);
            GameUtil::SetCountdownText(GetLifeTimeTmpu(), infinite);
        } else {
            ShowNode(GetLifeGo(), true);
            ShowNode(GetInfinityLifeGo(), false);
            const float recover = LifeManager::GetLifeRecoverTime();
            if (recover > 0) {
                if (engine::RichText* label = GetLifeTimeTmpu()) label->SetText(GameUtil::FormatMinSec(recover));
            } else {
                full = true;
            }
        }
        ShowNode(GetLifeTimeFullTmpu(), full);
        ShowNode(GetLifeTimeTmpu(), !full);
    }
    // Moved on even when the life counter is hidden, so that case is throttled as well.
    lastLifeTick_ = now;
}

void TopWidget::ShowLifeFullHint() {
    // Ends a running hint before the alpha goes to 1; in the other order, completing the old fade
    // would hide the new hint.
    StopLifeFullHint();
    engine::CanvasGroup* group = GetLifeFullCg();
    if (!group) return;
    group->SetAlpha(1);
    engine::WeakRef<TopWidget> self = this;
    lifeFullHint_ = engine::Tweens::CreateSequence();
    // The hint stays fully visible for 1.6 s and then fades for 1 s, 2.6 s in all.
    lifeFullHint_->Insert(1.6f, engine::Tweens::Fade(group, 0.0f, 1.0f));
    lifeFullHint_->OnComplete([self] {
        if (TopWidget* bar = self.Get()) bar->lifeFullHint_.reset();
    });
}

void TopWidget::StopLifeFullHint() {
    if (!lifeFullHint_) return;
    // Completing runs the hint's own completion, which forgets it; the reset covers a dead one.
    auto hint = lifeFullHint_;
    // The local copy keeps the sequence alive while its completion callback resets the member.
    hint->Kill(true);
    lifeFullHint_.reset();
}

// Null for a kind without a counter; callers either test for that or narrow the kinds beforehand.
TopWidget::Counter* TopWidget::CounterOf(PropType type) {
    switch (type) {
        case PropType::Life: return &lives_;
        case PropType::Coin: return &coins_;
        case PropType::BuildTicket: return &tickets_;
        default: return nullptr;
    }
}

int TopWidget::GetShownCount(PropType type) const {
    // The cast only lets this const method reuse CounterOf; nothing is written through the
    // pointer.
    const Counter* counter = const_cast<TopWidget*>(this)->CounterOf(type);
    return counter ? counter->shown : 0;
}

engine::RichText* TopWidget::LabelOf(PropType type) {
    switch (type) {
        case PropType::Life: return GetLifeTmpu();
        case PropType::Coin: return GetCoinTmpu();
        case PropType::BuildTicket: return GetBuildTicketTmpu();
        default: return nullptr;
    }
}

engine::RectTransform* TopWidget::RectOf(PropType type) {
    switch (type) {
        case PropType::Life: return GetLifeRect();
        case PropType::Coin: return GetCoinRect();
        case PropType::BuildTicket: return GetBuildTicketRect();
        default: return nullptr;
    }
}

void TopWidget::AnimateCountTo(PropType type, int count) {
    if (CounterOf(type)) AnimateCounter(type, count);
}

void TopWidget::AnimateCountBy(PropType type, int delta) {
    // Lives are left out here, unlike in AnimateCountTo. The test also guarantees a counter for
    // the next line, which counts from the number on show.
    if (type != PropType::Coin && type != PropType::BuildTicket) return;
    AnimateCounter(type, CounterOf(type)->shown + delta);
}

void TopWidget::AnimateCounter(PropType type, int target) {
    Counter* counter = CounterOf(type);
    engine::RichText* label = LabelOf(type);
    if (!counter || !label) return;
    if (counter->tween) {
        // Killed without completing, so the count goes on from where it stands: a run from 10 to
        // 20 stopped at 14 starts the next one at 14.
        counter->tween->Kill();
        counter->tween.reset();
    }
    const int start = counter->shown;
    if (target == start) {
        label->SetText(std::to_string(target));
        return;
    }
    // The time grows with the distance, up or down alike, until MaxCountSeconds caps it.
    const float duration = std::min(static_cast<float>(std::abs(target - start)) * SecondsPerUnit, MaxCountSeconds);
    // Shared by the getter, the setter and the update callback, which all run after this method
    // has returned.
    auto progress = std::make_shared<float>(0.0f);
    engine::WeakRef<TopWidget> self = this;
    engine::WeakRef<engine::RichText> text = label;
    auto tween = engine::Tweens::To([progress] { return *progress; }, [progress](float p) { *progress = p; }, 1.0f,
                                    duration);
    tween->SetTarget(label);
    tween->OnUpdate([self, text, type, progress, start, target] {
        TopWidget* bar = self.Get();
        engine::RichText* l = text.Get();
        if (!bar || !l) return;
        const double p = std::clamp(static_cast<double>(*progress), 0.0, 1.0);
        // Rounds up in both directions: a quarter of the way from 10 to 20 is 12.5 and shows 13,
        // and from 20 to 10 it is 17.5 and shows 18.
        const int value = static_cast<int>(std::ceil(start + (target - start) * p));
        if (value == start) return;
        l->SetText(std::to_string(value));
        // Kept in step with the label, so an interrupted run leaves the right start for the next
        // one.
        bar->CounterOf(type)->shown = value;
    });
    tween->OnComplete([self, text, type, target] {
        TopWidget* bar = self.Get();
        if (!bar) return;
        // Writes the exact target whatever the last update showed; the counter is brought to it
        // even when the label is gone.
        if (engine::RichText* l = text.Get()) l->SetText(std::to_string(target));
        Counter* c = bar->CounterOf(type);
        c->shown = target;
        c->tween.reset();
    });
    counter->tween = tween;
}

void TopWidget::ShakeCounter(PropType type) {
    // Lets through just the kinds that have a counter, so the pointer used below is not null.
    // Lives shake without the sound.
    if (type != PropType::Coin && type != PropType::BuildTicket && type != PropType::Life) return;
    if (type != PropType::Life) SoundMgr::GetInstance().PlaySound(AudioName::SOUND_COIN_REACH, SoundMgr::DefaultGuard, 1.0f);
    Counter* counter = CounterOf(type);
    engine::RectTransform* rect = RectOf(type);
    if (counter->shake) {
        auto running = counter->shake;
        // The counter lets go of the old shake before it is completed, and the new one starts only
        // afterwards, so two shakes do not move the rect at once.
        counter->shake.reset();
        running->Kill(true);
    }
    if (!rect) return;
    counter->shake = engine::Tweens::ShakeAnchorPos(rect, 0.2f, {3, 3}, 50, 90, true);
}

void TopWidget::RefreshFreeLifeHint() {
    const int mails = WidgetServices::GetInstance().GetTeamGiveLifeMailCount();
    if (engine::RichText* label = GetFreeLifeHintTmpu()) label->SetText(std::to_string(mails));
    // The hint is hidden altogether at zero mails.
    ShowNode(GetFreeLifeHintGo(), mails > 0);
}

void TopWidget::RefreshPortrait() {
    if (PortraitNode* node = portraitNode_.Get()) node->SetPortrait(LocalStore::GetInt(PrefKey::PortraitId));
}

void TopWidget::RefreshGoldBorder() {
    if (PortraitNode* node = portraitNode_.Get()) node->SetGoldBorder(WidgetServices::GetInstance().IsGoldPortraitActive());
}

void TopWidget::OnAddProp(const engine::Args& args) {
    GameLog::Log("OnAddProp");
    // The second argument is the count to reach, not the amount added. A kind without a counter,
    // the None fallback included, is dropped by AnimateCountTo.
    AnimateCountTo(args.GetEnum<PropType>(0, PropType::None), args.GetInt(1, 0));
}

void TopWidget::OnRefreshFreeLife(const engine::Args&) { RefreshFreeLifeHint(); }
void TopWidget::OnPortraitChange(const engine::Args&) { RefreshPortrait(); }
void TopWidget::OnGoldPortraitChange(const engine::Args&) { RefreshGoldBorder(); }

}  // namespace game
