// GuideParam: one step of the general tutorial window `Guide`, as its callers (home-screen and
// scene-building features) hand it over: the element to frame and to click, the arrow's side,
// the text box and how the step ends. It travels as the window's first open argument, a payload
// (MakeArgs); a missing or mistyped argument reads as the all-zero step.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/widgets/GuideArrow.h"

namespace game {

struct GuideParam {
    GuideDir Dir = GuideDir::B;
    // The element to frame and to click.
    engine::WeakRef<engine::RectTransform> UI;
    // The element lifted above the dim; UI when none.
    engine::WeakRef<engine::RectTransform> ShowUI;
    // Localization key of the text box; empty: no text box.
    std::string ShowText;
    // Extra distance of the text box from the frame.
    float TextOffset = 0;
    // No dim, no frame, nothing lifted: any press ends the step.
    bool FreeGuide = false;
    // Only the text box's OK button ends the step.
    bool RequireOK = false;
    // Runs when the step ends; when none, the framed element's own click runs.
    std::function<void()> ClickAct;

    engine::Args MakeArgs() const { return engine::Args{engine::Value::Payload(std::make_shared<const GuideParam>(*this))}; }
    static GuideParam Read(const engine::Value& value) {
        if (const auto* payload = std::get_if<engine::PayloadValue>(&value.data))
            if (payload->type == engine::EnumTypeTag<GuideParam>() && payload->ptr)
                return *static_cast<const GuideParam*>(payload->ptr.get());
        return {};
    }
};

}  // namespace game
