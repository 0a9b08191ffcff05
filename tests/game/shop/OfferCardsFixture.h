// The offer cards' world: the offer windows' world (real templates and views, recording Shop and
// Awards views) with the real purchase flow after the store. A purchase starts with a press on a
// buy button; the store stand-in writes down what was asked, and Answer reports the payment as
// the native layer's OnPayOver does (PlatformSdk::PaySuccess).
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/meta/PurchaseGrants.h"
#include "game/platform/CommodityInfoMgr.h"
#include "game/platform/PlatformSdk.h"
#include "game/shop/BannerGiftMgr.h"
#include "game/shop/OfferCards.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/HorizonScrollWidget.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "tests/game/shop/OfferWindowsFixture.h"

namespace offers {

class CardSdk : public game::PlatformSdk {
public:
    explicit CardSdk(SdkRecord& record) : r_(record) {}
    std::vector<std::pair<game::PayProduct, game::AdPlacement>> Asked;

    void Buy(game::PayProduct product, game::AdPlacement placement) override { Asked.emplace_back(product, placement); }
    bool IsVideoReady(game::AdRewardReason reason) override { return r_.ready.count(reason) > 0; }
    void PlayVideo(game::AdRewardReason reason) override { r_.videos.push_back(reason); }
    // The offer windows' record: "resource_change" and "ad_show_button".
    void TrackTA(std::string_view name, const game::TaFiller& fill) override { OfferSdk(r_).TrackTA(name, fill); }
    void SetTa(const game::TaFiller&) override {}
    void SetTAOnce(const game::TaFiller&) override {}
    void HideBanner() override {}
    void ShowBanner() override {}

protected:
    void RefreshBannerState() override {}

private:
    SdkRecord& r_;
};

class OfferCardsTest : public OfferWindowsTest {
protected:
    OfferCardsTest() {
        game::CommodityInfoMgr::GetInstance().LoadDefaultInfo(
            "NewbieGift|newbie|$|1.99\nGiftPackage2|gift_2|$|4.99\nGiftPackage3|gift_3|$|9.99\n"
            "PayLife|life_1|$|0.99\nPayLife2|life_2|$|1.99\nRemoveAdsAward|no_ads_award|$|5.99\n"
            "WeekendGift1|weekend_1|$|0.99\nWeekendGift2|weekend_2|$|2.99\nWeekendGift3|weekend_3|$|4.99\n"
            "WeekendGift4|weekend_4|$|9.99");
        auto facade = std::make_unique<CardSdk>(sdk);
        store = facade.get();
        game::SDKInterface::Install(std::move(facade));
        game::LocalStore::SetDateTime(game::PrefKey::AppInstallTime, game::GameUtil::GetNow());
        game::BannerGiftMgr::GetInstance().Init();
        UseTexts({{"NewbieGift", "Newbie"}, {"Gift2", "Pack two"}, {"Gift3", "Pack three"},
                  {"WeekendGiftTittle", "Weekend"}, {"ProductDiscountOffDesc", "OFF"},
                  {"RemoveAdsBannerGiftDesc", "No ads"}, {"BuyLivesTittle", "Lives"}, {"LifeFullDesc", "Full"},
                  {"BuyLivesFreeButton", "Free"}, {"BuyLivesButton", "Refill"}});
        game::ZEventSystem::Regist(game::ZEventType::OnHorizonScrollEmpty, this,
                                   game::ZeventHandler(this, [this](const engine::Args&) { ++emptied; }));
    }
    ~OfferCardsTest() override {
        game::ZEventSystem::UnRegist(game::ZEventType::OnHorizonScrollEmpty, this);
        game::ZEventSystem::UnRegist(game::ZEventType::OnPaySuccess, this);
        game::PurchaseGrants::InstallListener(nullptr);
    }

    // A strip on the interface root, told of purchases as its host window tells it.
    game::HorizonScrollWidget* MakeStrip() {
        game::UIRoot* root = game::UIRoot::GetInstance();
        auto* strip = game::WidgetFactory::Make<game::HorizonScrollWidget>(game::PrefabName::UI_HORIZON_SCROLL_WIDGET,
                                                                           root->transform());
        strip->Init(root->UICanvas.Get());
        engine::WeakRef<game::HorizonScrollWidget> host(strip);
        game::ZEventSystem::Regist(game::ZEventType::OnPaySuccess, this,
                                   game::ZeventHandler(this, [host](const engine::Args& a) {
                                       if (game::HorizonScrollWidget* s = host.Get())
                                           s->OnPaySuccess(a.GetEnum<game::PayProduct>(0));
                                   }));
        app.Step();
        return strip;
    }
    // The store's report of the payment of the last purchase asked for; then the awards window,
    // when one opened, is closed as the player would.
    void Answer() {
        ASSERT_FALSE(store->Asked.empty());
        store->PaySuccess(store->Asked.back().first, "order-" + std::to_string(++orders));
        app.Step(3);
        if (Windows().IsUIOpen(game::UIId::Awards)) Windows().CloseImmediately(game::UIId::Awards);
        app.Step();
    }
    static int Count(game::PropType type) { return game::PlayerData::GetPropCount(type); }

    CardSdk* store = nullptr;
    int orders = 0;
    int emptied = 0;
};

}  // namespace offers
