// The offer windows on the home popups' world (every controller, the templates of assets/ui, a
// 720 x 1440 screen, the local store) with their real views, a platform that records videos,
// analytics and banner calls and can say a video is ready, and recording views for the windows
// the offers open above themselves (the shop, the awards). Players act by presses.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/ComponentRegistry.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/services/SDKInterface.h"
#include "game/shop/OfferWindowViews.h"
#include "game/ui/windows/ShopWindowViews.h"
#include "tests/game/homeviews/HomePopupsFixture.h"

namespace offers {

// Puts a recording SDK and two recording views in place of the real ones, so a test reads what an
// offer asked for from plain lists and counters. Calls made through the installed SDK land in one
// SdkRecord held by the fixture, while openings of the shop and awards windows land in static
// lists that the fixture's constructor empties. A test opens a window with OpenWith and reaches
// its view through View. It also plays the video network's part, putting reasons into ready and
// calling FinishVideo, because PlayVideo here only notes the request.
struct SdkRecord {
    std::set<game::AdRewardReason> ready;
    std::vector<game::AdRewardReason> videos;
    // "resource_change" as "<kind> <+/-count> <reason>".
    std::vector<std::string> changes;
    // The view_reason of every "ad_show_button".
    std::vector<std::string> shownButtons;
    int bannerHides = 0;
    int bannerShows = 0;
};

class OfferSdk : public game::SDKInterface {
public:
    explicit OfferSdk(SdkRecord& record) : r_(record) {}
    bool IsVideoReady(game::AdRewardReason reason) override { return r_.ready.count(reason) > 0; }
    void PlayVideo(game::AdRewardReason reason) override { r_.videos.push_back(reason); }
    void HideBanner() override { ++r_.bannerHides; }
    void ShowBanner() override { ++r_.bannerShows; }
    void TrackTA(std::string_view name, const game::TaFiller& fill) override {
        game::TaProperties p;
        if (fill) fill(p);
        // Gives the first property with this key as text, whether it was stored as a string or an
        // int. A missing key or another value type gives "?", so a gap shows up in the recorded
        // line instead of vanishing.
        auto text = [&](const char* key) {
            for (const auto& [k, v] : p)
                if (k == key) {
                    if (auto* s = std::get_if<std::string>(&v.data)) return *s;
                    if (auto* n = std::get_if<int>(&v.data)) return std::to_string(*n);
                }
            return std::string("?");
        };
        // A "cost" of 100 with resource_id "Coin" and change_reason "Shop" is kept as "Coin -100
        // Shop". Any other change_type gets a plus sign.
        if (name == "resource_change")
            r_.changes.push_back(text("resource_id") + " " + (text("change_type") == "cost" ? "-" : "+") +
                                 text("change_num") + " " + text("change_reason"));
        if (name == "ad_show_button") r_.shownButtons.push_back(text("view_reason"));
    }

private:
    // Refers to the fixture's record, so a test can still read it after ownership of the SDK has
    // passed to Install.
    SdkRecord& r_;
};

struct RecShopView : game::ShopView {
    static inline std::vector<game::AdPlacement> Opened;
    void SetParam(game::AdPlacement from) override { Opened.push_back(from); }
};

struct RecAwardsView : game::AwardsView {
    static inline std::vector<std::vector<game::PropConfig>> Opened;
    void SetParam(const std::vector<game::PropConfig>& awards, const std::string&, const std::string&) override {
        Opened.push_back(awards);
    }
};

class OfferWindowsTest : public homeviews::HomePopupsTest {
protected:
    OfferWindowsTest() {
        game::RegisterOfferWindowViews();
        auto& components = engine::ComponentRegistry::Instance();
        components.Register<RecShopView>("ShopView");
        components.Register<RecAwardsView>("AwardsView");
        // The lists are static and outlive a test, so openings left by the previous one must go
        // first.
        RecShopView::Opened.clear();
        RecAwardsView::Opened.clear();
        game::SDKInterface::Install(std::make_unique<OfferSdk>(sdk));
        UseTexts({{"VideoCoinAward", "+{0}"}, {"VideoCoinDesc", "Up to {0}"}, {"VideoCoinFree", "Free"},
                  {"WheelTittle", "Wheel"}, {"WheelAdBtn", "Free spin"}, {"CrownLvTittle", "Crown"},
                  {"CrownLvDesc", "Win in a row"}, {"ContinueButton", "Continue"}, {"Prop1Name", "Hint"},
                  {"Prop1Desc", "Finds a match"}, {"TapToContinue", "Tap"}});
    }

    bool OpenWith(game::UIId id, const engine::Args& args) {
        if (!Windows().Open(id, args)) return false;
        return StepWhile([&] { return Windows().GetCtrl(id)->IsBusy; }, 3);
    }
    template <class T>
    T* View(game::UIId id) {
        game::UICtrlBase* ctrl = Windows().GetCtrl(id);
        // Null when the window has no controller or its view is not a T, so check the result
        // before using it.
        return ctrl ? dynamic_cast<T*>(ctrl->GetView()) : nullptr;
    }
    static int Coins() { return game::PlayerData::GetPropCount(game::PropType::Coin); }
    static void SetCoins(int coins) { game::LocalStore::SetInt(game::PrefKey::Coin, coins); }
    // The video network's answer for a finished video.
    void FinishVideo(game::AdRewardReason reason) {
        game::ZEventSystem::Dispatch(game::ZEventType::OnVideoAdOver, {reason});
        app.Step();
    }

    SdkRecord sdk;
};

}  // namespace offers
