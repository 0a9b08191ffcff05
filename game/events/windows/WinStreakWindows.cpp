/*
 * Drives the two win streak windows: a scrolling ladder over a slower background, and a rules page
 * that pops in part by part. Each OnInit builds a nested widget from its template and keeps it
 * through a weak reference, so later calls check that it is still alive. In the ladder window,
 * OnOpen starts the progress motion and hides the banner, while OnClose ends that motion before
 * the streak is settled and the banner may return. RegisterWinStreakViews ties the views and their
 * widgets to the names templates use, so it has to run before such a template is built.
 */
#include "game/events/windows/WinStreakWindows.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateProperties.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ZEventListener.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/events/competitive/WinStreakLose.h"
#include "game/meta/WinStreakManager.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/ui/widgets/WidgetServices.h"

namespace game {

namespace {

using L = LocalizationMgr;

// Both overloads accept a null target and then leave the click unhandled. The action replaces
// whatever click handler the listener held.
void OnClickOf(engine::Component* target, std::function<void()> action) {
    if (ZEventListener* listener = target ? ZEventListener::Get(target) : nullptr) listener->OnClick = std::move(action);
}

void OnClickOf(engine::GameObject* target, std::function<void()> action) {
    if (ZEventListener* listener = target ? ZEventListener::Get(target) : nullptr) listener->OnClick = std::move(action);
}

engine::Vector3 Uniform(float s) { return {s, s, s}; }

}  // namespace

// ---- WinStreak ----

void WinStreakWindowView::OnInit() {
    // The base call fills the bindings, so it comes before any getter is used.
    WinStreakViewRefs::OnInit();
    engine::RectTransform* content = GetWinStreakContentRect();
    if (content) {
        if (auto* ladder = WidgetFactory::Make<WinStreakLadder>(PrefabName::UI_WIN_STREAK_LADDER, content->transform())) {
            engine::Canvas* canvas = GetCanvas();
            ladder->Init(canvas, GetWinStreakSr(), canvas ? canvas->SortingLayerIndex() : 0,
                         canvas ? canvas->SortingOrder() : 0);
            // The content takes the ladder's size first, because the height handed to the ladder
            // next is read back from the content. Reading it earlier would give the ladder the old
            // height.
            content->SetSizeDelta(ladder->GetRoot()->SizeDelta());
            ladder->SetContentHeight(content->Size().y);
            ladder_ = ladder;
        }
    }
    OnClickOf(GetCloseBtn(), [this] { OnCloseClick(); });
    OnClickOf(GetInfoBtn(), [this] { OnInfoClick(); });
    if (engine::ScrollRect* scroll = GetWinStreakSr()) {
        // The scroll view keeps this listener, which might be called after the view is gone, so it
        // captures a weak reference and not a bare pointer.
        engine::WeakRef<WinStreakWindowView> self(this);
        scroll->OnValueChanged().AddListener([self](engine::Vector2) {
            if (WinStreakWindowView* view = self.Get()) view->UpdateBackgroundParallax();
        });
    }
}

void WinStreakWindowView::OnSetUISize() {
    WinStreakViewRefs::OnSetUISize();
    if (engine::RectTransform* top = GetTopRect()) top->SetAnchoredPosition({0, -GetTopSafeOffset()});
    // A new window size can change the viewport, so the ladder measures it again.
    if (WinStreakLadder* ladder = ladder_.Get()) ladder->CacheViewport();
}

void WinStreakWindowView::OnRefreshTexts() {
    L::SetLocalizedText(GetTittleTmpu(), "WinStreakTittle");
    L::SetLocalizedText(GetTittle2Tmpu(), "WinStreakTittle2");
    L::SetLocalizedText(GetDescTmpu(), "WinStreakDesc");
}

void WinStreakWindowView::OnOpen() {
    if (WinStreakLadder* ladder = ladder_.Get()) {
        ladder->CacheViewport();
        ladder->PlayProgress(FirstShow);
    }
    SDKInterface::GetInstance().HideBanner();
    // Places the background for the scroll position the window opens with, without waiting for a
    // scroll event.
    UpdateBackgroundParallax();
}

void WinStreakWindowView::OnClose() {
    // A window closed by the game itself mid-motion ends the motion now, so its input block and
    // the stored stage are settled.
    if (WinStreakLadder* ladder = ladder_.Get()) ladder->CompleteMotion();
    // Comes after CompleteMotion, so that the check for a finished streak sees the stage the
    // motion leaves behind.
    WinStreakManager::GetInstance().EndIfDone();
    if (GameFlow::BannerShown()) SDKInterface::GetInstance().ShowBanner();
}

void WinStreakWindowView::OnCloseClick() {
    GameUtil::PlayClickFeedback();
    UIMgr::GetInstance().Close(UIId::WinStreak);
}

void WinStreakWindowView::OnInfoClick() {
    GameUtil::PlayClickFeedback();
    UIMgr::GetInstance().Open(UIId::WinStreak_Intro, {});
}

// Spreads the background's spare height over the whole scroll range. With a window 2000 high, a
// ladder of 6000 and a background of 3000, scrolling by 1000 gives t = 1000 / 4000 = 0.25 and a
// position of -0.75 * 1000 = -750. Over the full scroll the ladder travels 4000 and the background
// 1000, from -1000 to 0. The clamp keeps the background still while the ladder is pulled past
// either end.
void WinStreakWindowView::UpdateBackgroundParallax() {
    auto* own = engine::RectTransform::Of(transform());
    engine::RectTransform* content = GetWinStreakContentRect();
    engine::RectTransform* bg = GetBgRect();
    if (!own || !content || !bg) return;
    const float w = own->Size().y;
    const float c = content->Size().y;
    const float b = bg->Size().y;
    const float y = content->AnchoredPosition().y;
    // A ladder no taller than the window does not scroll: the background rests at its start.
    const float t = c - w > 0 ? std::clamp(y / (c - w), 0.0f, 1.0f) : 0.0f;
    bg->SetAnchoredPosition({0, -(1 - t) * (b - w)});
}

// ---- WinStreak_Intro ----

void WinStreakIntroWindowView::OnInit() {
    WinStreakIntroViewRefs::OnInit();
    textRects_.clear();
    for (engine::RichText* text : {GetTittleTmpu(), GetIntro1Tmpu(), GetIntro2Tmpu(), GetIntro3Tmpu(), GetIntro4Tmpu(),
                                   GetCloseTmpu()})
        textRects_.emplace_back(text ? engine::RectTransform::Of(text->transform()) : nullptr);
    OnClickOf(GetBgCloseGo(), [] { UIMgr::GetInstance().Close(UIId::WinStreak_Intro); });
    if (engine::RectTransform* at = GetIntro2Rect()) {
        if (auto* example = WidgetFactory::Make<WinStreakPortraitNode>(PrefabName::UI_PORTRAIT_NODE_WIN_STREAK,
                                                                      at->transform())) {
            example->Init();
            example->GetRoot()->SetLocalScale(Uniform(1));
            // Anchors and position put the sample portrait at the centre of its parent, whatever
            // place the template gave it.
            example->GetRoot()->SetAnchorMin({0.5f, 0.5f});
            example->GetRoot()->SetAnchorMax({0.5f, 0.5f});
            example->GetRoot()->SetAnchoredPosition({0, 0});
            example_ = example;
        }
    }
}

void WinStreakIntroWindowView::OnRefreshTexts() {
    L::SetLocalizedText(GetTittleTmpu(), "HowToPlay");
    L::SetLocalizedText(GetIntro1Tmpu(), "BuyPassIntro1");
    L::SetLocalizedText(GetIntro2Tmpu(), "RiseUp");
    L::SetLocalizedText(GetIntro3Tmpu(), "BuyPassIntro3");
    L::SetLocalizedText(GetIntro4Tmpu(), "EveryFailReset");
    L::SetLocalizedText(GetCloseTmpu(), "TapToContinue");
}

// Reads the portrait and its border at each opening, so a change made since the last one shows.
void WinStreakIntroWindowView::OnOpen() {
    SetPortraitLook(LocalStore::GetInt(PrefKey::PortraitId), WidgetServices::GetInstance().IsGoldPortraitActive());
}

void WinStreakIntroWindowView::SetPortraitLook(int portraitId, bool gold) {
    if (WinStreakPortraitNode* example = example_.Get()) {
        example->SetPortrait(portraitId);
        example->SetGoldBorder(gold);
    }
}

engine::Coroutine WinStreakIntroWindowView::PlayOpenAnim() {
    const auto rectOf = [](engine::Component* part) -> engine::Transform* { return part ? part->transform() : nullptr; };
    engine::Transform* title = rectOf(GetTittleTmpu());
    const std::pair<engine::Transform*, PopIn> steps[] = {
        {title, {0.05f, 1.2f, 0.3f, engine::Ease::OutCubic}},
        {title, {0.4f, 1, 0.15f, engine::Ease::OutSine}},
        {rectOf(GetIntro1Rect()), {0.35f, 1, 0.5f, engine::Ease::OutBack}},
        {rectOf(GetIntro1Tmpu()), {0.45f, 1, 0.5f, engine::Ease::OutBack}},
        {rectOf(GetArrow1Rect()), {0.55f, 1, 0.5f, engine::Ease::OutBack}},
        {rectOf(GetIntro2Rect()), {0.65f, 1, 0.5f, engine::Ease::OutBack}},
        {rectOf(GetIntro2Tmpu()), {0.75f, 1, 0.5f, engine::Ease::OutBack}},
        {rectOf(GetArrow2Rect()), {0.85f, 1, 0.5f, engine::Ease::OutBack}},
        {rectOf(GetIntro3Rect()), {0.95f, 1, 0.5f, engine::Ease::OutBack}},
        {rectOf(GetIntro3Tmpu()), {1.05f, 1, 0.5f, engine::Ease::OutBack}},
        {rectOf(GetIntro4Rect()), {1.25f, 1, 0.5f, engine::Ease::OutBack}},
        {rectOf(GetIntro4Tmpu()), {1.35f, 1, 0.5f, engine::Ease::OutBack}},
        {rectOf(GetCloseTmpu()), {1.55f, 1, 0.5f, engine::Ease::OutBack}},
    };
    // Hides the parts before the first tween runs. Otherwise those that start late would stand at
    // full size and then jump to zero.
    for (const auto& [part, pop] : steps)
        if (part) part->SetLocalScale(Uniform(0));
    engine::SequencePtr sequence = engine::Tweens::CreateSequence();
    sequence->AppendInterval(0.05f);
    for (const auto& [part, pop] : steps)
        if (part) sequence->Insert(pop.At, engine::Tweens::Scale(part, Uniform(pop.Scale), pop.Seconds)->SetEase(pop.Ease));
    sequence->SetTarget(this);
    co_await sequence->AwaitCompletion();
}

// ---- registration ----

void RegisterWinStreakViews() {
    namespace P = engine::TemplateProperties;
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<WinStreakWindowView>("WinStreakView");
    registry.Register<WinStreakIntroWindowView>("WinStreakIntroView");
    // The names are the keys templates use for these widgets. A property absent from the template
    // leaves the field as it was.
    registry.Register<WinStreakNode>("WinStreakNode", [](WinStreakNode& node, const nlohmann::json& p, engine::TemplateContext&) {
        const std::pair<const char*, std::string*> sprites[] = {{"mSpBoxBase_2", &node.mSpBoxBase_2},
                                                                {"mSpBoxBase_3", &node.mSpBoxBase_3},
                                                                {"NormalSp", &node.NormalSp},
                                                                {"CompleteSp", &node.CompleteSp}};
        for (const auto& [key, into] : sprites)
            if (auto v = P::String(p, key)) *into = *v;
    });
    registry.Register<WinStreakStep>("WinStreakStep", [](WinStreakStep& step, const nlohmann::json& p, engine::TemplateContext&) {
        if (auto v = P::String(p, "NormalSp")) step.NormalSp = *v;
        if (auto v = P::String(p, "CompleteSp")) step.CompleteSp = *v;
    });
}

}  // namespace game
