// The scene-building components that templates name, and the controllers of its windows.
#pragma once

namespace game {

// Registers the scene holder of the home tab and the scene-building windows: the build window,
// the scene list, the story talk and the scene-complete window (a later registration of a window
// id replaces an earlier one).
void RegisterSceneBuildViews();

// Registers the skeletons of the scenes' animated nodes (the asset SceneSkeletonsAddress); boot.
inline constexpr const char* SceneSkeletonsAddress = "Skeletons/scene_nodes";
void LoadSceneSkeletons();

}  // namespace game
