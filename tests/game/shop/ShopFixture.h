// The shop's test fixture: the opened main window with the real shop tab and Shop window, the real
// purchase flow over the device's store stand-in (answers after half a second), and an awards
// window that writes down the list it was opened with. Tests act by taps and drags at screen
// positions on a 720 x 1440 screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/core/Screen.h"
#include "engine/device/Device.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ComponentRegistry.h"
#include "game/core/GameUtil.h"
#include "game/core/ResRef.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LifeManager.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/meta/PurchaseGrants.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/platform/AdListener.h"
#include "game/platform/CommodityInfoMgr.h"
#include "game/platform/PlatformSdk.h"
#include "game/shop/MainShopPage.h"
#include "game/shop/ShopViews.h"
#include "game/shop/ShopWidget.h"
#include "game/shop/ShopWindowView.h"
#include "game/ui/ScreenMetrics.h"
#include "game/ui/WindowArgs.h"
#include "tests/game/homeviews/MainWindowFixture.h"
#include "tests/testkit/TempDir.h"

namespace shoptest {

using game::LocalStore;
using game::MainView;
using game::PayProduct;
using game::PrefKey;
using game::PropConfig;
using game::PropType;
using game::UIId;

// The real purchase flow; the ads, analytics and banner calls are written down instead.
class ShopSdk : public game::PlatformSdk {
public:
    bool VideoReady = false;
    bool Banner = false;
    std::vector<std::string> Calls;
    std::vector<std::pair<std::string, game::TaProperties>> Events;

    bool IsVideoReady(game::AdRewardReason) override { return VideoReady; }
    void PlayVideo(game::AdRewardReason reason) override { Calls.push_back("PlayVideo " + std::string(EnumName(reason))); }
    void TrackTA(std::string_view name, const game::TaFiller& fill) override {
        game::TaProperties p;
        if (fill) fill(p);
        Events.emplace_back(std::string(name), std::move(p));
    }
    void SetTa(const game::TaFiller&) override {}
    void SetTAOnce(const game::TaFiller&) override {}
    bool CanShowBanner() override { return Banner; }
    void ShowBanner() override { Calls.emplace_back("ShowBanner"); }
    void HideBanner() override { Calls.emplace_back("HideBanner"); }

protected:
    void RefreshBannerState() override {}
};

class SwitchedSeason : public game::SeasonPassMgr {
public:
    static inline bool Active = false;
    bool IsSeasonActive() override { return Active; }
};

// The awards window as the shop opens it: the list of every opening, in order.
class RecordingAwards : public game::AwardsView {
public:
    static inline std::vector<std::vector<PropConfig>> Shown;
    void SetParam(const std::vector<PropConfig>& awards, const std::string&, const std::string&) override {
        Shown.push_back(awards);
    }
};

class ShopTest : public homeviews::MainWindowTest {
protected:
    static constexpr int ScreenWidth = 720;
    static constexpr int ScreenHeight = 1440;

