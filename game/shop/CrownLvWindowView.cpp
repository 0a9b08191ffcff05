/*
 * Shows the stored crown level as a filled bar and a count, above five badges that OnInit builds
 * once and that do not change with the level. OnOpen reads the level again at each opening. Both
 * buttons go through Close, which uses the window and arguments kept by SetParam.
 */
#include "game/shop/CrownLvWindowView.h"

#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ZEventListener.h"
#include "game/data/LocalStore.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/CommonCrownLvWidget.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

void CrownLvWindowView::OnInit() {
    CrownLvViewRefs::OnInit();
    // The order matters: the anchor at index 0 gets the badge of level 1, the one at index 4 that
    // of level 5.
    engine::RectTransform* anchors[MaxLevel] = {GetCrown1Rect(), GetCrown2Rect(), GetCrown3Rect(), GetCrown4Rect(),
                                                GetCrown5Rect()};
    for (int i = 0; i < MaxLevel; ++i) {
        // A missing anchor or badge skips that level alone; the others are still built.
        if (!anchors[i]) continue;
        auto* badge = WidgetFactory::Make<CommonCrownLvWidget>(PrefabName::UI_COMMON_CROWN_LV_WIDGET, anchors[i]);
        if (!badge) continue;
        badge->Init(false);
        engine::RectTransform::Ensure(badge->gameObject())->SetAnchoredPosition({0, 0});
        badge->SetCrownLv(i + 1);
    }
    for (engine::Component* button : {static_cast<engine::Component*>(GetCloseBtn()),
                                      static_cast<engine::Component*>(GetContinueBtn())})
        if (ZEventListener* listener = ZEventListener::Get(button))
            listener->OnClick = [this] {
                GameUtil::PlayClickFeedback();
                Close();
            };
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void CrownLvWindowView::OnDestroy() { CrownLvViewRefs::OnDestroy(); }

void CrownLvWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "CrownLvTittle");
    LocalizationMgr::SetLocalizedText(GetDescTmpu(), "CrownLvDesc");
    LocalizationMgr::SetLocalizedText(GetContinueTmpu(), "ContinueButton");
}

void CrownLvWindowView::OnOpen() {
    const int level = LocalStore::GetInt(PrefKey::CrownLv);
    // The cast keeps the division from being done in whole numbers: level 3 fills 0.6 of the bar
    // and reads "3/5", where 3 / 5 as integers would give 0.
    if (engine::Image* fill = GetFillImg()) fill->SetFillAmount(static_cast<float>(level) / MaxLevel);
    LocalizationMgr::SetText(GetProgressTmpu(), std::to_string(level) + "/" + std::to_string(MaxLevel));
}

engine::Coroutine CrownLvWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine CrownLvWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

void CrownLvWindowView::SetParam(UIId returnWindow, const std::optional<engine::Args>& returnArgs) {
    returnWindow_ = returnWindow;
    returnArgs_ = returnArgs;
}

void CrownLvWindowView::Close() {
    UIMgr& windows = UIMgr::GetInstance();
    windows.Close(UIId::CrownLv);
    // Runs after the close; with None kept, no window follows.
    if (returnWindow_ != UIId::None) windows.Open(returnWindow_, returnArgs_.value_or(engine::Args{}));
}

}  // namespace game
