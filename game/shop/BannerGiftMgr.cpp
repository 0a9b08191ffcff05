/*
 * Keeps a small set of gift offers and hands them out one at a time. Init builds them from the
 * fixed rows and the shop catalogue, then lays the stored pop times over them. PopNextGift marks
 * an offer as taken until ReleaseOffer frees it, while MarkBought makes it rest and saves. Only
 * the pop times are stored; the taken marks live in memory.
 */
#include "game/shop/BannerGiftMgr.h"

#include <string>

#include "engine/json/Json.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/data/LocalStore.h"
#include "game/meta/ShopCatalog.h"

namespace game {

namespace {

struct OfferRow {
    PayProduct Product;
    bool IsPurple;
    int DefaultInfinityLife;
};

// The row order is the priority: PopNextGift scans the offers in this order and returns the first
// that is free.
constexpr OfferRow Rows[] = {
    {PayProduct::NewbieGift, true, 1800},
    {PayProduct::GiftPackage2, false, 3600},
    {PayProduct::GiftPackage3, true, 7200},
};

// Reads the stored entries into the offers; false when the text is not the stored form.
bool ReadStored(const std::string& text, std::vector<BannerGiftOffer>& offers) {
    engine::JsonParseResult parsed = engine::JsonParse(text);
    if (!parsed.Ok() || !parsed.Value.is_object()) return false;
    auto datas = parsed.Value.find("Datas");
    if (datas == parsed.Value.end() || !datas->is_array()) return false;
    // All entries are checked before one is applied, so a malformed later entry leaves the offers
    // untouched, and the second loop can read both keys without testing them again.
    for (const engine::Json& entry : *datas) {
        if (!entry.is_object()) return false;
        auto pay = entry.find("Pay");
        auto next = entry.find("NextPopTime");
        if (pay == entry.end() || !pay->is_number_integer() || next == entry.end() || !next->is_number()) return false;
    }
    for (const engine::Json& entry : *datas) {
        // An entry whose product has no offer is ignored, an offer without an entry keeps its
        // time, and of duplicate entries the last wins.
        const int pay = entry["Pay"].get<int>();
        for (BannerGiftOffer& offer : offers)
            if (static_cast<int>(offer.Product) == pay) offer.NextPopTime = entry["NextPopTime"].get<double>();
    }
    return true;
}

}  // namespace

void BannerGiftMgr::Init() {
    offers_.clear();
    for (const OfferRow& row : Rows) {
        const ProductConfig product = ShopCatalog::FindByProduct(row.Product);
        BannerGiftOffer offer;
        offer.Product = row.Product;
        offer.Coins = product.Coins;
        offer.Discount = product.Discount;
        offer.Awards = product.Awards;
        offer.IsPurple = row.IsPurple;
        // The row's value stands in only for a catalogue value of 0: GiftPackage2 gets 3600 then,
        // but keeps a catalogue value of 5400.
        const int life = product.InfinityLife != 0 ? product.InfinityLife : row.DefaultInfinityLife;
        if (life > 0) offer.InfinityItems.emplace_back(PropType::InfinityLife, life);
        offers_.push_back(std::move(offer));
    }
    LoadBannerGiftData();
}

void BannerGiftMgr::LoadBannerGiftData() {
    const std::string text = LocalStore::GetString(PrefKey::BannerGiftData);
    if (text.empty()) return;
    std::vector<BannerGiftOffer> read = offers_;
    if (ReadStored(text, read)) {
        offers_ = std::move(read);
        return;
    }
    // A zero time lifts the rest period, so unreadable data cannot hold offers back. The bad text
    // stays stored until the next Save.
    for (BannerGiftOffer& offer : offers_) offer.NextPopTime = 0;
    GameLog::LogErrorFormat("解析BannerData出错:{0}", text);
}

std::optional<BannerGiftOffer> BannerGiftMgr::PopNextGift() {
    const double now = GameUtil::GetNowSeconds();
    const bool newbieBought = LocalStore::GetBool(PrefKey::HasBuyNewbieGift);
    for (BannerGiftOffer& offer : offers_) {
        // The end of the rest is inclusive: an offer with NextPopTime 5000 is skipped at 4999 and
        // can be returned at 5000.
        if (offer.Taken || now < offer.NextPopTime) continue;
        if (offer.Product == PayProduct::NewbieGift && newbieBought) continue;
        offer.Taken = true;
        return offer;
    }
    return std::nullopt;
}

// The taken mark is left alone, so a bought offer returns only after its rest has passed and
// ReleaseOffer was called.
void BannerGiftMgr::MarkBought(PayProduct product) {
    const double next = GameUtil::GetNowSeconds() + RestSeconds;
    for (BannerGiftOffer& offer : offers_)
        if (offer.Product == product) offer.NextPopTime = next;
    Save();
}

void BannerGiftMgr::ReleaseOffer(PayProduct product) {
    for (BannerGiftOffer& offer : offers_)
        if (offer.Product == product) offer.Taken = false;
}

void BannerGiftMgr::Save() const {
    engine::Json datas = engine::Json::array();
    for (const BannerGiftOffer& offer : offers_)
        datas.push_back(engine::Json{{"Pay", static_cast<int>(offer.Product)}, {"NextPopTime", offer.NextPopTime}});
    LocalStore::SetString(PrefKey::BannerGiftData, engine::JsonDump(engine::Json{{"Datas", std::move(datas)}}));
    LocalStore::Save();
}

}  // namespace game
