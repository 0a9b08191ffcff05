// The views of the developer windows and the item-placement adjust window, as far as their
// controllers reach them; the developer tools give the operations their bodies.
#pragma once

#include <string>

#include "engine/core/Value.h"
#include "game/ui/MinimalView.h"

namespace game {

class DebugInfoView : public MinimalView {
public:
    virtual void RefreshFpsVisibility() {}
};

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

TRAYFALL_MINIMAL_VIEW(DebugView);

class AdjustEntityView : public MinimalView {
public:
    // An empty name marks every row.
    virtual void RefreshSnapshotMarks(const std::string& /*entityName*/) {}
};

class ChangeNameView : public MinimalView {
public:
    // True asks for the first name, false for a new one (a rename).
    virtual void SetFirstInput(bool flag) { FirstInput = flag; }
    bool FirstInput = false;
};

}  // namespace game
