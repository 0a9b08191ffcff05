// GameGoalNode: one goal of the in-level screen's goal row (template UI_GAME_GOAL_NODE): the
// target item's picture with its remaining count, or the complete mark at 0. It flips like a card
// (the front shows for angles in [0, 90) and [270, 360], the back otherwise), bumps when its count
// drops, slides to its place in the row, and plays a remove animation that ends on its back. The
// goal tutorial points at `pos_rect/bottom_pos_rect`.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"

namespace game {

class ParticleObject;

class GameGoalNode : public UINodeRefs {
public:
    void Init(engine::Canvas* canvas);
    void SetGoal(const std::string& entityName);
    void SetCount(int count);
    void SetFlipAngle(float degrees);
    void PlayBump();
    void MoveTo(engine::Vector2 position);
    void PlayRemove(std::function<void()> onDone);
    // Back to its resting look before it returns to its pool.
    void ResetNode();

    bool IsIdle() const;
    bool IsRemoving() const;
    const std::string& Id() const { return id_; }
    int Count() const { return count_; }

    engine::RectTransform* GetPosRect() { return posRect_.Get(GetRoot()); }
    engine::GameObject* GetFrontGo() { return frontGo_.Get(GetRoot()); }
    engine::GameObject* GetBackGo() { return backGo_.Get(GetRoot()); }
    engine::Image* GetEntityImg() { return entityImg_.Get(GetRoot()); }
    engine::RichText* GetCountTmpu() { return countTmpu_.Get(GetRoot()); }
    engine::GameObject* GetCompleteGo() { return completeGo_.Get(GetRoot()); }
    engine::RectTransform* GetBottomPosRect() { return bottomPosRect_.Get(GetRoot()); }
    engine::RectTransform* GetEffectPosRect() { return effectPosRect_.Get(GetRoot()); }

    void OnDestroy() override;

private:
    void PlayEliminateEffect();
    void ShowEffect(bool on);
    static bool Running(const engine::TweenPtr& tween) { return tween && tween->IsActive(); }

    std::string id_;
    int count_ = 0;
    float flip_ = 0;
    engine::SequencePtr removeSequence_;
    engine::TweenPtr moveTween_;
    engine::Vector2 moveTarget_;
    engine::SequencePtr bumpSequence_;
    std::shared_ptr<ParticleObject> effect_;

    UIWidget<engine::RectTransform> posRect_{"pos_rect"};
    UIWidget<engine::GameObject> frontGo_{"pos_rect/front_go"};
    UIWidget<engine::GameObject> backGo_{"pos_rect/back_go"};
    UIWidget<engine::Image> entityImg_{"pos_rect/front_go/entity_img"};
    UIWidget<engine::RichText> countTmpu_{"pos_rect/front_go/ui_goal_count_go/ui_goal_count_tmpu"};
    UIWidget<engine::GameObject> completeGo_{"pos_rect/front_go/ui_goal_count_go/complete_go"};
    UIWidget<engine::RectTransform> bottomPosRect_{"pos_rect/bottom_pos_rect"};
    UIWidget<engine::RectTransform> effectPosRect_{"effect_pos_rect"};
};

}  // namespace game
