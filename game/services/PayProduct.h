// PayProduct: what can be bought. The number is the key of the commodity catalogue and of every
// purchase and is stored; the name is how the commodity table names a product.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/services/EnumNameTable.h"

namespace game {

enum class PayProduct : int {
    None = 0,
    BuyCoin1 = 1,
    BuyCoin2 = 2,
    BuyCoin3 = 3,
    BuyCoin4 = 4,
    BuyCoin5 = 5,
    BuyCoin6 = 6,
    GiftPackage1 = 7,
    GiftPackage2 = 8,
    GiftPackage3 = 9,
    GiftPackage4 = 10,
    GiftPackage5 = 11,
    GiftPackage6 = 12,
    NewbieGift = 13,
    RemoveAds = 14,
    RemoveAdsAward = 15,
    EndlessTreasure1 = 16,
    EndlessTreasure2 = 17,
    EndlessTreasure3 = 18,
    EndlessTreasure4 = 19,
    EndlessTreasure5 = 20,
    PayLife = 21,
    PayLife2 = 22,
    LevelGift1 = 23,
    LevelGift2 = 24,
    LevelGift3 = 25,
    LevelGift4 = 26,
    LevelGift5 = 27,
    LevelGift6 = 28,
    SeasonPass = 29,
    WeekendGift1 = 30,
    WeekendGift2 = 31,
    WeekendGift3 = 32,
    WeekendGift4 = 33,
    FestvalGift1Free = 34,
    FestvalGift1 = 35,
    FestvalGift2 = 36,
    FestvalGift3 = 37,
    ChristmasGift = 38,
    PickOne1 = 39,
    PickOne2 = 40,
    PickOne3 = 41,
    PickOne4 = 42,
    PickOne5 = 43,
    PickOne6 = 44,
    FestvalDeal1 = 45,
    FestvalDeal2 = 46,
    FestvalDeal3 = 47,
};

inline constexpr std::array<std::string_view, 48> PayProductNames = {
    "None",         "BuyCoin1",         "BuyCoin2",         "BuyCoin3",         "BuyCoin4",
    "BuyCoin5",     "BuyCoin6",         "GiftPackage1",     "GiftPackage2",     "GiftPackage3",
    "GiftPackage4", "GiftPackage5",     "GiftPackage6",     "NewbieGift",       "RemoveAds",
    "RemoveAdsAward", "EndlessTreasure1", "EndlessTreasure2", "EndlessTreasure3", "EndlessTreasure4",
    "EndlessTreasure5", "PayLife",      "PayLife2",         "LevelGift1",       "LevelGift2",
    "LevelGift3",   "LevelGift4",       "LevelGift5",       "LevelGift6",       "SeasonPass",
    "WeekendGift1", "WeekendGift2",     "WeekendGift3",     "WeekendGift4",     "FestvalGift1Free",
    "FestvalGift1", "FestvalGift2",     "FestvalGift3",     "ChristmasGift",    "PickOne1",
    "PickOne2",     "PickOne3",         "PickOne4",         "PickOne5",         "PickOne6",
    "FestvalDeal1", "FestvalDeal2",     "FestvalDeal3",
};

// The member name; empty for a number outside the enumeration.
constexpr std::string_view EnumName(PayProduct product) { return NameInTable(PayProductNames, product); }
// The member of exactly that name; none otherwise ("buycoin1" names no product).
constexpr std::optional<PayProduct> PayProductFromName(std::string_view name) {
    return ValueInTable<PayProduct>(PayProductNames, name);
}

}  // namespace game
