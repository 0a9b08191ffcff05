/*
 * Fills the panels that show a player what a lost level costs: collected items, progress in
 * running events and the cup multiplier. Init binds the object to a window's root and has to come
 * before the refreshing calls; Refresh then takes a new summary from the match and rebuilds the
 * panels from it and from the stakes. The static AtStake checks decide both which event sections
 * are visible and which hints AddHints puts forward, so the two agree. SwapPanels stands apart and
 * only animates the change from one panel to another.
 */
#include "game/views/level/LevelLossPanels.h"

#include <algorithm>
#include <vector>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TextKey.h"
#include "game/data/LocalStore.h"
#include "game/match/MatchMgr.h"
#include "game/meta/WinStreakManager.h"
#include "game/ui/UIRoot.h"
#include "game/views/level/CommonCupRaceMultiperWidget.h"
#include "game/views/level/GameLoseNode.h"
#include "game/views/level/LevelLossStakes.h"
#include "game/views/level/LevelStartViewCommon.h"

namespace game {

namespace {

void Show(engine::Component* part, bool on) {
    if (part) part->gameObject()->SetActive(on);
}

engine::Vector3 Uniform(float s) { return engine::Vector3(s, s, s); }

}  // namespace

// The prefix is joined to each path as it stands, so a non-empty one has to end with a slash:
// "box/" gives "box/lose_rect". With positionNodes the rows are placed and scaled by
// BuildLoseRows; without it they only get nodeScale.
LevelLossPanels::LevelLossPanels(const std::string& inner, bool positionNodes, float nodeScale)
    : positionNodes_(positionNodes),
      nodeScale_(nodeScale),
      loseRect_(inner + "lose_rect"),
      loseDescTmpu_(inner + "lose_rect/lose_desc_tmpu"),
      loseContentRect_(inner + "lose_rect/lose_content_rect"),
      actRect_(inner + "act_rect"),
      actDescTmpu_(inner + "act_rect/act_desc_tmpu"),
      lavaActRect_(inner + "act_rect/act_content_rect/lava_act_rect"),
      lavaCountTmpu_(inner + "act_rect/act_content_rect/lava_act_rect/lava_count_tmpu"),
      winStreakActRect_(inner + "act_rect/act_content_rect/win_streak_act_rect"),
      winStreakPro_(inner + "act_rect/act_content_rect/win_streak_act_rect/pro_bg/win_streak_pro"),
      winStreakProTmpu_(inner + "act_rect/act_content_rect/win_streak_act_rect/pro_bg/win_streak_pro_tmpu"),
      missionActRect_(inner + "act_rect/act_content_rect/mission_win_streak_act_rect"),
      missionPro_(inner + "act_rect/act_content_rect/mission_win_streak_act_rect/pro_bg/mission_win_streak_pro"),
      missionProTmpu_(inner + "act_rect/act_content_rect/mission_win_streak_act_rect/pro_bg/mission_win_streak_pro_tmpu"),
      cupRect_(inner + "cup_multiple_rect"),
      cupLoseTmpu_(inner + "cup_multiple_rect/cup_lose_tmpu"),
      cupPosRect_(inner + "cup_multiple_rect/cup_multiple_pos_rect"),
      cupMultipleTmpu_(inner + "cup_multiple_rect/cup_multiple_tmpu") {}

void LevelLossPanels::Init(engine::Transform* root) {
    root_ = root;
    // The cup widget is optional: when it cannot be made, RefreshCupMultiplier finds no widget and
    // does nothing.
    if (engine::GameObject* go = levelwindow::MakeWidget(PrefabName::UI_COMMON_CUP_RACE_MULTIPER_WIDGET, cupPosRect_.Get(root))) {
        auto* widget = go->GetOrAddComponent<CommonCupRaceMultiperWidget>();
        const std::vector<int> multipliers = LevelLossStakes::GetInstance().GetCupMultipliers();
        widget->BuildCells(&multipliers);
        go->transform()->SetLocalScale(Uniform(CupWidgetScale));
        cupWidget_ = widget;
    }
}

// Forgets the rows without destroying them, as only weak references are held. After this, Init is
// needed again before the panels can be refreshed.
void LevelLossPanels::Clear() {
    root_.Reset();
    cupWidget_.Reset();
    loseNodes_.clear();
    for (auto* w : {&loseRect_, &loseContentRect_, &actRect_, &lavaActRect_, &winStreakActRect_, &missionActRect_, &cupRect_,
                    &cupPosRect_})
        w->Clear();
    for (auto* w : {&loseDescTmpu_, &actDescTmpu_, &lavaCountTmpu_, &winStreakProTmpu_, &missionProTmpu_, &cupLoseTmpu_,
                    &cupMultipleTmpu_})
        w->Clear();
    winStreakPro_.Clear();
    missionPro_.Clear();
}

// Covers the fixed texts only. The event line with its joined titles is written by
// BuildEventLosses, so a change of language needs Refresh as well.
void LevelLossPanels::RefreshTexts(const char* loseDescKey) {
    engine::Transform* root = root_.Get();
    LocalizationMgr::SetLocalizedText(loseDescTmpu_.Get(root), loseDescKey);
    LocalizationMgr::SetLocalizedText(cupLoseTmpu_.Get(root), "ReviveLoseDesc");
    LocalizationMgr::SetLocalizedText(cupMultipleTmpu_.Get(root), "CupMultipleWhenFail");
}

void LevelLossPanels::Refresh() {
    // Has to come first: BuildLoseRows takes its row count and contents from this summary.
    summary_ = MatchMgr::GetInstance().BuildCollectSummary(false, MaxLines);
    BuildLoseRows();
    BuildEventLosses();
    RefreshCupMultiplier();
}

// Rows that have been destroyed are left out, but spare rows that are hidden at the moment are
// included.
std::vector<GameLoseNode*> LevelLossPanels::LoseNodes() const {
    std::vector<GameLoseNode*> nodes;
    for (const auto& weak : loseNodes_)
        if (GameLoseNode* node = weak.Get()) nodes.push_back(node);
    return nodes;
}

// Keeps the rows as a pool that grows and never shrinks while they live. After a summary of 5
// lines, one of 3 reuses rows 0 to 2 and hides rows 3 and 4.
void LevelLossPanels::BuildLoseRows() {
    const int count = static_cast<int>(summary_.size());
    engine::RectTransform* parent = loseContentRect_.Get(root_.Get());
    // Dead rows go first, so the size compared below counts live ones and each index reaches an
    // existing row.
    std::erase_if(loseNodes_, [](const engine::WeakRef<GameLoseNode>& node) { return !node.Get(); });
    while (static_cast<int>(loseNodes_.size()) < count) {
        engine::GameObject* go = levelwindow::MakeWidget(PrefabName::UI_GAME_LOSE_NODE, parent);
        // Without this exit a row that cannot be made would keep the loop going forever; the lines
        // left over are simply not shown.
        if (!go) break;
        auto* node = go->GetOrAddComponent<GameLoseNode>();
        node->Init();
        if (!positionNodes_) go->transform()->SetLocalScale(Uniform(nodeScale_));
        loseNodes_.emplace_back(node);
    }
    for (int i = 0; i < static_cast<int>(loseNodes_.size()); ++i) {
        GameLoseNode* node = loseNodes_[static_cast<size_t>(i)].Get();
        if (i >= count) {
            Show(node, false);
            continue;
        }
        node->Set(summary_[static_cast<size_t>(i)]);
        Show(node, true);
        if (!positionNodes_) continue;
        float scale = 1;
        // Offset and scale depend on the total count, so reused rows are placed again on each
        // refresh, not just new ones.
        const engine::Vector2 offset = GameUtil::GetGroupedIconOffset(i, count, scale);
        if (engine::RectTransform* rect = node->GetRoot()) rect->SetAnchoredPosition(offset);
        node->transform()->SetLocalScale(Uniform(scale));
    }
}

// Each section is switched on or off on every call, so one shown by an earlier refresh disappears
// once its event no longer applies. The order of the checks is also the order of the titles in the
// text.
void LevelLossPanels::BuildEventLosses() {
    engine::Transform* root = root_.Get();
    std::vector<std::string> titles;

    const bool lava = IsLavaAtStake();
    Show(lavaActRect_.Get(root), lava);
    if (lava) {
        RefreshLavaLoss();
        titles.emplace_back(TextKey("LavaTittle"));
    }
    const bool streak = IsWinStreakAtStake();
    Show(winStreakActRect_.Get(root), streak);
    if (streak) {
        RefreshWinStreakLoss();
        titles.emplace_back(TextKey("WinStreakTittle"));
    }
    int progress = 0;
    int target = 0;
    const bool mission = IsMissionPursuitAtStake(progress, target);
    Show(missionActRect_.Get(root), mission);
    if (mission) {
        RefreshMissionPursuitLoss(progress, target);
        titles.emplace_back(TextKey("MissionPursuitTittle"));
    }

    // Each title is coloured by itself, leaving the separator in the text's own colour. Two titles
    // A and B read "A & B"; one title has no separator, and none leaves the string empty.
    std::string joined;
    for (size_t i = 0; i < titles.size(); ++i) {
        if (i > 0) joined += " & ";
        joined += FormatComposite("<color=#e04e2d>{0}</color>", LocalizationMgr::GetText(titles[i]));
    }
    LocalizationMgr::SetLocalizedFormat(actDescTmpu_.Get(root), "LavaFailHint", false, joined);
}

void LevelLossPanels::RefreshCupMultiplier() {
    if (CommonCupRaceMultiperWidget* widget = cupWidget_.Get())
        widget->SetCurrentIndex(LevelLossStakes::GetInstance().GetCupMultiplierIndex());
}

void LevelLossPanels::RefreshLavaLoss() {
    LocalizationMgr::SetText(lavaCountTmpu_.Get(root_.Get()),
                             FormatComposite("{0}/{1}", LocalStore::GetInt(PrefKey::LavaActivityStage), LavaStages));
}

// Finds the next win streak box still to be claimed, counting the current stage itself. At stage 3
// with the next unclaimed box at 5, it tries 3 and 4 and returns 5. A stage at or past the last
// one is its own goal, which shows as a full bar, and a negative stage starts the search at 0.
int LevelLossPanels::WinStreakGoal(int stage) {
    const int last = WinStreakManager::MaxStage;
    if (stage >= last) return stage;
    LevelLossStakes& stakes = LevelLossStakes::GetInstance();
    for (int goal = std::max(stage, 0); goal < last; ++goal)
        if (stakes.HasUnclaimedWinStreakBox(goal)) return goal;
    return last;  // the table always ends with a box at the last stage
}

void LevelLossPanels::RefreshWinStreakLoss() {
    engine::Transform* root = root_.Get();
    const int stage = LocalStore::GetInt(PrefKey::WinStreakStage);
    const int goal = WinStreakGoal(stage);
    // The casts keep the fraction: stage 3 of 5 fills 0.6, where integer division would give 0. A
    // goal of 0 shows a full bar instead of dividing by zero.
    if (engine::Image* fill = winStreakPro_.Get(root))
        fill->SetFillAmount(goal > 0 ? static_cast<float>(stage) / static_cast<float>(goal) : 1.0f);
    LocalizationMgr::SetText(winStreakProTmpu_.Get(root), FormatComposite("{0}/{1}", stage, goal));
}

// Takes the numbers found by IsMissionPursuitAtStake, so the bar and the decision to show it come
// from the same look-up. Progress 4 of 10 fills 0.4.
void LevelLossPanels::RefreshMissionPursuitLoss(int progress, int target) {
    engine::Transform* root = root_.Get();
    if (engine::Image* fill = missionPro_.Get(root))
        fill->SetFillAmount(target > 0 ? static_cast<float>(progress) / static_cast<float>(target) : 1.0f);
    LocalizationMgr::SetText(missionProTmpu_.Get(root), FormatComposite("{0}/{1}", progress, target));
}

bool LevelLossPanels::IsLavaAtStake() { return LevelLossStakes::GetInstance().IsLavaOpen(); }

// An active event at stage 0 is not counted, as there is no streak yet to lose.
bool LevelLossPanels::IsWinStreakAtStake() {
    return LevelLossStakes::GetInstance().IsWinStreakActive() && LocalStore::GetInt(PrefKey::WinStreakStage) > 0;
}

// Looks for the first unfinished stage with an unclaimed win streak task and takes its count as
// the target. With stage 0 complete and such a task of 10 in stage 1, a progress of 4 gives 4 and
// 10. Both outputs are reset at the start, but on false progress may already hold a value, so they
// are meant to be read only on true.
bool LevelLossPanels::IsMissionPursuitAtStake(int& progress, int& target) {
    progress = 0;
    target = 0;
    LevelLossStakes& stakes = LevelLossStakes::GetInstance();
    if (!stakes.IsMissionPursuitActive()) return false;
    progress = stakes.GetMissionTaskCount(MissionTaskKind::WinStreak);
    if (progress <= 0) return false;
    const int stages = stakes.GetMissionStageCount();
    for (int stage = 0; stage < stages; ++stage) {
        // A complete stage is passed over whole; an unfinished one without a matching task does
        // not end the search either.
        if (stakes.IsMissionStageComplete(stage)) continue;
        for (const MissionStageTask& task : stakes.GetMissionStageTasks(stage))
            if (task.Type == MissionTaskKind::WinStreak && !task.Claimed) {
                target = task.Count;
                return true;
            }
    }
    return false;
}

// The mission numbers are needed only for the call and are dropped.
bool LevelLossPanels::HasEventLoss() {
    int progress = 0;
    int target = 0;
    return IsLavaAtStake() || IsWinStreakAtStake() || IsMissionPursuitAtStake(progress, target);
}

// The first multiplier, at index 0, counts as nothing to lose.
bool LevelLossPanels::IsCupMultiplierAtStake() {
    LevelLossStakes& stakes = LevelLossStakes::GetInstance();
    return stakes.IsCupRaceActive() && stakes.GetCupMultiplierIndex() > 0;
}

// The order of the calls is the order in which the hints are added, and the opening one has no
// condition. The row condition captures this object, so the panels must outlive any use of the
// hints.
void LevelLossPanels::AddHints(PopupHintSequence& hints, engine::RectTransform* first) {
    hints.Add(first, {});
    hints.Add(LoseRect(), [this] { return HasLoseRows(); });
    hints.Add(CupRect(), [] { return IsCupMultiplierAtStake(); });
    hints.Add(ActRect(), [] { return HasEventLoss(); });
}

// Shrinks one panel, then grows the other, about 0.4 seconds in all, with input blocked
// throughout. The window may be destroyed during either wait, so the panels and the UI root are
// held weakly and looked up again after each one. A null panel just skips its half.
engine::Coroutine LevelLossPanels::SwapPanels(engine::RectTransform* from, engine::RectTransform* to) {
    namespace T = engine::Tweens;
    engine::WeakRef<engine::RectTransform> fromRef(from);
    engine::WeakRef<engine::RectTransform> toRef(to);
    engine::WeakRef<UIRoot> uiRoot(UIRoot::GetInstance());
    if (UIRoot* blocker = uiRoot.Get()) blocker->BlockInput();
    if (engine::RectTransform* rect = fromRef.Get()) {
        engine::TweenPtr shrink = T::Scale(rect, Uniform(0.6f), 0.2f)->SetEase(engine::Ease::InSine);
        co_await shrink->AwaitCompletion();
    }
    // Looked up again because the panel may have gone while the shrink was awaited. It is hidden
    // at scale 0.6, which does no harm to a later swap back, since the incoming panel has its
    // scale set anew.
    if (engine::RectTransform* rect = fromRef.Get()) rect->gameObject()->SetActive(false);
    if (engine::RectTransform* rect = toRef.Get()) {
        rect->gameObject()->SetActive(true);
        // Set in the same step as the activation, with no wait between them, so the panel does not
        // appear at its old scale first.
        rect->SetLocalScale(Uniform(0.6f));
        engine::TweenPtr grow = T::Scale(rect, Uniform(1), 0.2f)->SetEase(engine::Ease::OutBack);
        co_await grow->AwaitCompletion();
    }
    // Pairs with the BlockInput above on the same root; every path that gets past the waits comes
    // through here, even if both panels are gone.
    if (UIRoot* blocker = uiRoot.Get()) blocker->UnblockInput();
}

}  // namespace game
