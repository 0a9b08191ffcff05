// Whether this is a developer build (CMake option TRAYFALL_DEV): the desktop editor's behaviour,
// with its debug panels, external overrides and back doors. A release build reads none of them.
#pragma once

namespace game {

#ifdef TRAYFALL_DEV
inline constexpr bool IsDeveloperBuild = true;
#else
inline constexpr bool IsDeveloperBuild = false;
#endif

}  // namespace game
