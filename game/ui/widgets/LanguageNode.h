// LanguageNode: one row of the language window (template UI_LANGUAGE_NODE): the language's own
// name, and a selected look.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/core/LanguageId.h"
#include "game/ui/LanguageRow.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

// Splits a language row in two: this base finds the mark and the label under the bound root, and
// LanguageNode fills and switches them behind the LanguageRow interface.
class LanguageNodeViewRefs : public UINodeRefs {
public:
    engine::GameObject* GetSelectGo() { return selectGo_.Get(GetRoot()); }
    engine::RichText* GetLanTmpu() { return lanTmpu_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(selectGo_, lanTmpu_); }

private:
    UIWidget<engine::GameObject> selectGo_{"select_go"};
    UIWidget<engine::RichText> lanTmpu_{"lan_tmpu"};
};

class LanguageNode : public LanguageNodeViewRefs, public LanguageRow {
public:
    // Leads from the LanguageRow interface back to the engine component that implements it.
    engine::Component* AsComponent() override { return this; }
    // SetSelected reads both sprite names at each call, so a changed name shows from the next call
    // on.
    std::string NormalSp = "ui_language_node_normal";
    std::string SelectSp = "ui_language_node_select";

    void Init(LanguageId language) override;
    void SetSelected(bool selected) override;

private:
    // Set by Init. It is weak, so SetSelected skips the sprite when the image is missing or gone.
    engine::WeakRef<engine::Image> rowImage_;
};

}  // namespace game
