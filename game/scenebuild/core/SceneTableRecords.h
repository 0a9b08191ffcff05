// The records of the home-renovation tables: what each row of the node, scene, mission, talk and
// text tables becomes. The table managers own them for the whole run; everyone else reads them.
// The localized getters look their key up in SceneTextTable at each call and fall back to the
// row's own text, so a change of language shows at the next lookup.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/core/LanguageId.h"
#include "game/core/PropType.h"
#include "game/define/ResourceNames.h"

namespace game {

// A hash map keyed by text that finds by string_view without making a string.
struct TextKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
template <class V>
using TextKeyMap = std::unordered_map<std::string, V, TextKeyHash, std::equal_to<>>;

// How a node is drawn: a picture, or an object with a skeletal animation.
enum class NodeDisplayKind : int { none = 0, picture = 1, skeletal = 2, autoMax = 3 };
inline constexpr std::array<std::string_view, 4> NodeDisplayKindNames = {"none", "picture", "skeletal", "autoMax"};

enum class NodeHideMode : int { none = 0, hide_now = 1, hide_delay = 2, scale_alpha = 3, scale_only = 4, alpha_only = 5, autoMax = 6 };
inline constexpr std::array<std::string_view, 7> NodeHideModeNames = {"none",       "hide_now",   "hide_delay", "scale_alpha",
                                                                      "scale_only", "alpha_only", "autoMax"};

enum class NodeShowMode : int { none = 0, scale_alpha = 1, scale_only = 2, alpha_only = 3, autoMax = 4 };
inline constexpr std::array<std::string_view, 5> NodeShowModeNames = {"none", "scale_alpha", "scale_only", "alpha_only",
                                                                      "autoMax"};

enum class TalkSide : int { none = 0, left = 1, right = 2, autoMax = 3 };
inline constexpr std::array<std::string_view, 4> TalkSideNames = {"none", "left", "right", "autoMax"};

// Cells per row of each table, and the rows as read (they live only while a table loads).
inline constexpr std::size_t NodeRowCells = 18;
inline constexpr std::size_t SceneRowCells = 12;
inline constexpr std::size_t MissionRowCells = 11;
inline constexpr std::size_t TalkRowCells = 9;
inline constexpr std::size_t TextRowCells = 1 + LanguageCount;
using SceneNodeRawRow = std::array<std::string, NodeRowCells>;
using SceneRawRow = std::array<std::string, SceneRowCells>;
using MissionRawRow = std::array<std::string, MissionRowCells>;
using TalkRawRow = std::array<std::string, TalkRowCells>;
using TextRawRow = std::array<std::string, TextRowCells>;

// The table assets.
inline constexpr std::string_view NodeTableAddress = "BinaryData/scene_data";
inline constexpr std::string_view SceneTableAddress = "BinaryData/scene_data_2";
inline constexpr std::string_view MissionTableAddress = "BinaryData/mission_data";
inline constexpr std::string_view TalkTableAddress = "BinaryData/talk_data";
inline constexpr std::string_view TextTableAddress = "BinaryData/language_data";

// The language of each text column of the text table, after the key.
inline constexpr std::array<LanguageId, LanguageCount> TextTableColumns = {
    LanguageId::English, LanguageId::SimplifiedChinese, LanguageId::TraditionalChinese, LanguageId::French,
    LanguageId::German,  LanguageId::Russian,           LanguageId::Italian,            LanguageId::Spanish,
    LanguageId::Japanese, LanguageId::Korean};

// One buildable node of a scene: the object at `NodeName` under the scene template.
struct SceneNodeConfig {
    std::string NodeName;
    std::string AnchorName;  // child of the node's object that anchors its task button
    NodeDisplayKind Kind = NodeDisplayKind::none;
    std::vector<bool> VisibleByLevel;  // item i: shown at build level i
    NodeHideMode HideMode = NodeHideMode::none;
    float HideTime = 0;
    NodeShowMode ShowMode = NodeShowMode::none;
    float ShowTime = 0;
    int MaxLevel = 0;
    std::vector<std::string> LevelAnims;                 // item i: played at level i
    std::vector<std::vector<std::string>> LevelUpAnims;  // group i: played on reaching level i + 1
    float LevelUpWait = 0;                               // seconds the mission show waits after this node
    std::vector<std::string> IdleAnims;
    std::vector<AudioName> Sounds;  // an unknown name stays as None, so positions keep their meaning
    AudioName AmbientSound = AudioName::None;
    std::vector<std::string> CompleteAnims;
    int Order = 0;
    bool ShowOnComplete = false;
    float CompleteWait = 0;

    bool IsVisibleAtLevel(int level) const;
};

struct SceneConfig {
    std::string Name;
    std::string NameKey, NameText;
    SpriteName PictureBefore = SpriteName::None;
    SpriteName PictureAfter = SpriteName::None;
    SpriteName PictureComplete = SpriteName::None;
    std::vector<SceneNodeConfig> Nodes;  // by Order, ties in table order
    std::vector<PropConfig> Rewards;
    std::vector<int> TalkIds;  // the opening talk
    std::string DescKey, DescText;
    std::string DoneDescKey, DoneDescText;

    const SceneNodeConfig* GetNode(std::string_view nodeName) const;
    std::string GetName() const;
    std::string GetDescription() const;
    std::string GetDoneDescription() const;
};

// One build task of a scene.
struct MissionConfig {
    std::string Name;
    std::vector<std::string> BuildNodes;  // raised one level each; the first anchors the task button
    std::vector<std::string> ExtraShowNodes;
    int Order = 0;
    std::vector<std::string> PreMissions;  // of the same scene, complete first
    int Cost = 0;                          // build tickets
    std::string TextKey, Text;
    SpriteName Icon = SpriteName::None;
    std::vector<int> TalkIds;  // played once the mission is complete

    std::string GetText() const;
};

struct SceneMissionList {
    std::string SceneName;
    std::vector<MissionConfig> Missions;  // by Order, ties in table order

    const MissionConfig* GetMission(std::string_view missionName) const;
};

// One line of a story talk.
struct TalkConfig {
    int Id = 0;
    std::string Speaker;  // consecutive lines of one speaker keep the speaker on screen; empty: none
    std::string ActorKey, ActorText;
    SpriteName ActorPicture = SpriteName::None;
    std::string LineKey, LineText;
    TalkSide Side = TalkSide::none;
    AudioName Sound = AudioName::None;

    std::string GetActorName() const;
    std::string GetLineText() const;
};

struct LanguageEntry {
    std::string Key;
    std::array<std::string, LanguageCount> Texts;  // by LanguageId

    // The text of the current language; empty for a language outside LanguageId.
    const std::string& GetText() const;
};

}  // namespace game
