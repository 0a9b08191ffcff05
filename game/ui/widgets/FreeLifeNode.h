// FreeLifeNode: one row of the free lives list (template UI_FREE_LIFE_NODE): the team mate who
// gave a life, a line saying so, the heart icon the flight starts from and the take button. The
// row's own rect is its root; the list that holds it decides what the button does.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/core/LocalizationMgr.h"
#include "game/ui/UIBindings.h"
#include "game/ui/widgets/TeamTexts.h"

// clang-format off
#define TRAYFALL_FREE_LIFE_NODE_BINDINGS(X) \
    X(HeartRect, engine::RectTransform, "heart_rect") \
    X(SenderNameTmpu, engine::RichText, "sender_name_tmpu") \
    X(HelpDescTmpu, engine::RichText, "help_desc_tmpu") \
    X(AddBtn, engine::Button, "add_btn") \
    X(AddTmpu, engine::RichText, "add_btn/add_tmpu")
// clang-format on

namespace game {

class FreeLifeNodeViewRefs : public engine::Cloneable<FreeLifeNodeViewRefs, engine::Behaviour> {
    TRAYFALL_UI_BINDINGS(TRAYFALL_FREE_LIFE_NODE_BINDINGS)

public:
    void BindRoot() { InitBindings(transform()); }
    engine::RectTransform* GetRoot() { return engine::RectTransform::Of(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class FreeLifeNode : public engine::Cloneable<FreeLifeNode, FreeLifeNodeViewRefs> {
public:
    void RefreshTexts() {
        LocalizationMgr::SetLocalizedText(GetHelpDescTmpu(), "FreeLifeSendDesc");
        LocalizationMgr::SetLocalizedText(GetAddTmpu(), "FreeLifeAddBtn");
    }
    void SetSenderName(const std::string& name) {
        // A team mate's name: shown as written, never as markup.
        if (engine::RichText* label = GetSenderNameTmpu()) label->SetText(TeamTexts::ShownName(name));
    }
};

}  // namespace game
