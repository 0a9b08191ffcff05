// ScenePosExporter: the developer build's writer of scene layouts: the text of one scene's layout
// goes to "SceneBuild/Resources/JsonFile/<scene>.txt" under the assets folder, replacing it. The
// component does nothing by itself. Developer builds only.
#pragma once

#ifdef TRAYFALL_DEV

#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace game {

class ScenePosExporter : public engine::Behaviour {
public:
    // The assets folder's path cut after its last "/" (the folder that holds it, with the slash).
    static std::string GetEditorFolder();
    // False (logged) for a scene name that is not a plain file name, or when the file cannot be written.
    static bool WriteSceneJson(std::string_view sceneName, std::string_view text);
};

}  // namespace game

#endif
