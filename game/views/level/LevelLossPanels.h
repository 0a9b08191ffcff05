// LevelLossPanels: what giving up a level costs, as the revive windows and the quit-level window
// show it in their hint panels under one inner rect (`main_rect/inner/` or `main_rect/inner_rect/`):
// the loss panel with a node per line of the level's collect summary, the event panel with the
// lava, win-streak and mission-pursuit rows, and the cup panel with the multiplier row. The owner
// window decides when each panel shows (PopupHintSequence); this class fills them and answers
// whether each is at stake.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/match/MatchResults.h"
#include "game/ui/UIWidget.h"
#include "game/views/level/PopupHintSequence.h"

namespace game {

class CommonCupRaceMultiperWidget;
class GameLoseNode;

// A binding whose path is made at run time (a fixed prefix and the child's own path).
template <class T>
class PathWidget {
public:
    explicit PathWidget(std::string path) : path_(std::move(path)), widget_(path_.c_str()) {}
    PathWidget(const PathWidget&) = delete;
    PathWidget& operator=(const PathWidget&) = delete;
    T* Get(engine::Transform* root) { return widget_.Get(root); }
    void Clear() { widget_.Clear(); }

private:
    std::string path_;
    UIWidget<T> widget_;
};

class LevelLossPanels {
public:
    static constexpr int MaxLines = 4;
    static constexpr int LavaStages = 7;
    static constexpr float CupWidgetScale = 0.78f;

    // positionNodes: the revive windows place and scale each node by code; the quit-level
    // window's layout places them, each node scaled to nodeScale once.
    LevelLossPanels(const std::string& inner, bool positionNodes, float nodeScale);

    // The cup widget under its place; the owner's root is the bindings' root.
    void Init(engine::Transform* root);
    void Clear();
    void RefreshTexts(const char* loseDescKey);
    // The summary of this opening and every panel filled from it.
    void Refresh();

    void BuildLoseRows();
    void BuildEventLosses();
    void RefreshCupMultiplier();
    void RefreshLavaLoss();
    void RefreshWinStreakLoss();
    void RefreshMissionPursuitLoss(int progress, int target);

    bool HasLoseRows() const { return !summary_.empty(); }
    static bool IsLavaAtStake();
    static bool IsWinStreakAtStake();
    static bool IsMissionPursuitAtStake(int& progress, int& target);
    static bool HasEventLoss();
    static bool IsCupMultiplierAtStake();
    // The win-streak goal: the stage itself from the last box on, else the first stage from it
    // with an unclaimed box.
    static int WinStreakGoal(int stage);

    // The loss, cup and event panels after `first`, with their conditions.
    void AddHints(PopupHintSequence& hints, engine::RectTransform* first);
    // The frame task that shrinks one panel away and pops the next in, input blocked meanwhile.
    static engine::Coroutine SwapPanels(engine::RectTransform* from, engine::RectTransform* to);

    const std::vector<CollectShowData>& Summary() const { return summary_; }
    std::vector<GameLoseNode*> LoseNodes() const;
    CommonCupRaceMultiperWidget* CupWidget() const { return cupWidget_.Get(); }

    engine::RectTransform* LoseRect() { return loseRect_.Get(root_.Get()); }
    engine::RectTransform* ActRect() { return actRect_.Get(root_.Get()); }
    engine::RectTransform* CupRect() { return cupRect_.Get(root_.Get()); }

private:
    bool positionNodes_;
    float nodeScale_;
    engine::WeakRef<engine::Transform> root_;
    std::vector<CollectShowData> summary_;
    std::vector<engine::WeakRef<GameLoseNode>> loseNodes_;
    engine::WeakRef<CommonCupRaceMultiperWidget> cupWidget_;

    PathWidget<engine::RectTransform> loseRect_;
    PathWidget<engine::RichText> loseDescTmpu_;
    PathWidget<engine::RectTransform> loseContentRect_;
    PathWidget<engine::RectTransform> actRect_;
    PathWidget<engine::RichText> actDescTmpu_;
    PathWidget<engine::RectTransform> lavaActRect_;
    PathWidget<engine::RichText> lavaCountTmpu_;
    PathWidget<engine::RectTransform> winStreakActRect_;
    PathWidget<engine::Image> winStreakPro_;
    PathWidget<engine::RichText> winStreakProTmpu_;
    PathWidget<engine::RectTransform> missionActRect_;
    PathWidget<engine::Image> missionPro_;
    PathWidget<engine::RichText> missionProTmpu_;
    PathWidget<engine::RectTransform> cupRect_;
    PathWidget<engine::RichText> cupLoseTmpu_;
    PathWidget<engine::RectTransform> cupPosRect_;
    PathWidget<engine::RichText> cupMultipleTmpu_;
};

}  // namespace game
