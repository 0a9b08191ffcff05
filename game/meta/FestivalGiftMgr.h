// FestivalGiftMgr: the festival gift offer of each year. From December 21 to January 5 (UTC) the
// festival activity is on: the home screen shows the gift entry and window (a free gift and three
// paid ones) and many popup windows carry the festival decoration. One purchase ends the offer for
// the player for the rest of that year's festival; the next year's festival offers it again. The
// state switches only when UpdateState runs (the home screen calls it each time it is shown);
// each switch is stored in ChristmasActivityState and announced with OnFestvalActivityStateChange,
// then OnRefreshFestvalGift. The bought flag is ChristmasGiftBuyState, with the year of the
// festival it was bought in kept in HasBuyChristmasGift (a clock set back to a festival already
// bought from finds it bought). The boot installs the manager in its slot; tests may install a
// subclass.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/services/PayProduct.h"

namespace game {

class FestivalGiftMgr {
public:
    virtual ~FestivalGiftMgr() = default;

    static FestivalGiftMgr& GetInstance();
    static void Install(std::unique_ptr<FestivalGiftMgr> manager);

    // The offer runs each year in [December 21, January 5 of the next year) on the UTC clock.
    static constexpr int StartMonth = 12, StartDay = 21, EndMonth = 1, EndDay = 5;
    // The festival that began last at or before `now` (its year is that of its start).
    static engine::DateTime StartDate(engine::DateTime now);
    static engine::DateTime EndDate(engine::DateTime now);
    // What each gift grants, in order (the timed kinds in seconds).
    static const std::map<PayProduct, std::vector<PropConfig>>& GiftAwards();

    // Starts or ends the activity by its dates (the home tab calls it on open).
    virtual void UpdateState();
    virtual bool IsActive();
    virtual bool HasBoughtGift();
    virtual bool IsGiftOnSale();
    // The end of the festival that began last minus the UTC now (negative once past, also before UpdateState switched it off).
    virtual engine::TimeSpan GetRemainingTime();
    // Seconds of GetRemainingTime.
    virtual double GetRemainingSeconds();
    // Writes the gift's time left into the label.
    virtual void ShowRemainingTime(engine::RichText* label);
    // What the gift sold as that product grants; none for a product the gift does not sell.
    virtual std::optional<std::vector<PropConfig>> GetGiftAwards(PayProduct product) {
        const auto& all = GiftAwards();
        const auto it = all.find(product);
        if (it == all.end()) return std::nullopt;
        return it->second;
    }
    // A gift was bought: the offer is off sale for good.
    virtual void MarkGiftBought();
};

}  // namespace game
