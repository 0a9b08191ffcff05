// QuitLevelWindowView: asks the player to confirm leaving the level in play (window QuitLevel,
// template UI_QUIT_LEVEL), showing what leaving costs in the loss panels the revive windows use.
// While it is open the level timer stands and the picker ignores taps; every way out releases
// both. Stay, close and the background go back to the level; quit walks through the loss panels
// whose conditions hold, one per tap, and on a tap with none left asks for an interstitial, ends
// the level as quit and reports "level_exit" with the values the finish left.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIWidget.h"
#include "game/ui/windows/LevelPlayViews.h"
#include "game/views/level/LevelLossPanels.h"
#include "game/views/level/LevelPauseHold.h"
#include "game/views/level/PopupHintSequence.h"

namespace game {

class QuitLevelWindowView : public QuitLevelView {
public:
    static constexpr float LoseNodeScale = 0.8f;

    QuitLevelWindowView();

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    void CloseSelf();
    void OnCloseClick();
    void OnStayClick();
    void OnQuitClick();
    void LogLevelExit();

    LevelLossPanels& Panels() { return panels_; }
    PopupHintSequence& Hints() { return hints_; }
    bool HoldsLevel() const { return hold_.Held(); }

private:
    void Bind(engine::GameObject* node, void (QuitLevelWindowView::*handler)());

    LevelLossPanels panels_;
    PopupHintSequence hints_;
    LevelPauseHold hold_;
    engine::WeakRef<engine::Transform> root_;
    UIWidget<engine::GameObject> bgCloseGo_{"bg_close_go"};
    UIWidget<engine::RectTransform> mainRect_{"main_rect"};
    UIWidget<engine::RichText> tittleTmpu_{"main_rect/tittle/tittle_tmpu"};
    UIWidget<engine::RectTransform> festvalRect_{"main_rect/festval_rect"};
    UIWidget<engine::RichText> descTmpu_{"main_rect/desc_tmpu"};
    UIWidget<engine::GameObject> closeBtn_{"main_rect/close_btn"};
    UIWidget<engine::RectTransform> normalRect_{"main_rect/inner/normal_rect"};
    UIWidget<engine::GameObject> stayBtn_{"main_rect/stay_btn"};
    UIWidget<engine::RichText> stayTmpu_{"main_rect/stay_btn/stay_tmpu"};
    UIWidget<engine::GameObject> quitBtn_{"main_rect/quit_btn"};
    UIWidget<engine::RichText> quitTmpu_{"main_rect/quit_btn/quit_tmpu"};
};

}  // namespace game
