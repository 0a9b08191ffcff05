// The rows of the debug panel: OnlineParamNode (template UI_ONLINE_PARAM_NODE), one online
// configuration section with its live text and its test text, and DebugServerPopNode (template
// UI_DEBUG_SERVER_POP_NODE), one row of the panel's choice list. Their bindings take the row's own
// rectangle as the root of the paths.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class OnlineParamNodeViewRefs : public UINodeRefs {
public:
    engine::Text* GetNameTxt() { return nameTxt_.Get(GetRoot()); }
    engine::InputField* GetRawInput() { return rawInput_.Get(GetRoot()); }
    engine::InputField* GetTestInput() { return testInput_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(nameTxt_, rawInput_, testInput_); }

private:
    UIWidget<engine::Text> nameTxt_{"name_txt"};
    UIWidget<engine::InputField> rawInput_{"raw_input"};
    UIWidget<engine::InputField> testInput_{"test_input"};
};

class OnlineParamNode : public OnlineParamNodeViewRefs {
public:
    // Drags that start on the test text move the tab's list.
    void Init(engine::ScrollRect* scroll);
    // The section's name, its live text, its test text, and what the end of an edit of the test
    // text does (it replaces every earlier action).
    void Fill(const std::string& name, const std::string& liveText, const std::string& testText,
              std::function<void(const std::string&)> onTestEdited);
};

class DebugServerPopNodeViewRefs : public UINodeRefs {
public:
    engine::Text* GetServerNameTxt() { return serverNameTxt_.Get(GetRoot()); }
    engine::GameObject* GetSelectGo() { return selectGo_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(serverNameTxt_, selectGo_); }

private:
    UIWidget<engine::Text> serverNameTxt_{"server_name_txt"};
    UIWidget<engine::GameObject> selectGo_{"select_go"};
};

class DebugServerPopNode : public DebugServerPopNodeViewRefs {
public:
    void SetText(const std::string& text);
    void SetSelected(bool selected);
};

}  // namespace game
