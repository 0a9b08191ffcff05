// MissionPursuitWindowView: the mission pursuit's window (MissionPursuit). Four stage boxes with a
// progress bar of one segment per task, the final award with its claim button and four lights
// that step once a second, the time left, one page button per stage and the scrolling task list
// of the selected stage. A reached task is claimed by a tap on its row: the stage's icon flies
// into its box's bar, and the claim that completes a stage opens the box and flies its awards.
// Every claim and payment happens in the manager before an animation starts.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "game/events/windows/MissionPursuitNodes.h"
#include "game/ui/windows/EventWindowViews.h"

// clang-format off
#define TRAYFALL_MISSION_PURSUIT_BINDINGS(X) \
    X(BoxPos1Rect, engine::RectTransform, "top_rect/top_bg/box_pos_1_rect") \
    X(BoxPos2Rect, engine::RectTransform, "top_rect/top_bg/box_pos_2_rect") \
    X(BoxPos3Rect, engine::RectTransform, "top_rect/top_bg/box_pos_3_rect") \
    X(BoxPos4Rect, engine::RectTransform, "top_rect/top_bg/box_pos_4_rect") \
    X(BoxFinalImg, engine::Image, "top_rect/top_bg/box_final_rect/box_final_img") \
    X(BoxFinalDescTmpu, engine::RichText, "top_rect/top_bg/box_final_rect/box_final_desc_bg/box_final_desc_tmpu") \
    X(Light1Img, engine::Image, "top_rect/top_bg/box_final_rect/light_1_img") \
    X(Light2Img, engine::Image, "top_rect/top_bg/box_final_rect/light_2_img") \
    X(Light3Img, engine::Image, "top_rect/top_bg/box_final_rect/light_3_img") \
    X(Light4Img, engine::Image, "top_rect/top_bg/box_final_rect/light_4_img") \
    X(ClaimFinalRect, engine::RectTransform, "top_rect/top_bg/claim_final_rect") \
    X(ClaimFinalBtn, engine::Button, "top_rect/top_bg/claim_final_rect/claim_final_btn") \
    X(TittleTmpu, engine::RichText, "main_rect/bg/tittle_tmpu") \
    X(TasksSr, engine::ScrollRect, "main_rect/bg/tasks_sr") \
    X(TasksContentRect, engine::RectTransform, "main_rect/bg/tasks_sr/viewport/tasks_content_rect") \
    X(TasksEmptyTmpu, engine::RichText, "main_rect/bg/tasks_sr/tasks_empty_tmpu") \
    X(PagesRect, engine::RectTransform, "main_rect/bg/pages_rect") \
    X(TimeLeftTmpu, engine::RichText, "main_rect/time_left/time_left_tmpu") \
    X(InfoBtn, engine::Button, "top_func_rect/info_btn") \
    X(CloseBtn, engine::Button, "top_func_rect/close_btn") \
    X(ShowRect, engine::RectTransform, "show_rect")
// clang-format on

namespace game {

struct LightSpPair {
    std::string OnSp;
    std::string OffSp;
};

class MissionPursuitViewRefs : public MissionPursuitView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_MISSION_PURSUIT_BINDINGS)
public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class MissionPursuitWindowView : public MissionPursuitViewRefs {
public:
    static constexpr int Lights = 4;
    static constexpr int ScrollingRows = 4;  // the list scrolls only with more tasks than this
    static constexpr float FirstRowY = 15;
    static constexpr float RowGap = 12;

    // Set on the template.
    std::vector<LightSpPair> LightSprites;
    std::string BoxProLeft;
    std::string BoxProMiddle;
    std::string BoxProRight;
    std::vector<BoxSpInfo> BoxSprites;

    void OnInit() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnRefreshTexts() override;
    void OnUpdate() override;
    void OnClose() override;
    engine::Coroutine PlayOpenAnim() override;
    void TryClose() override { RequestClose(false); }

    // The close request: closes at once unless the event has ended with something still to claim,
    // then asks through MissionPursuitQuit first.
    void RequestClose(bool force);
    void SelectPage(int page);

    int SelectedPage() const { return selected_; }
    int LitLight() const { return lit_; }
    MissionPursuitBox* GetBox(int stage);
    // The shown rows of the selected page.
    std::vector<MissionPursuitTaskNode*> ShownRows();
    MissionPursuitPageNode* GetPageNode(int page);
    bool IsClaimRunning() const { return claims_ > 0; }

private:
    void BuildPages();
    void BuildRows();
    void RefreshFinalClaim();
    void PlayEntrance();
    void ShowFinalAwardBubble();
    void ShowStageAwardBubble(int stage);
    void OnRowClicked(int row);
    void OnFinalClaim();
    int FirstIncompleteStage();
    engine::Coroutine ClaimAnim(int row, int stage, std::vector<PropConfig> awards);
    // Flies the awards out of the anchor; `done` runs when the last has faded (not when nothing flies).
    bool FlyAwards(engine::RectTransform* anchor, const std::vector<PropConfig>& awards, std::function<void()> done);
    engine::Vector2 InFlyLayer(engine::RectTransform* rect);
    MissionPursuitFlyNode* TakeFlyNode();
    MissionPursuitStageAward* TakeAwardNode();
    void GiveBack(MissionPursuitFlyNode* node);
    void GiveBack(MissionPursuitStageAward* node);

    std::vector<engine::Image*> lights_;
    int lit_ = 0;
    double lastStep_ = 0;
    std::vector<MissionPursuitBox*> boxes_;
    std::vector<MissionPursuitTaskNode*> rows_;
    std::vector<MissionPursuitPageNode*> pages_;
    int selected_ = -1;
    float rowHeight_ = 0;
    engine::SequencePtr entrance_;
    std::deque<MissionPursuitFlyNode*> flyPool_;
    std::deque<MissionPursuitStageAward*> awardPool_;
    std::vector<MissionPursuitFlyNode*> flyingIcons_;
    std::vector<MissionPursuitStageAward*> flyingAwards_;
    std::vector<engine::SequencePtr> flights_;
    int claims_ = 0;
    int claimGen_ = 0;
};

}  // namespace game
