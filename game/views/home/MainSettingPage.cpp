/*
 * Runs the settings tab: pager calls move, size or hide the page's own rect and canvas, while
 * content_ fills in the settings themselves. Init has to come first, because it binds the nodes
 * and gets the canvas that SetActive switches. From OnOpen to OnClose, bus events each refresh one
 * part of the content; OnOpen also refreshes all of it, which picks up changes made while the page
 * was not listening.
 */
#include "game/views/home/MainSettingPage.h"

#include <utility>

#include "engine/core/Transform.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ZEventSystem.h"
#include "game/core/ZeventHandler.h"
#include "game/views/home/MainWindowView.h"

namespace game {

void MainSettingPage::Init(GetZel getListener, DragAction /*onStartDrag*/, DragAction /*onDrag*/,
                           DragAction /*onStopDrag*/) {
    InitRoot();
    canvas_ = gameObject()->GetOrAddComponent<engine::Canvas>();
    // An empty getListener falls back to ZEventListener::Get.
    content_.Init(transform(), [getListener = std::move(getListener)](engine::GameObject* node) {
        return getListener ? getListener(node) : ZEventListener::Get(node);
    });
}

void MainSettingPage::SetLayout(engine::Vector2 pageSize, engine::Vector2 /*areaSize*/) {
    // Kept so that Relayout, which takes no size, can run again later by itself.
    pageSize_ = pageSize;
    Relayout();
    // The background takes the full page height, though the root stops short by the banner: with a
    // page 1000 high and a banner of 100, the root is 900 and the background 1000.
    if (engine::RectTransform* bg = content_.GetSettingBgRect()) {
        bg->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, pageSize.x);
        bg->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, pageSize.y);
    }
}

void MainSettingPage::Relayout() {
    engine::RectTransform* root = GetSelfRect();
    if (!root) return;
    root->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, pageSize_.x);
    root->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, pageSize_.y - MainWindowView::BannerHeight());
}

void MainSettingPage::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetSettingTittleTmpu(), "MainSettingTittle");
    content_.RefreshTexts();
    LocalizationMgr::SetLocalizedText(GetYourNameTmpu(), "YourName");
}

void MainSettingPage::OnOpen() {
    Listen(true);
    Refresh();
}

void MainSettingPage::OnClose() { Listen(false); }

void MainSettingPage::SetActive(bool on) {
    // Only drawing is switched; the object stays active and its handlers stay registered while
    // hidden.
    if (engine::Canvas* canvas = canvas_.Get()) canvas->SetEnabled(on);
}

void MainSettingPage::SetVisible(bool visible) { SetActive(visible); }

void MainSettingPage::SetPosition(engine::Vector2 position) {
    if (engine::RectTransform* root = GetSelfRect()) root->SetAnchoredPosition(position);
}

void MainSettingPage::Refresh() { content_.RefreshAll(); }

void MainSettingPage::Listen(bool on) {
    // Makes repeated calls harmless, such as OnDestroy after OnClose.
    if (on == listening_) return;
    listening_ = on;
    using E = ZEventType;
    auto handler = [this](void (SettingContent::*step)()) {
        return ZeventHandler(this, [this, step](const engine::Args&) { (content_.*step)(); });
    };
    const std::pair<E, void (SettingContent::*)()> handlers[] = {
        {E::OnFbStateChange, &SettingContent::HideFbBtn},
        {E::OnPortraitChange, &SettingContent::RefreshPortrait},
        {E::OnNameChange, &SettingContent::RefreshName},
        {E::OnGoldPortraitChange, &SettingContent::RefreshGoldLook},
    };
    for (const auto& [event, step] : handlers) {
        if (on)
            ZEventSystem::Regist(event, this, handler(step));
        else
            ZEventSystem::UnRegist(event, this);
    }
}

void MainSettingPage::OnDestroy() {
    // The bus does not notice destroyed owners.
    Listen(false);
    content_.Clear();
    MainSettingPageViewRefs::OnDestroy();
}

}  // namespace game
