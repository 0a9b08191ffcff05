// DevSwitches: the one reader of the switches and choices the debug panel stores. A developer
// build reads them from the local store; a release build reads every switch as off and every
// choice as absent, whatever the store holds, so a store carried over from a developer build (or
// edited by hand) gives a release build no developer powers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

class DevSwitches {
public:
    DevSwitches() = delete;

    // ShowFpsState: the frame-rate overlay shows the rate.
    static bool ShowFps();
    // DisableSaveData: the backend adapter sends no cloud or group save.
    static bool DisableSaveData();
    // DisableValidTime: the backend adapter takes the server time as valid without asking.
    static bool DisableValidTime();
    // DebugShowVarient: the level window's title adds the level's variant.
    static bool ShowLevelVariant();
    // ShowSafeArea: the UI root shows the safe-area bars.
    static bool ShowSafeArea();
    // UseServerLevel: level files come from the level server first.
    static bool UseServerLevel();
    // EnableLog: the game's own log (GameLog) is on from the store's opening.
    static bool EnableLog();
    // DebugLevelVarient: the variant index every level plays; none when absent.
    static std::optional<int> LevelVariant();
    // QuillmarkInitDataIndex: the backend environment of this start; none when absent.
    static std::optional<int> ServerIndex();
    // The OnlineParamTestData override text of one online-configuration section; empty when none.
    static std::string OnlineParamTest(std::string_view section);
};

}  // namespace game
