/*
 * Small helpers for windows: a count text, setters that accept a null widget so that callers can
 * pass a getter's result unchecked, banner control and a countdown label. Countdown keeps just the
 * time of its last write; the label is passed in on each call.
 */
#include "game/events/windows/EndlessTreasureParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/CommonExtensions.h"
#include "game/data/GameFlow.h"
#include "game/data/PropCountStr.h"
#include "game/meta/EndlessTreasureMgr.h"
#include "game/services/SDKInterface.h"

namespace game::endless {

std::string CountText(const PropConfig& award) {
    const std::string text = GetCountStr(award);
    return CommonExtensions::IsInfinityType(award.Type) ? text : "x" + text;
}

void SetScale(engine::Transform* transform, float scale) {
    if (transform) transform->SetLocalScale({scale, scale, 1});
}

void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (!graphic) return;
    engine::Color color = graphic->GetColor();
    color.a = alpha;
    graphic->SetColor(color);
}

void SetShown(engine::Component* component, bool shown) {
    if (component) component->gameObject()->SetActive(shown);
}

void HideBanner() { SDKInterface::GetInstance().HideBanner(); }

void RestoreBanner() {
    if (GameFlow::BannerShown()) SDKInterface::GetInstance().ShowBanner();
}

void Countdown::Start(engine::RichText* label) {
    EndlessTreasureMgr::GetInstance().ShowRemainingTime(label);
    // Unscaled time keeps the countdown running when the game's time scale changes.
    last_ = engine::Time::UnscaledTime();
}

void Countdown::Tick(engine::RichText* label) {
    const double now = engine::Time::UnscaledTime();
    if (now - last_ < 1.0) return;
    // Counting from now, not from last_ + 1, gives one write after a long pause instead of several
    // in a row.
    last_ = now;
    EndlessTreasureMgr::GetInstance().ShowRemainingTime(label);
}

}  // namespace game::endless
