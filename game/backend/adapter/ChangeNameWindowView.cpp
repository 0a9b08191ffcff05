/*
 * Takes a display name from the input field to the local store and the backend. OnInit binds the
 * buttons, while OnOpen and OnClose add and remove the field's listener for each showing. During
 * typing OnInputChanged strips unsupported characters; the confirm button runs OnConfirm, which
 * checks the trimmed name once more, stores it, announces it and closes the window.
 */
#include "game/backend/adapter/ChangeNameWindowView.h"

#include <memory>

#include "engine/ui/Utf8.h"
#include "game/backend/adapter/BadWordFilter.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TextKey.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/services/SDKInterface.h"
#include "game/ui/PopParam.h"
#include "game/ui/UIMgr.h"

namespace game {

namespace {

std::string TrimSpaces(const std::string& text) {
    constexpr const char* blanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    // For two spaces, "Bob" and a space, first is 2 and the last non-blank is 4, so the length is
    // 4 - 2 + 1 = 3.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

void BindClick(engine::GameObject* node, std::function<void()> action) {
    if (ZEventListener* listener = ZEventListener::Get(node, false)) listener->OnClick = std::move(action);
}

}  // namespace

void ChangeNameWindowView::OnInit() {
    // The base sets the root the getters below search from, so it has to run first.
    ChangeNameViewRefs::OnInit();
    if (engine::InputField* field = GetNameTinput()) field->SetCharacterLimit(NameCharacterLimit);
    BindClick(GetBgCloseGo(), [] { CloseSelf(); });
    BindClick(GetCloseBtn(), [] {
        GameUtil::PlayClickFeedback();
        CloseSelf();
    });
    BindClick(GetConfirmBtn(), [this] { OnConfirm(); });
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void ChangeNameWindowView::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), FirstInput ? "InputNameTittle" : "ChangeNameTittle");
    LocalizationMgr::SetLocalizedText(GetDescTmpu(), FirstInput ? "InputNameDesc" : "ChangeNameDesc");
    LocalizationMgr::SetLocalizedText(GetNameHintTmpu(), "ChangeNameHint");
    LocalizationMgr::SetLocalizedText(GetConfirmTmpu(), "ChangeNameConfirm");
}

void ChangeNameWindowView::OnOpen() {
    engine::InputField* field = GetNameTinput();
    if (!field) return;
    // Emptied before the listener is added, so this change does not reach OnInputChanged.
    field->SetText("");
    field->OnValueChanged().AddListener([this](const std::string& text) { OnInputChanged(text); });
}

void ChangeNameWindowView::OnClose() {
    // Removes every listener of the field, not just the one from OnOpen. Without this, each
    // reopening of the same view would add one more and a single edit would be handled several
    // times.
    if (engine::InputField* field = GetNameTinput()) field->OnValueChanged().RemoveAllListeners();
}

engine::Coroutine ChangeNameWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine ChangeNameWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

void ChangeNameWindowView::CloseSelf() { UIMgr::GetInstance().Close(UIId::ChangeName); }

void ChangeNameWindowView::ShowNotice(const char* key) {
    auto pop = std::make_shared<PopParam>();
    if (engine::RectTransform* at = GetShowNoticeRect()) pop->PosTrans = at;
    pop->Content = key;
    pop->Translate = true;
    ZEventSystem::Dispatch(ZEventType::OnMainPop, {engine::Value::Payload<PopParam>(pop)});
}

void ChangeNameWindowView::ClearInput() {
    if (engine::InputField* field = GetNameTinput()) field->SetText("");
}

void ChangeNameWindowView::OnInputChanged(const std::string& text) {
    bool unchanged = true;
    std::string filtered = GameUtil::FilterChars(text, unchanged, false);
    if (unchanged) return;
    // Setting the text raises this handler once more, with a text that passes.
    if (engine::InputField* field = GetNameTinput()) field->SetText(filtered);
    ShowNotice(TextKey("NameCharacterNotSupport"));
}

bool ChangeNameWindowView::RefuseBadWord(const std::string& name) {
    std::string unused;
    // Only the verdict counts, so the output text is dropped. The mask still has an effect: its
    // characters are taken out of a listed word before the search, so an entry "a*b" is looked for
    // as "ab".
    if (!BadWordFilter::FilterBadWords(name, unused, 1, true, false, "*")) return false;
    ClearInput();
    ShowNotice(TextKey("NameHasBadWord"));
    return true;
}

void ChangeNameWindowView::OnConfirm() {
    GameUtil::PlayClickFeedback();
    engine::InputField* field = GetNameTinput();
    // A missing field counts as an empty name, and an empty or all-blank name just closes the
    // window without a notice.
    const std::string name = TrimSpaces(field ? field->GetText() : std::string());
    if (name.empty()) {
        CloseSelf();
        return;
    }
    // Counted in code points after trimming, so "ab" between spaces has length 2 and falls under
    // the minimum of 3.
    const size_t length = engine::Utf8::Length(name);
    if (length < static_cast<size_t>(MinNameLength)) {
        ClearInput();
        ShowNotice(TextKey("NameTooShort"));
    }
    bool permitted = true;
    // Called for its verdict alone: the returned text is dropped, and a name with an unsupported
    // character is refused here, not corrected.
    GameUtil::FilterChars(name, permitted, false);
    if (!permitted) {
        ClearInput();
        ShowNotice(TextKey("NameCharacterNotSupport"));
        // The name is refused already, so the answer is ignored; the call adds the bad-word notice
        // when that applies too.
        RefuseBadWord(name);
        return;
    }
    if (RefuseBadWord(name)) return;
    // A short name got its notice above but went on through the other checks; it stops here,
    // before anything is stored.
    if (length < static_cast<size_t>(MinNameLength)) return;
    // Confirming the stored name again saves, counts and announces nothing, and leaves the window
    // open.
    if (name == LocalStore::GetString(PrefKey::Name)) return;

    LocalStore::SetString(PrefKey::Name, name);
    SDKInterface::GetInstance().SetTa([&](TaProperties& p) { p.emplace_back("user_name", name); });
    QuillmarkHelper::GetInstance().SaveData({StringDataField("Name", name)});
    if (!FirstInput) LocalStore::SetInt(PrefKey::ChangeNameCount, LocalStore::GetInt(PrefKey::ChangeNameCount) + 1);
    LocalStore::Save();  // a rename is rare and counted: it reaches the disk at once
    // Sent after the name is stored, so a listener that reads LocalStore finds the new one.
    ZEventSystem::Dispatch(ZEventType::OnNameChange, {});
    CloseSelf();
}

}  // namespace game
