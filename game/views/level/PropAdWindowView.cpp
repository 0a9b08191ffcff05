/*
 * Offers a random booster for watching a video. A tap on the watch button only starts the video;
 * the reward and the close come later through OnVideoAdOver, while the refuse button closes the
 * window directly. OnOpen takes a hold and starts the delayed reveal of the refuse text, and
 * OnClose ends both. The drawn booster is queued in MatchMgr's GrantedProps and not applied here.
 */
#include "game/views/level/PropAdWindowView.h"

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/GameRandom.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ZEventListener.h"
#include "game/match/MatchMgr.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"

namespace game {

PropAdWindowView::PropAdWindowView()
    : offers_{{PropType::PreProp1, 100}, {PropType::PreProp2, 100}, {PropType::Prop2, 100},
              {PropType::Prop1, 100},    {PropType::Prop3, 100},    {PropType::Prop4, 100}} {}

PropType PropAdWindowView::PickRandomProp(const std::vector<PropAdInfo>& offers) {
    int total = 0;
    for (const PropAdInfo& offer : offers) total += offer.Weight;
    // An empty list ends here with None, before a random number is asked for from an empty range.
    if (total <= 0) return PropType::None;
    int r = GameRandom::Range(0, total);
    for (const PropAdInfo& offer : offers) {
        // With six offers of 100 the total is 600, and a draw of 250 falls to 150, 50 and then
        // -50, which picks the third offer. An offer of weight 0 never takes r below zero and so
        // is never picked.
        r -= offer.Weight;
        if (r < 0) return offer.Type;
    }
    return PropType::None;
}

void PropAdWindowView::OnInit() {
    root_ = transform();
    if (engine::GameObject* watch = watchBtn_.Get(root_.Get()))
        if (ZEventListener* listener = ZEventListener::Get(watch))
            listener->OnClick = [watch] {
                GameUtil::PlayClickFeedback();
                SDKInterface::GetInstance().PlayVideo(AdRewardReason::prop_ad);
            };
    if (engine::RichText* refuse = refuseTmpu_.Get(root_.Get()))
        if (ZEventListener* listener = ZEventListener::Get(refuse)) listener->OnClick = [this] { CloseSelf(); };
}

void PropAdWindowView::OnDestroy() {
    if (reveal_) reveal_->Kill();
    reveal_.reset();
    root_.Reset();
    ClearWidgets(mainRect_, descTmpu_, watchBtn_, watchTmpu_, refuseTmpu_);
}

void PropAdWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(descTmpu_.Get(root_.Get()), "PropAdDesc");
    LocalizationMgr::SetLocalizedText(watchTmpu_.Get(root_.Get()), "PropAdWatch");
    LocalizationMgr::SetLocalizedText(refuseTmpu_.Get(root_.Get()), "PropAdRefuse");
}

void PropAdWindowView::PlayRefuseReveal() {
    // A reveal left from an earlier call would go on changing the same text.
    if (reveal_) reveal_->Kill();
    reveal_.reset();
    engine::RichText* refuse = refuseTmpu_.Get(root_.Get());
    if (!refuse) return;
    engine::Transform* rect = refuse->transform();
    rect->SetLocalScale(engine::Vector3(0, 0, 0));
    refuse->SetAlpha(0);
    // The callback holds a weak reference because the text may be destroyed during the 0.1 second
    // delay.
    engine::WeakRef<engine::Transform> target = rect;
    reveal_ = engine::Tweens::CreateSequence();
    reveal_->AppendInterval(0.1f);
    reveal_->AppendCallback([target] {
        if (engine::Transform* t = target.Get()) t->SetLocalScale(engine::Vector3(1, 1, 1));
    });
    // The fade starts after the delay, so the text is fully opaque about 1.1 seconds after the
    // call.
    reveal_->Append(engine::Tweens::Fade(refuse, 1.0f, 1.0f)->SetEase(engine::Ease::InSine));
}

void PropAdWindowView::OnOpen() {
    PlayRefuseReveal();
    hold_.Take();
    SDKInterface::GetInstance().TrackTA("ad_show_button", [](TaProperties& properties) {
        properties.emplace_back("view_reason", engine::Value(std::string("prop_ad")));
    });
}

void PropAdWindowView::OnClose() {
    if (reveal_) reveal_->Kill();
    reveal_.reset();
    hold_.Release();
}

engine::Coroutine PropAdWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(mainRect_.Get(root_.Get())); }

engine::Coroutine PropAdWindowView::PlayCloseAnim() {
    co_await GameUtil::PlayWindowCloseAnim(mainRect_.Get(root_.Get()));
}

void PropAdWindowView::OnVideoAdOver(AdRewardReason reason) {
    // Only a video played for this window's reason draws a booster, but the window closes whatever
    // the reason was.
    if (reason == AdRewardReason::prop_ad) MatchMgr::GetInstance().GrantedProps.push_back(PickRandomProp());
    CloseSelf();
}

void PropAdWindowView::CloseSelf() { UIMgr::GetInstance().Close(UIId::PropAd); }

}  // namespace game
