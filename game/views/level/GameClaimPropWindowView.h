// GameClaimPropWindowView: the claimed-prop window (`GameClaimProp`, registered as the view
// "GameClaimPropView"). The match manager opens it once per round of granted props; each prop's
// icon pops up in the middle of the screen and drops into its button on the in-level screen, 1.5 s
// per prop, where it becomes free for the rest of the level. The window closes itself after the
// last landing (at once when no listed prop has a button).
#pragma once

#include <deque>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PropType.h"
#include "game/ui/UIWidget.h"
#include "game/ui/windows/LevelPlayViews.h"

namespace game {

class GameClaimPropNode;
class GamePropNode;

class GameClaimPropWindowView : public GameClaimPropView {
public:
    static constexpr float FlySeconds = 1.5f;

    void OnInit() override;
    void OnDestroy() override;
    void OnOpen() override;

    void SetProps(const std::vector<PropType>& props) { Props = props; }
    // The button of the open in-level screen; null without that screen or for other kinds.
    GamePropNode* GetPropButton(PropType type);
    engine::RectTransform* GetShowRect() { return showRect_.Get(root_.Get()); }

private:
    engine::Coroutine ClaimRoutine();
    void AddPropFly(engine::Sequence& sequence, float start, PropType type, GamePropNode* button, GameClaimPropNode* node);
    void OnFlyDone(PropType type, GamePropNode* button, GameClaimPropNode* node);
    GameClaimPropNode* GetNode();
    void ReleaseNode(GameClaimPropNode* node);

    engine::WeakRef<engine::Transform> root_;
    std::deque<GameClaimPropNode*> pool_;
    engine::SequencePtr sequence_;
    UIWidget<engine::RectTransform> showRect_{"show_rect"};
};

}  // namespace game