    ShopTest() {
        auto* assets = app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), assetDir.Path());
        assets->RegisterBytes("Language", "key\ttexts\nOfflineDesc\tNo internet\nFreeCoinNoAds\tNo video\n"
                                          "FreeCoinBtn\tFree\nGift4\tSuper Pack\n");
        if (game::ResRef::GetInstance() == nullptr) engine::GameObject::Create("ResRef")->AddComponent<game::ResRef>();
        game::RegisterShopViews();
        RecordingAwards::Shown.clear();
        engine::ComponentRegistry::Instance().Register<RecordingAwards>("AwardsView");
        Root()->GetComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(1);
        engine::Screen::SetSize(ScreenWidth, ScreenHeight);
        device = app.App().AddSystem<engine::Device>(app.DataDir());
        device->Settings().Store.DelaySeconds = 0.5;
        device->Bridge().Define(std::string(game::GameUtil::NetworkReachabilityCall),
                                [this](const engine::Args&) { return engine::Value(reachable ? 1 : 0); });
        game::CommodityInfoMgr::GetInstance().LoadDefaultInfo(
            "NewbieGift|newbie|$|1.99\nGiftPackage1|gift_1|$|2.99\nGiftPackage2|gift_2|$|4.99\n"
            "GiftPackage3|gift_3|$|9.99\nGiftPackage4|gift_4|$|19.99\nGiftPackage5|gift_5|$|39.99\n"
            "GiftPackage6|gift_6|$|59.99\nBuyCoin1|coins_1|$|0.99\nBuyCoin2|coins_2|$|4.99\n"
            "BuyCoin3|coins_3|$|9.99\nBuyCoin4|coins_4|$|19.99\nBuyCoin5|coins_5|$|39.99\n"
            "BuyCoin6|coins_6|$|69.99\nRemoveAds|no_ads|$|4.99\nRemoveAdsAward|no_ads_award|$|5.99");
        auto facade = std::make_unique<ShopSdk>();
        store = facade.get();
        game::SDKInterface::Install(std::move(facade));
        store->RegisterPurchaseCallbacks(*game::AdListener::Instance());
        store->InitProductIds();
        SwitchedSeason::Active = false;
        Install<game::SeasonPassMgr, SwitchedSeason>();
        // A season switched on is one still running, not one the home tab's queue would close,
        // and its greeting was seen.
        LocalStore::SetDateTime(PrefKey::SeasonEndTime, engine::DateTime::UtcNow().AddDays(10));
        LocalStore::SetBool(PrefKey::SeasonPopState, true);
        LocalStore::SetDateTime(PrefKey::AppInstallTime, game::GameUtil::GetNow());
        LocalStore::SetInt(PrefKey::CurLevel, 12);
        // Level 12 unlocks the collect activity: a run already going keeps its greeting (which
        // covers the screen) out of the home tab's queue.
        LocalStore::SetInt(PrefKey::CollectActivityState, 1);
        LocalStore::SetDateTime(PrefKey::CollectEndTime, game::GameUtil::GetNow().AddDays(3));
        LocalStore::SetBool(PrefKey::HasSigned, true);
        game::ZEventSystem::Regist(game::ZEventType::OnAddProp, this,
                                   game::ZeventHandler(this, [this](const engine::Args&) { ++addPropEvents; }));
        game::ZEventSystem::Regist(game::ZEventType::OnRefreshShopHint, this,
                                   game::ZeventHandler(this, [this](const engine::Args&) { ++shopHints; }));
        game::ZEventSystem::Regist(game::ZEventType::OnMainShopCoin, this,
                                   game::ZeventHandler(this, [this](const engine::Args& a) {
                                       const auto at = game::ReadRecord<engine::Vector3>(a, 0);
                                       coinFlights.push_back({at.x, at.y, static_cast<float>(a.GetInt(1))});
                                   }));
    }
    ~ShopTest() override {
        for (game::ZEventType id :
             {game::ZEventType::OnAddProp, game::ZEventType::OnRefreshShopHint, game::ZEventType::OnMainShopCoin})
            game::ZEventSystem::UnRegist(id, this);
        game::PurchaseGrants::InstallListener(nullptr);
        game::ScreenMetrics::BannerHeightPx = 0;
    }

    game::MainShopPage* Page() { return dynamic_cast<game::MainShopPage*>(Main()->GetPage(MainView::ShopTab)); }
    game::ShopWindowView* Window() { return Windows().GetView<game::ShopWindowView>(UIId::Shop); }

    // The main window open on the shop tab, reached by a tap on the tab bar.
    game::ShopWidget* OpenShopTab() {
        if (!OpenMain()) return nullptr;
        Input().ClickAt(CentreOf(Main()->GetTabNodeRect(MainView::ShopTab)));
        if (!SettleSwitch() || Main()->CurrentTab() != MainView::ShopTab || !Page()) return nullptr;
        return Page()->GetShopWidget();
    }

    static game::IProductCell* CellOf(game::ShopWidget& list, PayProduct product) {
        for (game::IProductCell* cell : list.Cells())
            if (cell->GetProduct().Pay == product) return cell;
        return nullptr;
    }
    static engine::RectTransform* RectOf(engine::GameObject* node) { return node ? engine::RectTransform::Of(node->transform()) : nullptr; }

    // Drags the list up until the node's centre is well inside the list's area, then taps it;
    // false when it never came into view.
    bool TapInList(game::ShopWidget& list, engine::GameObject* node) {
        engine::RectTransform* target = RectOf(node);
        engine::RectTransform* area = RectOf(list.GetShopSr() ? list.GetShopSr()->gameObject() : nullptr);
        if (!target || !area) return false;
        for (int i = 0; i < 16; ++i) {
            const engine::Rect view = area->ScreenRect();
            const float y = target->ScreenCenter().y;
            if (y > view.y + 80 && y < view.y + view.height - 80) {
                Input().ClickAt(target->ScreenCenter());
                return true;
            }
            const float x = view.x + view.width / 2;
            const float from = view.y + view.height * 0.3f;
            const float step = std::min(400.0f, std::fabs(view.y + view.height / 2 - y));
            const float to = y < view.y + view.height / 2 ? from + step : from - step;
            // A slow drag held still at its end, so the list does not fling on.
            Input().PressAt({x, from});
            for (int k = 1; k <= 20; ++k) Input().MoveTo({x, from + (to - from) * static_cast<float>(k) / 20});
            for (int k = 0; k < 10; ++k) Input().MoveTo({x, to});
            Input().ReleaseAt({x, to});
            app.StepSeconds(1.0);
        }
        return false;
    }
    bool Buy(game::ShopWidget& list, PayProduct product) {
        game::IProductCell* cell = CellOf(list, product);
        return cell && TapInList(list, cell->GetBuyButton());
    }
    // Long enough for the store to answer and the purchase to land.
    void WaitForStore() { app.StepSeconds(1.0); }

    static int Count(PropType type) { return game::PlayerData::GetPropCount(type); }
    static float LifeSeconds() { return LocalStore::GetFloat(game::LifeManager::GetTimedKey(PropType::InfinityLife)); }

    testkit::TempDir assetDir;
    engine::Device* device = nullptr;
    ShopSdk* store = nullptr;
    bool reachable = true;
    int addPropEvents = 0;
    int shopHints = 0;
    std::vector<engine::Vector3> coinFlights;
};

}  // namespace shoptest
