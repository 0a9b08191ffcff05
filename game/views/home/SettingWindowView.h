// SettingWindowView: the settings window (window Setting, view name "SettingView") that the home
// tab's settings button opens. It shows the shared settings content under its own title and close
// button, plays the common open animation, and keeps its bottom edge above a showing banner ad
// instead of the bottom safe-area inset. Its controller routes the account, portrait, name and
// gold-portrait events here while the window is open.
#pragma once

#include "engine/core/Coroutine.h"
#include "game/views/home/SettingContent.h"
#include "game/views/home/SettingViewRefs.h"

namespace game {

class SettingWindowView : public SettingViewRefs {
public:
    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnSetUISize() override;
    engine::Coroutine PlayOpenAnim() override;

    void HideFbBtn() override { content_.HideFbBtn(); }
    void RefreshPortrait() override { content_.RefreshPortrait(); }
    void RefreshName() override { content_.RefreshName(); }
    void HandleGoldPortraitChange() override { content_.RefreshGoldLook(); }

    void OnCloseClicked();
    SettingContent& Content() { return content_; }

private:
    SettingContent content_;
};

}  // namespace game
