// BannerGiftMgr: the three gift packs offered as cards in the revive windows' offer strip (the
// newbie gift, gift packages 2 and 3), in that fixed order. It hands out the first offer that is
// due and not on show in another window; a bought offer rests for 12 hours and the newbie gift is
// never offered again once bought. The rest times are kept in the local store under
// "BannerGiftData" as {"Datas":[{"Pay":<product value>,"NextPopTime":<seconds>}, ...]}; times are
// seconds from 0001-01-01 on the device's local clock, 0 for an offer never bought.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/PropType.h"
#include "game/core/Singleton.h"
#include "game/services/PayProduct.h"

namespace game {

struct BannerGiftOffer {
    PayProduct Product = PayProduct::None;
    int Coins = 0;
    std::string Discount;  // text key of the catalogue's ribbon; empty for none
    std::vector<PropConfig> Awards;
    bool IsPurple = false;
    std::vector<PropConfig> InfinityItems;  // at most one: InfinityLife seconds
    double NextPopTime = 0;
    bool Taken = false;  // on show in a window; never stored
};

class BannerGiftMgr : public Singleton<BannerGiftMgr> {
public:
    static constexpr double RestSeconds = 43200;

    // Builds the three offers, then reads the stored rest times.
    void Init();
    void LoadBannerGiftData();
    // The first offer not taken, due and (for the newbie gift) not bought; it is marked taken.
    std::optional<BannerGiftOffer> PopNextGift();
    // Every offer of the product rests until now + 12 h; saved.
    void MarkBought(PayProduct product);
    // Every offer of the product may be handed out again.
    void ReleaseOffer(PayProduct product);
    void Save() const;

    const std::vector<BannerGiftOffer>& Offers() const { return offers_; }

private:
    std::vector<BannerGiftOffer> offers_;
};

}  // namespace game
