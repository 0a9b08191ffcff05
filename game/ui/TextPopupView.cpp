/*
 * Fills a small popup from the lists its subclass passed in: OnInit binds a tap to each closing
 * place, and each text refresh writes the labels anew. Lookups start at the weak root that OnInit
 * stores, so OnInit must run before them. A path with no node is recorded in missing_ and skipped,
 * and the remaining paths are still handled.
 */
#include "game/ui/TextPopupView.h"

#include "engine/ui/RichText.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ZEventListener.h"
#include "game/ui/UIMgr.h"

namespace game {

void TextPopupView::OnInit() {
    // Set before the loop below, because SetTap looks its paths up from this root; without it the
    // closing places would be noted as missing.
    root_ = transform();
    if (engine::Transform* festival = transform()->Find(FestivalPath))
        GameUtil::AddFestivalDecoration(engine::RectTransform::Of(festival));
    // The dimmed backdrop closes quietly; every other closing place is a button.
    for (const char* path : closePaths_) {
        const bool feedback = std::string_view(path) != BackdropPath;
        // The flag is copied into the tap, since the loop's own variable is gone when the tap
        // comes.
        SetTap(path, [this, feedback] {
            if (feedback) GameUtil::PlayClickFeedback();
            CloseSelf();
        });
    }
}

void TextPopupView::OnDestroy() { root_.Reset(); }

void TextPopupView::OnRefreshTexts() {
    engine::Transform* root = Root();
    // After OnDestroy a refresh ends here, before any path could be noted as missing.
    if (!root) return;
    for (const TextEntry& entry : texts_) {
        engine::GameObject* node = engine::FindNode(root->gameObject(), entry.Path);
        auto* label = node ? node->GetOrAddComponent<engine::RichText>() : nullptr;
        if (!label) {
            NoteMissing(entry.Path);
            continue;
        }
        if (entry.Arg) LocalizationMgr::SetLocalizedFormat(label, entry.Key, false, entry.Arg());
        else LocalizationMgr::SetLocalizedText(label, entry.Key);
    }
}

engine::Coroutine TextPopupView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(MainRect()); }

engine::Coroutine TextPopupView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(MainRect()); }

engine::Transform* TextPopupView::MainRect() const {
    engine::Transform* root = Root();
    engine::GameObject* node = root ? engine::FindNode(root->gameObject(), "main_rect") : nullptr;
    return node ? node->transform() : nullptr;
}

bool TextPopupView::SetTap(const char* path, std::function<void()> action) {
    engine::Transform* root = Root();
    engine::GameObject* node = root ? engine::FindNode(root->gameObject(), path) : nullptr;
    ZEventListener* listener = ZEventListener::Get(node);
    if (!listener) {
        NoteMissing(path);
        return false;
    }
    listener->OnClick = std::move(action);
    return true;
}

void TextPopupView::SetPlainText(const char* path, const std::string& text) {
    engine::Transform* root = Root();
    // With no root the node is null too, so a call before OnInit records the path as missing.
    engine::GameObject* node = root ? engine::FindNode(root->gameObject(), path) : nullptr;
    if (node) LocalizationMgr::SetText(node->GetOrAddComponent<engine::RichText>(), text);
    else NoteMissing(path);
}

void TextPopupView::NoteMissing(const char* path) {
    // The list holds strings, so the search compares characters, not addresses: a label missing at
    // ten refreshes is listed once.
    if (std::find(missing_.begin(), missing_.end(), path) == missing_.end()) missing_.emplace_back(path);
}

void TextPopupView::CloseSelf() const { UIMgr::GetInstance().Close(id_); }

}  // namespace game
