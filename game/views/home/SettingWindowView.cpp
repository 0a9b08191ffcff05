/*
 * Joins the window's own top bar to the shared settings content, both bound from the same root
 * transform, and passes the window's lifecycle calls on to that content. The base class runs first
 * on setup and last on teardown.
 */
#include "game/views/home/SettingWindowView.h"

#include "engine/core/Transform.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainWindowView.h"

namespace game {

void SettingWindowView::OnInit() {
    SettingViewRefs::OnInit();
    content_.Init(transform(), [](engine::GameObject* node) { return ZEventListener::Get(node); });
    if (ZEventListener* listener = ZEventListener::Get(GetCloseBtn())) listener->OnClick = [this] { OnCloseClicked(); };
}

void SettingWindowView::OnDestroy() {
    content_.Clear();
    SettingViewRefs::OnDestroy();
}

void SettingWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "MainSettingTittle");
    content_.RefreshTexts();
}

void SettingWindowView::OnOpen() {
    SettingViewRefs::OnOpen();
    // Rereads everything on each open, so changes made while the window was closed show up.
    content_.RefreshAll();
}

void SettingWindowView::OnSetUISize() {
    SettingViewRefs::OnSetUISize();
    // The stored offset, not the safe-area one: a showing banner takes the bottom inset's place.
    if (auto* rect = engine::RectTransform::Of(transform()))
        rect->SetOffsetMin(OriginOffsetMin + engine::Vector2{0, MainWindowView::BannerHeight()});
}

engine::Coroutine SettingWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(transform()); }

void SettingWindowView::OnCloseClicked() {
    GameUtil::PlayClickFeedback();
    UIMgr::GetInstance().Close(UIId::Setting);
}

}  // namespace game
