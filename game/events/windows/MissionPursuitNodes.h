// The parts of the mission pursuit windows, each on a template of its own: the stage box with its
// progress segments, one segment, the flying stage icon, a page button, a flying stage award, a
// task row and the notice banner. Each binds its children by path below its root once, on first
// use, and forgets them when destroyed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/core/ParticleObject.h"
#include "game/core/PropType.h"
#include "game/define/ResourceNames.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/ui/UIBindings.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

// A copy of the template with the node class T on its root, bound; null when the template is missing.
template <class T>
T* MakeMissionPursuitNode(PrefabName name, engine::Transform* parent);

// What a tap on the node (a component's object) does; nothing for a missing node.
void SetMissionPursuitClick(engine::GameObject* node, std::function<void()> click);
void SetMissionPursuitClick(engine::Component* node, std::function<void()> click);

// An effect of the particle pool drawn just above the canvas, hidden, under `parent` at (0, 0, 0).
std::shared_ptr<ParticleObject> SpawnCanvasEffect(PrefabName name, engine::Canvas* canvas, engine::Transform* parent,
                                                  float scale);

// clang-format off
#define TRAYFALL_MISSION_PURSUIT_BOX_BINDINGS(X) \
    X(ProPosRect, engine::RectTransform, "pro_pos_rect") \
    X(BoxImg, engine::Image, "box_pos/box_img") \
    X(PopAwardsPosRect, engine::RectTransform, "pop_awards_pos_rect")
#define TRAYFALL_MISSION_PURSUIT_BOX_PRO_NODE_BINDINGS(X) \
    X(NodeImg, engine::Image, "node_img")
#define TRAYFALL_MISSION_PURSUIT_FLY_NODE_BINDINGS(X) \
    X(ShowImg, engine::Image, "show_img")
#define TRAYFALL_MISSION_PURSUIT_PAGE_NODE_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(PageTmpu, engine::RichText, "page_tmpu")
#define TRAYFALL_MISSION_PURSUIT_STAGE_AWARD_BINDINGS(X) \
    X(RootCg, engine::CanvasGroup, "root_cg") \
    X(AwardsImg, engine::Image, "root_cg/awards_img") \
    X(AwardsTmpu, engine::RichText, "root_cg/awards_tmpu")
#define TRAYFALL_MISSION_PURSUIT_TASK_NODE_BINDINGS(X) \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TaskIconImg, engine::Image, "main_rect/task_icon_img") \
    X(TaskPopRect, engine::RectTransform, "main_rect/task_icon_img/task_pop_rect") \
    X(NormalRect, engine::RectTransform, "main_rect/normal_rect") \
    X(NormalDescTmpu, engine::RichText, "main_rect/normal_rect/normal_desc_tmpu") \
    X(TaskPro, engine::Image, "main_rect/normal_rect/task_pro_bg/task_pro") \
    X(TaskProTmpu, engine::RichText, "main_rect/normal_rect/task_pro_bg/task_pro_tmpu") \
    X(ClaimRect, engine::RectTransform, "main_rect/claim_rect") \
    X(ClaimDescTmpu, engine::RichText, "main_rect/claim_rect/claim_desc_tmpu") \
    X(ClaimTmpu, engine::RichText, "main_rect/claim_rect/claim_tmpu") \
    X(ClaimedRect, engine::RectTransform, "main_rect/claimed_rect") \
    X(ClaimedDescTmpu, engine::RichText, "main_rect/claimed_rect/claimed_desc_tmpu") \
    X(AwardImg, engine::Image, "main_rect/right/award_img") \
    X(LockGo, engine::GameObject, "main_rect/right/lock_go") \
    X(ClaimedGo, engine::GameObject, "main_rect/right/claimed_go") \
    X(EffectPosRect, engine::RectTransform, "main_rect/effect_pos_rect")
#define TRAYFALL_MISSION_PURSUIT_NOTICE_NODE_BINDINGS(X) \
    X(IconImg, engine::Image, "bg/icon_img") \
    X(AwardImg, engine::Image, "bg/award_bg/award_img") \
    X(DescTmpu, engine::RichText, "bg/desc_tmpu") \
    X(ProRect, engine::RectTransform, "bg/pro_rect") \
    X(TaskPro, engine::Image, "bg/pro_rect/task_pro") \
    X(ProTmpu, engine::RichText, "bg/pro_rect/pro_tmpu") \
    X(ClaimedRect, engine::RectTransform, "bg/claimed_rect") \
    X(EffectPosRect, engine::RectTransform, "bg/effect_pos_rect")
// clang-format on

// The common base: binds below the node's root when made.
class MissionPursuitNodeBase : public UINodeRefs {
public:
    virtual void Bind() = 0;
};

// "{0}/{1}"; the progress may exceed the target.
std::string MissionPursuitCountText(int progress, int target);
// progress / target, 1 for a target of 0 or less.
float MissionPursuitFill(int progress, int target);

class MissionPursuitBoxProNodeViewRefs : public MissionPursuitNodeBase {
    TRAYFALL_UI_BINDINGS(TRAYFALL_MISSION_PURSUIT_BOX_PRO_NODE_BINDINGS)
public:
    void Bind() override { InitBindings(GetRoot()); }
    void OnDestroy() override { ClearBindings(); }
};

class MissionPursuitBoxProNode : public MissionPursuitBoxProNodeViewRefs {
public:
    // The image at its native size; the root takes the image's size.
    void SetSprite(const std::string& sprite);
};

