// The two left/right selectors of the team forms (templates UI_COMMON_HORIZON_SELECTOR and
// UI_COMMON_HORIZON_SELECTOR_DARK): a team's open status and its minimum join level. A form puts
// the template under a rect of its own, adds the selector, calls Init and binds the two buttons to
// Prev and Next itself: the selectors do not listen to their buttons.
#pragma once

#include <array>
#include <functional>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIBindings.h"
#include "game/ui/widgets/IHorizonSelector.h"
#include "game/ui/widgets/WidgetFactory.h"

// clang-format off
#define TRAYFALL_HORIZON_SELECTOR_BINDINGS(X) \
    X(ValueTmpu, engine::RichText, "value_tmpu") \
    X(RightBtn, engine::Button, "right_btn") \
    X(LeftBtn, engine::Button, "left_btn") \
    X(BgImg, engine::Image, "bg_img")
// clang-format on

namespace game {

class HorizonSelectorViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_HORIZON_SELECTOR_BINDINGS)

public:
    void BindRoot() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

// What both selectors share: the binding root, the wrap flag and the two buttons.
class TeamHorizonSelector : public HorizonSelectorViewRefs, public IHorizonSelector {
public:
    void Init(bool loop) override {
        BindRoot();
        loop_ = loop;
    }
    engine::Button* GetNextButton() override { return GetRightBtn(); }
    engine::Button* GetPrevButton() override { return GetLeftBtn(); }

protected:
    bool loop_ = false;
};

// Public (value 1) or private (value 2); stepping wraps when made to.
class TeamStatusSelector : public TeamHorizonSelector {
public:
    static constexpr int StatusCount = 2;
    // The texts of the statuses, by index (value - 1).
    static const std::array<const char*, StatusCount>& TeamTypes();

    void Reset() override;
    void Refresh() override { ShowText(); }
    int GetValue() const override { return index_ + 1; }
    // No range check: a value without a text keeps the label as it was.
    void SetValue(int value) override;
    bool Next() override { return Step(1); }
    bool Prev() override { return Step(-1); }

private:
    bool Step(int delta);
    void ShowText();

    int index_ = 0;
};

// The minimum player level to join, in steps of 50, up to the player's own level rounded down to
// a step.
class TeamMinLevelSelector : public TeamHorizonSelector {
public:
    static constexpr int MoveStep = 50;

    void Reset() override;
    void Refresh() override {}
    int GetValue() const override { return value_; }
    // No range check: the value shows as given.
    void SetValue(int value) override;
    bool Next() override { return Step(MoveStep); }
    bool Prev() override { return Step(-MoveStep); }

    // The player's level (CurLevel) rounded down to a step.
    static int GetMaxLevel();
    // The level the reach-max notice names: one step above the cap.
    static int GetNextMaxLevel() { return GetMaxLevel() + MoveStep; }
    // The main notice "TeamMinLevelReachMax" with GetNextMaxLevel, which a form shows when Next
    // answers false.
    static void ShowReachMaxNotice();

private:
    bool Step(int delta);
    void ShowText();

    int value_ = 0;
};

// A selector of that kind on a new copy of the selector template under the rect, initialised
// (stepping wraps when told to); null without the template.
template <class TSelector>
TSelector* MakeTeamSelector(PrefabName name, engine::RectTransform* parent, bool wrap) {
    engine::GameObject* go = WidgetFactory::Instantiate(name, parent);
    if (!go) return nullptr;
    auto* selector = go->AddComponent<TSelector>();
    selector->Init(wrap);
    return selector;
}

// Binds the four buttons of a form's two selectors with `bind`: each button steps its selector, and
// Next of a minimum level that cannot rise shows the reach-max notice. The selectors are looked up
// again at each click (the form may have lost them).
void BindTeamSelectorButtons(engine::WeakRef<TeamStatusSelector> status, engine::WeakRef<TeamMinLevelSelector> minLevel,
                             const std::function<void(engine::Button*, std::function<void()>)>& bind);

}  // namespace game
