// LimitTimeActivityBanner: the level start window's holder of the race banners (template
// UI_LIMIT_TIME_ACTIVITY_BANNER). It makes a kind's banner the first time that kind is asked for,
// shows exactly one at a time with a short slide-in from below, hides the others, passes width and
// language changes to every banner it made and tells the window the shown banner's height. Banners
// are never destroyed before the window is; switching kinds only shows and hides them.
//
// The real LimitTimeActivities (installed by the boot) makes these holders, and also answers the
// entries' visibility from the three race managers. Main thread only.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "game/events/competitive/IEventBanner.h"
#include "game/meta/LimitTimeActivities.h"

namespace game {

// The template binds only its root, under which the banners are made.
class LimitTimeActivityBannerViewRefs {
public:
    engine::RectTransform* GetRoot() const { return root_.Get(); }

protected:
    void InitRoot(engine::RectTransform* root) { root_ = root; }

private:
    engine::WeakRef<engine::RectTransform> root_;
};

class LimitTimeActivityBanner : public LimitTimeActivityBannerViewRefs, public ILimitTimeActivityBanner {
public:
    // The slide-in: to +5 % of the height in 0.15 s, to -5 % in 0.1 s, to rest in 0.05 s.
    static constexpr float OvershootShare = 0.05f;
    static constexpr float RiseSeconds = 0.15f;
    static constexpr float DipSeconds = 0.1f;
    static constexpr float SettleSeconds = 0.05f;

    ~LimitTimeActivityBanner() override { KillShowTween(); }

    void Init(engine::Transform* parent) override;
    void SetWidth(float width) override;
    void ShowActivity(LimitTimeActivityType kind) override;
    void HideAll() override { ShowActivity(LimitTimeActivityType::None); }
    void RefreshTexts() override;
    float GetCurrentHeight() override;

    // The banner of that kind, once made; null before.
    IEventBanner* GetBanner(LimitTimeActivityType kind) const;
    IEventBanner* Current() const;

private:
    struct Entry {
        LimitTimeActivityType Kind;
        engine::WeakRef<engine::Object> Object;  // the banner's component, for its life
        IEventBanner* Banner;
    };

    void EnsureBanner(LimitTimeActivityType kind);
    void PlayShow(IEventBanner& banner);
    void KillShowTween();
    static IEventBanner* Alive(const Entry& entry) { return entry.Object.Get() ? entry.Banner : nullptr; }

    std::vector<Entry> banners_;
    std::vector<Entry>::size_type current_ = NoCurrent;
    engine::SequencePtr showTween_;
    float width_ = 0;

    static constexpr std::vector<Entry>::size_type NoCurrent = static_cast<std::vector<Entry>::size_type>(-1);
};

}  // namespace game
