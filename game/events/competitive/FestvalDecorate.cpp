/*
 * Keeps one image's visibility in step with the festival activity: Init binds it, subscribes to
 * the state-change event and refreshes once, and later events repeat the refresh until OnDestroy
 * unsubscribes.
 */
#include "game/events/competitive/FestvalDecorate.h"

#include "engine/core/GameObject.h"
#include "game/core/ShowNode.h"
#include "game/core/ZEventSystem.h"
#include "game/meta/FestivalGiftMgr.h"

namespace game {

void FestvalDecorate::Init() {
    InitRoot();
    ZEventSystem::Regist(ZEventType::OnFestvalActivityStateChange, this,
                         ZeventHandler(this, &FestvalDecorate::OnActivityStateChange));
    Refresh();
}

void FestvalDecorate::Refresh() {
    ShowNode(GetDecoraterImg(), FestivalGiftMgr::GetInstance().IsActive());
}

void FestvalDecorate::OnDestroy() {
    // The registration is tied to this object; left in place, it would let the event call a
    // destroyed component.
    ZEventSystem::UnRegist(ZEventType::OnFestvalActivityStateChange, this);
    ClearBindings();
}

void FestvalDecorate::InitOn(engine::GameObject& decoration) { decoration.GetOrAddComponent<FestvalDecorate>()->Init(); }

}  // namespace game
