// GuideTextWidget: the text box of the tutorial windows (template UI_GUIDE_TEXT_WIDGET). The box
// grows with its text, never below its template size, and may carry an OK button below it; the
// widget is as tall as both together.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class GuideTextWidgetViewRefs : public UINodeRefs {
public:
    // The box.
    engine::RectTransform* GetContentRect() { return contentRect_.Get(GetRoot()); }
    engine::RichText* GetShowTmpu() { return showTmpu_.Get(GetRoot()); }
    engine::Button* GetOkBtn() { return okBtn_.Get(GetRoot()); }
    engine::RichText* GetOkTmpu() { return okTmpu_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(contentRect_, showTmpu_, okBtn_, okTmpu_); }

private:
    UIWidget<engine::RectTransform> contentRect_{"content_rect"};
    UIWidget<engine::RichText> showTmpu_{"content_rect/bg/show_tmpu"};
    UIWidget<engine::Button> okBtn_{"ok_btn"};
    UIWidget<engine::RichText> okTmpu_{"ok_btn/ok_tmpu"};
};

class GuideTextWidget : public GuideTextWidgetViewRefs {
public:
    // The text's margins inside the box; the sides keep it clear of the bubble's rounded ends.
    struct Margins {
        float Top, Bottom, Right, Left;
    };
    static constexpr Margins TextMargins{15, 25, 70, 70};

    void Init();
    // The key's text; with onOk the OK button shows below the box and calls it.
    void SetText(const std::string& key, std::function<void()> onOk);
    void RefreshTexts();

    engine::Vector2 BoxBaseSize() const { return boxBaseSize_; }

private:
    engine::WeakRef<engine::RectTransform> ownRect_;
    engine::WeakRef<engine::RectTransform> textRect_;
    engine::WeakRef<engine::RectTransform> okRect_;
    engine::Vector2 boxBaseSize_;
    float textBaseWidth_ = 0;
    float textBaseHeight_ = 0;
};

}  // namespace game
