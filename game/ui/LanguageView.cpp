/*
 * Builds one tappable row per language and keeps the marked row in line with the stored choice. A
 * tap goes through SelectLanguage, which writes the store, refreshes the texts and then has
 * RefreshMarks read the store back into selected_. A separate tap counter opens the debug window
 * in development builds.
 */
#include "game/ui/LanguageView.h"

#include "engine/ui/TemplateLibrary.h"
#include "game/core/GameUtil.h"
#include "game/core/ZEventListener.h"
#include "game/data/LocalStore.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"

namespace game {

LanguageView::LanguageView()
    : TextPopupView(UIId::Language, {{"main_rect/tittle/tittle_tmpu", "LanguageTittle", {}}},
                    {"main_rect/close_btn", "bg_close_go"}) {}

void LanguageView::OnInit() {
    TextPopupView::OnInit();
    // Set before the early return below, so the spot works even when no rows can be made.
    SetTap("debug_go", [this] { TapDebugSpot(GameUtil::GetNowSeconds()); });
    engine::Transform* root = Root();
    engine::GameObject* list = root ? engine::FindNode(root->gameObject(), "main_rect/lan_rect") : nullptr;
    rows_.clear();
    if (!list || !rowMaker_) return;
    for (int i = 0; i < LanguageCount; ++i) {
        const auto language = static_cast<LanguageId>(i);
        LanguageRow* row = rowMaker_(list->transform());
        if (!row) continue;
        row->Init(language);
        engine::Component* part = row->AsComponent();
        rows_.emplace_back(part);
        // The language is captured by value, so each row keeps its own after the loop moves on.
        if (ZEventListener* listener = ZEventListener::Get(part->gameObject()))
            listener->OnClick = [this, language] {
                GameUtil::PlayClickFeedback();
                SelectLanguage(language);
            };
    }
}

void LanguageView::OnOpen() { RefreshMarks(); }

void LanguageView::OnUpdate() {
    if (debugTaps_ >= 1 && GameUtil::GetNowSeconds() - lastDebugTap_ > DebugTapGap) debugTaps_ = 0;
}

void LanguageView::SelectLanguage(LanguageId language) {
    // Stored first, because RefreshMarks takes the selection from here.
    LocalStore::SetInt(PrefKey::CurrentLanguage, static_cast<int>(language));
    SDKInterface::GetInstance().SetTa(
        [language](TaProperties& properties) { properties.emplace_back("language", EnumName(language)); });
    UIMgr::GetInstance().RefreshAllTexts();
    RefreshMarks();
}

bool LanguageView::IsSelected(LanguageId language) const { return selected_ == language; }

bool LanguageView::TapDebugSpot(double now) {
#ifdef TRAYFALL_DEV
    // The comparison is strict: a gap of exactly DebugTapGap still continues the series.
    if (debugTaps_ >= 1 && now - lastDebugTap_ > DebugTapGap) debugTaps_ = 0;
    ++debugTaps_;
    lastDebugTap_ = now;
    if (debugTaps_ < DebugTaps) return false;
    // Cleared before opening, so the next series starts from zero.
    debugTaps_ = 0;
    UIMgr::GetInstance().Open(UIId::Debug, {});
    CloseSelf();
    return true;
#else
    (void)now;
    return false;
#endif
}

void LanguageView::RefreshMarks() {
    selected_ = static_cast<LanguageId>(LocalStore::GetInt(PrefKey::CurrentLanguage));
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (auto* row = dynamic_cast<LanguageRow*>(rows_[i].Get()))
            row->SetSelected(static_cast<int>(i) == static_cast<int>(selected_));
}

}  // namespace game
