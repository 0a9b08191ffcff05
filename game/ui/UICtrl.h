// UICtrl<T>: the controller base typed over its window's view class T; every window controller
// derives from it.
#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/Object.h"
#include "game/core/TypeName.h"
#include "game/ui/UICtrlBase.h"
#include "game/ui/UIViewBase.h"

namespace game {

template <class T>
class UICtrl : public UICtrlBase {
public:
    // Null until the window is first loaded, and once its view has been destroyed.
    T* View() const { return view_.Get(); }

    UIViewBase* GetView() const override { return view_.Get(); }
    void SetView(UIViewBase* view) override {
        if (!view) {
            view_.Reset();
            return;
        }
        T* typed = dynamic_cast<T*>(view);
        // The template carries the wrong view class.
        if (!typed)
            throw std::invalid_argument("view " + TypeName(typeid(*view)) + " is not a " + TypeName(typeid(T)));
        view_ = typed;
    }
    void ClearView() override { view_.Reset(); }

private:
    engine::WeakRef<T> view_;
};

}  // namespace game