// The sprites of one stage's box.
struct BoxSpInfo {
    engine::Vector2 ProOffset;
    std::string BoxSp;
    std::string BoxOpenSp;
    std::string ProLeftSp;
    std::string ProMiddleSp;
    std::string ProRightSp;
};

class MissionPursuitBoxViewRefs : public MissionPursuitNodeBase {
    TRAYFALL_UI_BINDINGS(TRAYFALL_MISSION_PURSUIT_BOX_BINDINGS)
public:
    void Bind() override { InitBindings(GetRoot()); }
    void OnDestroy() override { ClearBindings(); }
};

class MissionPursuitBox : public MissionPursuitBoxViewRefs {
public:
    struct EmptySprites {
        std::string Left;
        std::string Middle;
        std::string Right;
    };
    void Init(const BoxSpInfo& box, const EmptySprites& empty);
    void SetOpened(bool opened);
    void SetProgress(int claimed, int total);
    // Null when out of range.
    engine::RectTransform* GetSegmentRect(int k);
    bool IsOpened() const { return opened_; }

private:
    BoxSpInfo sprites_;
    EmptySprites empty_;
    std::vector<MissionPursuitBoxProNode*> segments_;
    bool opened_ = false;
};

class MissionPursuitFlyNodeViewRefs : public MissionPursuitNodeBase {
    TRAYFALL_UI_BINDINGS(TRAYFALL_MISSION_PURSUIT_FLY_NODE_BINDINGS)
public:
    void Bind() override { InitBindings(GetRoot()); }
    void OnDestroy() override { ClearBindings(); }
};

class MissionPursuitFlyNode : public MissionPursuitFlyNodeViewRefs {
public:
    void SetSprite(const std::string& sprite);
};

class MissionPursuitPageNodeViewRefs : public MissionPursuitNodeBase {
    TRAYFALL_UI_BINDINGS(TRAYFALL_MISSION_PURSUIT_PAGE_NODE_BINDINGS)
public:
    void Bind() override { InitBindings(GetRoot()); }
    void OnDestroy() override { ClearBindings(); }
};

class MissionPursuitPageNode : public MissionPursuitPageNodeViewRefs {
public:
    static constexpr const char* SelectedMaterial = "font_en SDF - light - brown - outline - shadow";
    static constexpr const char* NormalMaterial = "font_en SDF - blue - outline - shadow";

    // Set on the template.
    std::string NormalSp;
    std::string SelectSp;

    void Init();
    void SetNumber(int n);
    void SetSelected(bool selected);
    void RefreshText();
    int Number() const { return number_; }
    bool IsSelected() const { return selected_; }

private:
    int number_ = 0;
    bool selected_ = false;
};

class MissionPursuitStageAwardViewRefs : public MissionPursuitNodeBase {
    TRAYFALL_UI_BINDINGS(TRAYFALL_MISSION_PURSUIT_STAGE_AWARD_BINDINGS)
public:
    void Bind() override { InitBindings(GetRoot()); }
    void OnDestroy() override { ClearBindings(); }
};

class MissionPursuitStageAward : public MissionPursuitStageAwardViewRefs {
public:
    void SetAward(const PropConfig& award);
    // Pops up at (x, y), rises 80 and fades out, starting at `delay` of the sequence.
    void Animate(const engine::SequencePtr& sequence, float x, float y, float delay, std::function<void()> done);
};

class MissionPursuitTaskNodeViewRefs : public MissionPursuitNodeBase {
    TRAYFALL_UI_BINDINGS(TRAYFALL_MISSION_PURSUIT_TASK_NODE_BINDINGS)
public:
    void Bind() override { InitBindings(GetRoot()); }
    void OnDestroy() override;

protected:
    std::shared_ptr<ParticleObject> effect_;
};

class MissionPursuitTaskNode : public MissionPursuitTaskNodeViewRefs {
public:
    static constexpr float EffectScale = 100;

    void Init(engine::Canvas* canvas);
    void SetEffect(bool on);
    void SetStage(int stage, bool locked);
    void SetTask(const MissionPursuitMgr::TaskData& task);
    void Refresh();
    void RefreshTexts();
    void Entrance(const engine::SequencePtr& sequence, float delay);

    const MissionPursuitMgr::TaskData& GetTask() const { return task_; }
    bool IsLocked() const { return locked_; }
    int Stage() const { return stage_; }
    bool EffectShown() const;

private:
    MissionPursuitMgr::TaskData task_;
    bool locked_ = false;
    int stage_ = 0;
};

class MissionPursuitNoticeNodeViewRefs : public MissionPursuitNodeBase {
    TRAYFALL_UI_BINDINGS(TRAYFALL_MISSION_PURSUIT_NOTICE_NODE_BINDINGS)
public:
    void Bind() override { InitBindings(GetRoot()); }
    void OnDestroy() override;

protected:
    std::shared_ptr<ParticleObject> effect_;
};

class MissionPursuitNoticeNode : public MissionPursuitNoticeNodeViewRefs {
public:
    static constexpr float EffectScale = 30;

    void Init(engine::Canvas* canvas, int tweenId);
    // Plays the banner from `from` to `to` and back; `done` runs as it turns back. The returned
    // sequence ends when the banner is back.
    engine::SequencePtr Play(const MissionPursuitNoticeData& notice, engine::Vector2 from, engine::Vector2 to,
                             std::function<void()> done);
    bool EffectShown() const;

private:
    int tweenId_ = -1;
};

template <class T>
T* MakeMissionPursuitNode(PrefabName name, engine::Transform* parent) {
    T* node = WidgetFactory::Make<T>(name, parent);
    if (node) node->Bind();
    return node;
}

}  // namespace game
