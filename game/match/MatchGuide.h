// The tutorials inside a level: which step a normal level teaches (GuideType, chosen by the level
// file's id when the level starts) and MatchGuideHost, the door through which the tutorial
// routine opens its windows and reads the in-level window. The default goes to UIMgr and knows
// no busy flag; the level views install the host that reads the in-level screen, tests a
// recording one.
#pragma once

#include <memory>
#include <utility>

#include "engine/core/Value.h"
#include "game/core/ServiceSlot.h"
#include "game/core/UIId.h"

namespace game {

enum class GuideType : int {
    None = 0,
    BaseGuide = 1,
    GuideGoalAndTime = 2,
    GuideProp1 = 3,
    GuideProp2 = 4,
    GuideProp3 = 5,
    GuideProp4 = 6,
    GuidePreProp1 = 7,
    GuidePreProp2 = 8,
};

class MatchGuideHost {
public:
    virtual ~MatchGuideHost() = default;

    static MatchGuideHost& GetInstance() { return ServiceSlot<MatchGuideHost>::Get(); }
    static void Install(std::unique_ptr<MatchGuideHost> host) { ServiceSlot<MatchGuideHost>::Install(std::move(host)); }

    // Animated; false when the window did not open.
    virtual bool OpenWindow(UIId id, const engine::Args& args);
    // Open, or still busy closing; false for a window without a controller.
    virtual bool IsWindowOpen(UIId id);
    // The in-level window (`Game`) has a loaded view.
    virtual bool HasGameWindow();
    // The in-level window is still playing its goal row's appear animation.
    virtual bool IsGameWindowBusy() { return false; }
};

}  // namespace game
