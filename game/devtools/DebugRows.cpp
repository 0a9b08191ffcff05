/*
 * Writes texts and marks into the debug panel's row widgets and skips a widget whose getter
 * returns null; Init is meant for a newly made row, Fill for each refresh.
 */
#include "game/devtools/DebugRows.h"

#include <utility>

#include "game/core/GameUtil.h"
#include "game/core/ZEventListener.h"

namespace game {

void OnlineParamNode::Init(engine::ScrollRect* scroll) {
    if (engine::InputField* test = GetTestInput()) GameUtil::ForwardDragToScroll(ZEventListener::Get(test->gameObject()), scroll);
}

void OnlineParamNode::Fill(const std::string& name, const std::string& liveText, const std::string& testText,
                           std::function<void(const std::string&)> onTestEdited) {
    if (engine::Text* label = GetNameTxt()) label->SetText(name);
    if (engine::InputField* raw = GetRawInput()) raw->SetTextWithoutNotify(liveText);
    engine::InputField* test = GetTestInput();
    if (!test) return;
    test->SetTextWithoutNotify(testText);
    // A row is filled again on later refreshes of the panel, so without this removal one edit
    // would run the callback of each earlier Fill as well.
    test->OnEndEdit().RemoveAllListeners();
    test->OnEndEdit().AddListener(std::move(onTestEdited));
}

void DebugServerPopNode::SetText(const std::string& text) {
    if (engine::Text* label = GetServerNameTxt()) label->SetText(text);
}

void DebugServerPopNode::SetSelected(bool selected) {
    if (engine::GameObject* mark = GetSelectGo()) mark->SetActive(selected);
}

}  // namespace game
