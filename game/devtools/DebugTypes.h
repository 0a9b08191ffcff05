// The debug panel's choices and its add-item entries. Value names are what the panel shows.
#pragma once

#include <array>
#include <string>

namespace game {

enum class DebugTab : int { Main = 0, OnlineParam = 1 };

enum class DebugAddKind : int { None = 0, Prop = 1, SpeicalProp = 2 };

enum class DebugSpecialProp : int {
    Star = 0,
    Key = 1,
    Ticket = 2,
    Cup = 3,
    Shild = 4,
    Lollipop = 5,
    SkyRace = 6,
    SpaceMission = 7,
    Racing = 8,
    CRScore = 9,
};
inline constexpr std::array<const char*, 10> DebugSpecialPropNames = {
    "Star", "Key", "Ticket", "Cup", "Shild", "Lollipop", "SkyRace", "SpaceMission", "Racing", "CRScore"};

enum class DebugGameSpeed : int { Slow = 0, Normal = 1, Fast = 2 };
inline constexpr std::array<const char*, 3> DebugGameSpeedNames = {"Slow", "Normal", "Fast"};
inline constexpr std::array<float, 3> DebugGameSpeedScales = {0.1f, 1.0f, 10.0f};

enum class DebugUserLevelChoice : int { None = 0, Level0 = 1, Level1 = 2, Level2 = 3, Level3 = 4, Level4 = 5 };
inline constexpr std::array<const char*, 6> DebugUserLevelNames = {"None",   "Level0", "Level1",
                                                                   "Level2", "Level3", "Level4"};

enum class DebugLevelVariantChoice : int { Default = 0, Main = 1, Var1 = 2, Var2 = 3 };
inline constexpr std::array<const char*, 4> DebugLevelVariantNames = {"Default", "Main", "Var1", "Var2"};

// One entry of the add-item choice: `Value` is a PropType code for Prop entries and a
// DebugSpecialProp value for SpeicalProp entries.
struct DebugAddItemEntry {
    DebugAddKind Kind = DebugAddKind::None;
    int Value = 0;
    std::string Name;
};

}  // namespace game
