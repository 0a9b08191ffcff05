#include "game/ui/LanguageView.h"

#include "game/core/GameUtil.h"
#include "game/data/LocalStore.h"
#include "game/ui/UIMgr.h"

namespace game {

LanguageView::LanguageView()
    : TextPopupView(UIId::Language, {{"main_rect/tittle/tittle_tmpu", "LanguageTittle", {}}},
                    {"main_rect/close_btn", "bg_close_go"}) {}

void LanguageView::OnInit() {
    TextPopupView::OnInit();
    SetTap("debug_go", [this] { TapDebugSpot(GameUtil::GetNowSeconds()); });
}

void LanguageView::OnOpen() { RefreshMarks(); }

void LanguageView::OnUpdate() {
    if (debugTaps_ >= 1 && GameUtil::GetNowSeconds() - lastDebugTap_ > DebugTapGap) debugTaps_ = 0;
}

void LanguageView::SelectLanguage(LanguageId language) {
    LocalStore::SetInt(PrefKey::CurrentLanguage, static_cast<int>(language));
    UIMgr::GetInstance().RefreshAllTexts();
    RefreshMarks();
}

bool LanguageView::IsSelected(LanguageId language) const { return selected_ == language; }

bool LanguageView::TapDebugSpot(double now) {
#ifdef TRAYFALL_DEV
    if (debugTaps_ >= 1 && now - lastDebugTap_ > DebugTapGap) debugTaps_ = 0;
    ++debugTaps_;
    lastDebugTap_ = now;
    if (debugTaps_ < DebugTaps) return false;
    debugTaps_ = 0;
    UIMgr::GetInstance().Open(UIId::Debug, {});
    CloseSelf();
    return true;
#else
    (void)now;
    return false;
#endif
}

void LanguageView::RefreshMarks() { selected_ = static_cast<LanguageId>(LocalStore::GetInt(PrefKey::CurrentLanguage)); }

}  // namespace game
