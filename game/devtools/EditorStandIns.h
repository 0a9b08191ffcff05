// The views of the level editor's windows, as far as their controllers reach them; the editor
// gives the operations their bodies.
#pragma once

#include <string>

#include "engine/core/Value.h"
#include "game/ui/MinimalView.h"

namespace game {

class EditorView : public MinimalView {
public:
    virtual void ReloadLevel() {}
    virtual void ToggleEntity(const std::string& /*entityName*/, bool /*targets*/) {}
};

class EditorEntitySelectView : public MinimalView {
public:
    // The LevelData record as it travelled.
    virtual void SetLevel(const engine::Value& /*level*/, bool /*targets*/) {}
};

TRAYFALL_MINIMAL_VIEW(EditorAllEntitySpriteView);

class EditorNoticeView : public MinimalView {
public:
    virtual void SetText(const std::string& /*message*/) {}
};

}  // namespace game
