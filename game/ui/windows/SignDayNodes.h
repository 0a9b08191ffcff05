// The day cards of the sign-in window: SignDay for days 1 to 6 (template UI_SIGN_NODE) and the
// wide SignDayWide for day 7 (UI_SIGN_NODE_SEVEN), each award a SignAward tile (UI_SIGN_AWARD).
// The window decides the awards and the states and grants; the cards only show them. A card's
// border (with its glow, day text, description and collect label) shows on today's and later
// days, the past background and the collected mark on days already signed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/ISignDayNode.h"
#include "game/ui/windows/ProgressViewRefs.h"


namespace game {

class SignAward : public SignAwardViewRefs {
public:
    void BindRoot() { InitRoot(); }
    // The icon at its native size (none for an empty name) and the count text.
    void Set(const std::string& sprite, const std::string& text);
};

// What both card kinds read from their template: the two border sprites and the collect label's
// two colours.
struct SignDayLook {
    std::string CurBorder;
    std::string FutureBorder;
    engine::Color CurTxtColor{1, 1, 1, 1};
    engine::Color FutureTxtColor{1, 1, 1, 1};
};

class SignDay : public SignDayViewRefs {
public:
    SignDayLook Look;

    void BindRoot() override { InitRoot(); }
    void SetDay(int day, const std::vector<PropConfig>& awards) override;
    void OnRefreshTexts() override;
    void SetState(ProgressNodeState state) override;
    void OnDestroy() override;

    int Day() const { return day_; }
    const std::vector<engine::WeakRef<SignAward>>& Tiles() const { return tiles_; }

private:
    int day_ = 0;
    ProgressNodeState state_ = ProgressNodeState::Future;
    std::vector<engine::WeakRef<SignAward>> tiles_;
};

class SignDayWide : public SignDayWideViewRefs {
public:
    SignDayLook Look;

    void BindRoot() override { InitRoot(); }
    void SetDay(int day, const std::vector<PropConfig>& awards) override;
    void OnRefreshTexts() override;
    void SetState(ProgressNodeState state) override;
    void OnDestroy() override;

private:
    int day_ = 0;
    ProgressNodeState state_ = ProgressNodeState::Future;
    engine::WeakRef<SignAward> tile_;
};

// Registers the three components with their template fields.
void RegisterSignDayNodes();

}  // namespace game
