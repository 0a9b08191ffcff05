// BackgroundViewRefs: the widget bindings of the background window: its root transform and the
// picture rect `bg_rect`.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIViewBase.h"
#include "game/ui/UIWidget.h"

namespace game {

class BackgroundViewRefs : public UIViewBase {
public:
    engine::Transform* Root() const { return root_.Get(); }
    void SetRoot(engine::Transform* root) { root_ = root; }
    engine::RectTransform* BgRect() { return bgRect_.Get(Root()); }

    void OnInit() override { SetRoot(transform()); }
    void OnDestroy() override {
        root_.Reset();
        ClearWidgets(bgRect_);
    }

private:
    engine::WeakRef<engine::Transform> root_;
    UIWidget<engine::RectTransform> bgRect_{"bg_rect"};
};

}  // namespace game
