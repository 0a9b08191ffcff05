/*
 * Turns a requested activity kind into the one race banner on show and animates its entrance.
 * ShowActivity leads: EnsureBanner appends a hidden copy for a kind not yet listed, then one pass
 * over the entries records the match in current_, deactivates the others and passes the match to
 * PlayShow, which fills the banner before activating it. Width, text and height requests go
 * through Alive, so an entry whose object is gone is skipped instead of being called through its
 * raw interface pointer. Init has to come first, since its root is the parent the copies are made
 * under.
 */
#include "game/events/competitive/LimitTimeActivityBanner.h"

#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/events/competitive/RaceBanners.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

// Converts the one pointer to both of its bases while the concrete type is still known: the Object
// side feeds the weak reference that tells whether the copy lives, the IEventBanner side is the
// one to call. A failed Make gives two nulls.
template <class Banner>
std::pair<engine::Object*, IEventBanner*> MakeBanner(PrefabName name, engine::RectTransform* parent) {
    Banner* banner = WidgetFactory::Make<Banner>(name, parent);
    return {banner, banner};
}

// The real service: the managers' entries, and holders over the real banners.
class RaceLimitTimeActivities : public LimitTimeActivities {
public:
    RaceLimitTimeActivities() { RegisterRacePlayerItems(); }

    bool IsEntryVisible(LimitTimeActivityType type) override {
        switch (type) {
            case LimitTimeActivityType::SkyRace: return SkyRaceMgr::GetInstance().IsEntryVisible();
            case LimitTimeActivityType::SpaceMission: return SpaceMissionMgr::GetInstance().IsEntryVisible();
            case LimitTimeActivityType::Racing: return RacingMgr::GetInstance().IsEntryVisible();
            // Kinds without a race manager here, None among them, count as not visible.
            default: return false;
        }
    }
    std::unique_ptr<ILimitTimeActivityBanner> MakeBanner() override { return std::make_unique<LimitTimeActivityBanner>(); }
};

}  // namespace

std::unique_ptr<LimitTimeActivities> LimitTimeActivities::Create() { return std::make_unique<RaceLimitTimeActivities>(); }

void LimitTimeActivityBanner::Init(engine::Transform* parent) {
    engine::GameObject* holder = parent ? WidgetFactory::Instantiate(PrefabName::UI_LIMIT_TIME_ACTIVITY_BANNER, parent) : nullptr;
    InitRoot(holder ? engine::RectTransform::Ensure(holder) : nullptr);
}

void LimitTimeActivityBanner::SetWidth(float width) {
    // Kept for banners made later: EnsureBanner passes it to a new copy, so a width set before the
    // first ShowActivity is not lost.
    width_ = width;
    for (const Entry& entry : banners_)
        if (IEventBanner* banner = Alive(entry)) banner->SetWidth(width);
}

void LimitTimeActivityBanner::RefreshTexts() {
    for (const Entry& entry : banners_)
        if (IEventBanner* banner = Alive(entry)) banner->OnRefreshTexts();
}

IEventBanner* LimitTimeActivityBanner::GetBanner(LimitTimeActivityType kind) const {
    for (const Entry& entry : banners_)
        if (entry.Kind == kind) return Alive(entry);
    return nullptr;
}

IEventBanner* LimitTimeActivityBanner::Current() const {
    // NoCurrent is the largest index value, so this one bound check also covers the case that
    // nothing is shown.
    return current_ < banners_.size() ? Alive(banners_[current_]) : nullptr;
}

float LimitTimeActivityBanner::GetCurrentHeight() {
    IEventBanner* banner = Current();
    return banner ? banner->GetHeight() : 0.0f;
}

void LimitTimeActivityBanner::ShowActivity(LimitTimeActivityType kind) {
    // Runs before the loop so that the loop meets the new entry. For None nothing is made and no
    // entry matches, so the loop just hides, which is how HideAll works.
    EnsureBanner(kind);
    current_ = NoCurrent;
    for (std::size_t i = 0; i < banners_.size(); ++i) {
        IEventBanner* banner = Alive(banners_[i]);
        engine::RectTransform* rect = banner ? banner->GetRect() : nullptr;
        if (!rect) continue;
        engine::GameObject* object = rect->gameObject();
        // Read before anything changes, so that OnHide reaches a banner that was really on show
        // and is not repeated for one already hidden.
        const bool wasShown = object->ActiveSelf();
        if (banners_[i].Kind == kind) {
            // Set even when the kind is already on show; PlayShow then returns at once, without a
            // refresh or a second slide.
            current_ = i;
            PlayShow(*banner);
        } else if (wasShown) {
            object->SetActive(false);
            banner->OnHide();
        }
    }
}

void LimitTimeActivityBanner::EnsureBanner(LimitTimeActivityType kind) {
    for (const Entry& entry : banners_)
        if (entry.Kind == kind) return;
    engine::RectTransform* root = GetRoot();
    std::pair<engine::Object*, IEventBanner*> made{nullptr, nullptr};
    switch (kind) {
        case LimitTimeActivityType::Racing: made = MakeBanner<RacingBanner>(PrefabName::UI_RACING_BANNER, root); break;
        case LimitTimeActivityType::SpaceMission:
            made = MakeBanner<SpaceMissionBanner>(PrefabName::UI_SPACE_MISSION_BANNER, root);
            break;
        case LimitTimeActivityType::SkyRace: made = MakeBanner<SkyRaceBanner>(PrefabName::UI_SKY_RACE_BANNER, root); break;
        default: return;
    }
    // A failed copy adds no entry, so the next request for this kind tries again.
    if (!made.second) return;
    // Init binds the rects and makes the rows that SetWidth then sizes and lays out, so the two
    // cannot be swapped.
    made.second->Init();
    made.second->SetWidth(width_);
    banners_.push_back({kind, made.first, made.second});
    // Must start hidden: PlayShow takes an active rect as already shown and would skip the fill
    // and the slide.
    if (engine::RectTransform* rect = made.second->GetRect()) rect->gameObject()->SetActive(false);
}

void LimitTimeActivityBanner::PlayShow(IEventBanner& banner) {
    engine::RectTransform* rect = banner.GetRect();
    if (!rect || rect->gameObject()->ActiveSelf()) return;
    // Comes before GetHeight, because choosing the state can resize the root and the slide is
    // measured from that height.
    banner.Refresh();
    banner.OnRefreshTexts();
    // One handle serves all banners, so the slide of the banner shown before may still be running.
    KillShowTween();
    rect->gameObject()->SetActive(true);
    const float h = banner.GetHeight();
    // With h = 269.4 the banner starts at y = -269.4, rises to 0.05 * 269.4 = 13.47, dips to
    // -13.47 and rests at 0, 0.3 s in total.
    rect->SetAnchoredPosition({0, -h});
    showTween_ = engine::Tweens::CreateSequence();
    showTween_->Append(engine::Tweens::AnchorPosY(rect, OvershootShare * h, RiseSeconds)->SetEase(engine::Ease::OutSine));
    showTween_->Append(engine::Tweens::AnchorPosY(rect, -OvershootShare * h, DipSeconds)->SetEase(engine::Ease::InOutSine));
    showTween_->Append(engine::Tweens::AnchorPosY(rect, 0.0f, SettleSeconds)->SetEase(engine::Ease::OutSine));
}

void LimitTimeActivityBanner::KillShowTween() {
    if (auto running = std::move(showTween_)) running->Kill();
}

}  // namespace game
