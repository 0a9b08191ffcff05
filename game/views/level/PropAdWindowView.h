// PropAdWindowView: offers one random prop or booster for a rewarded video at the start of a
// level. Only a finished video for the prop_ad placement grants (into MatchMgr::GrantedProps,
// applied by the match manager once the window has closed); any video report closes the window.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/ui/UIWidget.h"
#include "game/ui/windows/LevelPlayViews.h"
#include "game/views/level/LevelPauseHold.h"

namespace game {

struct PropAdInfo {
    PropType Type = PropType::None;
    int Weight = 0;
};

class PropAdWindowView : public PropAdView {
public:
    PropAdWindowView();

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    void OnClose() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;
    void OnVideoAdOver(AdRewardReason reason) override;

    // The weighted random row of the offer list; None when the list is empty.
    static PropType PickRandomProp(const std::vector<PropAdInfo>& offers);
    PropType PickRandomProp() const { return PickRandomProp(offers_); }
    const std::vector<PropAdInfo>& Offers() const { return offers_; }
    void CloseSelf();

private:
    void PlayRefuseReveal();

    std::vector<PropAdInfo> offers_;
    LevelPauseHold hold_;
    engine::SequencePtr reveal_;
    engine::WeakRef<engine::Transform> root_;
    UIWidget<engine::Transform> mainRect_{"main_rect"};
    UIWidget<engine::RichText> descTmpu_{"main_rect/desc_tmpu"};
    UIWidget<engine::GameObject> watchBtn_{"main_rect/watch_btn"};
    UIWidget<engine::RichText> watchTmpu_{"main_rect/watch_btn/watch_tmpu"};
    UIWidget<engine::RichText> refuseTmpu_{"main_rect/refuse_tmpu"};
};

}  // namespace game
