// Runs layout over a subtree: elements report sizes bottom-up and controllers act top-down,
// horizontally first, then vertically. The UI system runs it every frame; call it directly when
// code needs final sizes at once (after filling a list, before reading its content size).
#pragma once

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Rebuilds every canvas's layout if something changed since the last rebuild.
    static void RebuildIfDirty();
};

}  // namespace engine
