// MainSettingPage: the settings tab of the main window (tab 4, template UI_MAIN_SETTING_RECT). It
// shows the shared settings content under its own title; it has no top bar. The page hears the
// account, portrait, name and gold-portrait events between the main window's open and close, and
// takes only its own handlers off the bus again.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "game/ui/windows/IMainPage.h"
#include "game/views/home/MainSettingPageViewRefs.h"
#include "game/views/home/SettingContent.h"

namespace game {

class MainSettingPage : public MainSettingPageViewRefs, public IMainPage {
public:
    void Init(GetZel getListener, DragAction onStartDrag, DragAction onDrag, DragAction onStopDrag) override;
    TopWidget* GetTopWidget() override { return nullptr; }
    void SetLayout(engine::Vector2 pageSize, engine::Vector2 areaSize) override;
    void Relayout() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override {}
    void OnPageSelected() override {}
    void SetActive(bool on) override;
    void SetPosition(engine::Vector2 position) override;
    void SetVisible(bool visible) override;
    void Refresh() override;
    void OnDestroy() override;

    void Listen(bool on);
    SettingContent& Content() { return content_; }

private:
    engine::WeakRef<engine::Canvas> canvas_;
    engine::Vector2 pageSize_;
    SettingContent content_;
    bool listening_ = false;
};

}  // namespace game
