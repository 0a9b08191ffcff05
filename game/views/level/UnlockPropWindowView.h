// UnlockPropWindowView: the prop-unlock window (`UnlockProp`, registered as the view
// "UnlockPropView"). It announces a prop or pre-level booster just unlocked with its gift: the big
// icon, "X" and the count, the name and the description. When it has closed the gift flies as a
// burst of icons through the reward fly window: in a level into the in-level screen's button of
// the prop, which looks locked until the first icon lands and then counts up landing by landing
// to the stored stock; on the home screen into the home tab's play button, each landing shaking
// it, while the home tab's own flow is held. The window adds nothing to the stock: the callers
// (the level's prop tutorial, the home popup queue) own the gift and the unlock flag.
#pragma once

#include <functional>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/ui/UIWidget.h"
#include "game/ui/windows/LevelPlayViews.h"

namespace game {

class GamePropNode;

class UnlockPropWindowView : public UnlockPropView {
public:
    static constexpr float FlyInterval = 0.2f;
    static constexpr float FlyMoveTime = 0.5f;
    static constexpr float FlyScatter = 80;
    static constexpr float FlyEndScale = 0.4f;
    static constexpr float SoundGuard = 0.01f;

    // Where a gift opened outside a level lands: the home tab's play button, or its group object
    // while the button is hidden; null while the main window or its home tab is missing. The home
    // screen installs it; until then nothing flies on the home screen.
    using HomeTargetFinder = std::function<engine::RectTransform*()>;
    static void SetHomeTargetFinder(HomeTargetFinder finder);

    void OnInit() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnClose() override;
    void OnRefreshTexts() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    void SetProp(PropType type, int count, bool inLevel, const ActionWrapper<>* callback) override;
    void CloseSelf();
    void OnOkClick();
    void OnContinueClick();
    // Frame task started when the window has closed: the gift's flight, then the completion.
    engine::Coroutine PropReachRoutine();

    PropType Type() const { return type_; }
    int Count() const { return count_; }
    bool InLevel() const { return inLevel_; }
    GamePropNode* PropButton() const { return button_.Get(); }
    engine::Image* GetPropImg() { return propImg_.Get(root_.Get()); }
    engine::RichText* GetPropCountTmpu() { return propCountTmpu_.Get(root_.Get()); }
    engine::RichText* GetTittleTmpu() { return tittleTmpu_.Get(root_.Get()); }
    engine::RichText* GetDescTmpu() { return descTmpu_.Get(root_.Get()); }

private:
    void Bind(const char* path, void (UnlockPropWindowView::*handler)());

    PropType type_ = PropType::None;
    int count_ = 0;
    bool inLevel_ = false;
    std::function<void()> onDone_;
    engine::WeakRef<GamePropNode> button_;
    engine::WeakRef<engine::Transform> root_;

    UIWidget<engine::GameObject> bgCloseGo_{"bg_close_go"};
    UIWidget<engine::RectTransform> mainRect_{"main_rect"};
    UIWidget<engine::RichText> tittleTmpu_{"main_rect/tittle/tittle_tmpu"};
    UIWidget<engine::GameObject> closeBtn_{"main_rect/close_btn"};
    UIWidget<engine::Image> propImg_{"main_rect/prop_rect/prop_img"};
    UIWidget<engine::RichText> propCountTmpu_{"main_rect/prop_rect/prop_count_tmpu"};
    UIWidget<engine::RichText> descTmpu_{"main_rect/desc_tmpu"};
    UIWidget<engine::GameObject> continueBtn_{"main_rect/continue_btn"};
    UIWidget<engine::RichText> continueTmpu_{"main_rect/continue_btn/continue_tmpu"};
    UIWidget<engine::RectTransform> festvalRect_{"main_rect/festval_rect"};
};

}  // namespace game
