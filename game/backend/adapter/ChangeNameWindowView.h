// ChangeNameWindowView: the change-name window (ChangeName, template UI_CHANGE_NAME). The player
// types a display name; the window checks its length, its characters and the bad-word list and,
// when it passes, stores it, saves it to the backend, sets the analytics user property and
// announces it (OnNameChange). It serves the first name input (opened with the argument true),
// which the rank page asks for once, and a rename (no argument); only renames are counted in
// ChangeNameCount. Refusals show a notice at show_notice_rect and empty the field; the window then
// stays open.
#pragma once

#include <string>

#include "engine/core/Coroutine.h"
#include "game/backend/adapter/ChangeNameViewRefs.h"

namespace game {

class ChangeNameWindowView : public ChangeNameViewRefs {
public:
    static constexpr int NameCharacterLimit = 11;
    static constexpr int MinNameLength = 3;

    void OnInit() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

private:
    // Every change of the field's text: characters outside the name alphabet are taken out.
    void OnInputChanged(const std::string& text);
    void OnConfirm();
    void ShowNotice(const char* key);
    // True (and the notice, and the field emptied) when the name holds a listed word.
    bool RefuseBadWord(const std::string& name);
    void ClearInput();
    static void CloseSelf();
};

}  // namespace game
