// Button: invokes its click signal when clicked while interactable.
//
//   button->OnClick().AddListener([this] { Close(); });
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Signal.h"

namespace engine {

class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler {
public:
    Signal<>& OnClick() { return onClick_; }
    void OnPointerClick(PointerEventData& e) override;

private:
    Signal<> onClick_{"Button click"};
};

}  // namespace engine
