// The views of the shop and offer windows, as far as their controllers reach them: each operation
// a controller calls, doing nothing until the shop gives it a body, and the fields a controller
// stores for the view to read when it opens.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Value.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PropType.h"
#include "game/core/UIId.h"
#include "game/services/AdPlacement.h"
#include "game/services/AdRewardReason.h"
#include "game/services/PayProduct.h"
#include "game/ui/MinimalView.h"

namespace game {

// The box the OpenBox window opens.
enum class OpenBoxKind : int { Star = 0, Level = 1 };

class BuyPropView : public MinimalView {
public:
    virtual void SetParam(PropType /*type*/, int /*packCount*/, int /*coinPrice*/) {}
    virtual void OnVideoAdOver(AdRewardReason /*reason*/) {}
};

class ShopView : public MinimalView {
public:
    virtual void SetParam(AdPlacement /*from*/) {}
    virtual void OnPaySuccess(PayProduct /*product*/) {}
    virtual void RefreshShop() {}
    virtual void OnVideoAdOver(AdRewardReason /*reason*/) {}
};

class BuyLivesView : public MinimalView {
public:
    // `rest`: the open arguments after the opener; none when there were none.
    virtual void SetParam(UIId /*opener*/, const std::optional<engine::Args>& /*rest*/) {}
    virtual void OnVideoAdOver(AdRewardReason /*reason*/) {}
    virtual void OnAddProp(PropType /*type*/, int /*count*/) {}
    virtual void OnPaySuccess(PayProduct /*product*/) {}
    virtual void OnHorizonScrollEmpty(engine::Component* /*scroller*/) {}
};

class OpenBoxView : public MinimalView {
public:
    virtual void SetParam(OpenBoxKind /*kind*/) {}
    virtual void OnVideoAdOver(AdRewardReason /*reason*/) {}
};

// The window of items just received: the list, and the title and description keys (empty when
// the opener gave none). The home screen's awards window implements it.
class AwardsView : public MinimalView {
public:
    virtual void SetParam(const std::vector<PropConfig>& /*awards*/, const std::string& /*titleKey*/,
                          const std::string& /*descKey*/) {}
};

class CollectActivityClaimView : public MinimalView {
public:
    // showMode: the AwardShowMode value (0 SingleShow).
    virtual void SetParam(int /*showMode*/, const PropConfig& /*award*/, bool /*flag*/, engine::Vector2 /*start*/,
                          const std::vector<std::pair<PropConfig, bool>>& /*awards*/) {}
};

class CollectActivityInfoView : public MinimalView {
public:
    UIId Opener = UIId::None;
};

// The offer windows that only hear of purchases.
class PayWindowView : public MinimalView {
public:
    virtual void OnPaySuccess(PayProduct /*product*/) {}
};

class VideoCoinView : public MinimalView {
public:
    virtual void OnVideoAdOver(AdRewardReason /*reason*/) {}
};

class GetCoinView : public MinimalView {
public:
    virtual void SetParam(engine::Vector3 /*worldStart*/, int /*coins*/, engine::RectTransform* /*target*/,
                          engine::Component* /*topWidget*/) {}
};

class WheelView : public MinimalView {
public:
    virtual void OnVideoAdOver(AdRewardReason /*reason*/) {}
};

class LevelGiftView : public PayWindowView {
public:
    bool ScrollToCurrent = false;
};

class SeasonView : public MinimalView {
public:
    virtual void OnBuySeasonPass() {}
};

class BuyPassView : public PayWindowView {
public:
    AdPlacement Source = AdPlacement::BuyPass;
};

class CrownLvView : public MinimalView {
public:
    virtual void SetParam(UIId /*opener*/, const std::optional<engine::Args>& /*rest*/) {}
};

class WeekendGiftView : public PayWindowView {};
TRAYFALL_MINIMAL_VIEW(SeasonStartView);
TRAYFALL_MINIMAL_VIEW(SeasonEndView);
class FestvalGiftView : public PayWindowView {};
class ChristmasGiftView : public PayWindowView {};
class FestvalDealView : public PayWindowView {};

// The box that opens and spreads the items just received; the home screen's box-awards window
// implements it.
class CommonShowBoxAwardsView : public MinimalView {
public:
    virtual void SetAwards(const std::vector<PropConfig>& /*awards*/) {}
};

}  // namespace game
