#include "game/ui/GameWindows.h"

#include "game/ui/EventWindowCtrls.h"
#include "game/ui/HomeWindowCtrls.h"
#include "game/ui/LevelWindowCtrls.h"

namespace game {

void RegisterGameWindows() {
    RegisterLevelWindows();
    RegisterHomeWindows();
    RegisterEventWindows();
}

}  // namespace game
