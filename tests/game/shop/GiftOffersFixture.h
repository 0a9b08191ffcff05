// The level gift and festival offer windows over the shop's world (the main window, the real
// purchase flow over the device's store stand-in, a recording awards window), with fakes in the
// slots holding a level-gift table, the pick-one packs, the festival deals and the festival gift's
// grant table. Players act by taps at screen positions.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/ZEventSystem.h"
#include "game/meta/FestivalGiftMgr.h"
#include "game/meta/PickOneDealMgr.h"
#include "game/shop/FestivalOfferWindowViews.h"
#include "game/shop/GiftOfferViews.h"
#include "game/shop/LevelGiftWindowView.h"
#include "game/ui/widgets/BubbleParams.h"
#include "game/views/home/BubbleWindowViews.h"
#include "tests/game/shop/ShopFixture.h"

namespace giftoffers {

using game::DealPack;
using game::LevelGiftData;
using game::PayProduct;
using game::PropConfig;
using game::PropType;
using game::UIId;
using shoptest::RecordingAwards;

class FakeLevelGifts : public game::LevelGiftTable {
public:
    // Static, so a test can set the rows without a pointer to the installed fake.
    static inline std::vector<LevelGiftData> Rows_;
    // The span points into Rows_, so changing the vector can invalidate a span handed out earlier.
    std::span<const LevelGiftData> Rows() override { return Rows_; }
};

// A pick-one pack of coins, life, pre-prop 1 and pre-prop 2 (seconds), 80 percent off.
inline DealPack Pack(PayProduct product, int coins, int life, int pre) {
    // The order of the items matters: tests read the coins at index 0 and the life at index 1.
    return {product,
            80,
            {{PropType::Coin, coins}, {PropType::InfinityLife, life}, {PropType::InfinityPreProp1, pre},
             {PropType::InfinityPreProp2, pre}}};
}

// The competitive events' offers as their manager tables them.
class FakePickOne : public game::PickOneDealMgr {
public:
    static inline bool OnSale = false;  // the offer and the deal run
    static inline bool Full = true;  // false: fewer than four packs
    // Five days by default, which is above the pick-one window's three-day limit, so its time
    // stays hidden unless a test lowers this.
    static inline double Remaining = 5 * 24 * 3600.0;
    // Shared by the pick-one and the deal time text, so a test should count the writes of one
    // window at a time.
    static inline int TimeWrites = 0;
    static inline std::vector<double> PaysAsked;
    static inline int DealDiscount = 80;
    static inline bool HasDeal = true;

    // Pack number n sits at index n - 1. The list is built anew on each call, so callers can't
    // change it for others.
    static std::vector<DealPack> AllPacks() {
        return {Pack(PayProduct::PickOne1, 2000, 3600, 900),    Pack(PayProduct::PickOne2, 5000, 7200, 1800),
                Pack(PayProduct::PickOne3, 10000, 14400, 2700), Pack(PayProduct::PickOne4, 25000, 21600, 3600),
                Pack(PayProduct::PickOne5, 37000, 39600, 7200), Pack(PayProduct::PickOne6, 40000, 43200, 8100)};
    }
    // The total is read from LocalStore on each call, so a payment between two calls changes the
    // answer. At 0 the packs are 1, 3, 4 and 5; at 12.5 they are 2, 3, 4 and 6.
    std::vector<DealPack> GetPickOnePacks() override {
        const std::vector<DealPack> all = AllPacks();
        if (!Full) return {all[0], all[2], all[3]};
        if (game::LocalStore::GetFloat(game::PrefKey::TotalPay) <= 0) return {all[0], all[2], all[3], all[4]};
        return {all[1], all[2], all[3], all[5]};
    }
    // Searches all six packs and ignores both Full and the total paid. A purchase can therefore
    // still find its pack after the offer has changed, such as PickOne1 once the player has paid
    // 4.99.
    std::optional<DealPack> GetPickOnePack(PayProduct product) override {
        for (const DealPack& pack : AllPacks())
            if (pack.Product == product) return pack;
        return std::nullopt;
    }
    bool IsActive() override { return OnSale; }
    bool IsOnSale() override { return OnSale; }
    // Returns the set value without counting down; a test that wants another time has to set it.
    engine::TimeSpan GetRemainingTime() override { return engine::TimeSpan::FromSeconds(Remaining); }
    void ShowPickOneTimeText(engine::RichText* label) override {
        // The count goes up before it is written, so the first text reads "left 1" and the number
        // in the label equals the writes so far.
        ++TimeWrites;
        label->SetText("left " + std::to_string(TimeWrites));
    }
    void ShowRemainingTime(engine::RichText* label) override {
        ++TimeWrites;
        label->SetText("deal left " + std::to_string(TimeWrites));
    }
    // The deal by the total paid in whole cents: below 4.99 deal 1, below 14.99 deal 2, else 3.
    std::optional<DealPack> GetFestivalDealByPay(double totalPay) override {
        // Recorded before the HasDeal check, so the question is kept even when there is no deal to
        // return.
        PaysAsked.push_back(totalPay);
        if (!HasDeal) return std::nullopt;
        // Rounding to cents is needed because a float total is not exact. 4.99f is slightly below
        // 4.99 and gives about 498.99998, which rounds to 499 and so reaches deal 2; cutting off
        // the fraction would leave 498 and deal 1.
        const long cents = std::lround(totalPay * 100);
        const int deal = cents < 499 ? 1 : cents < 1499 ? 2 : 3;
        // Deal 1 gives two of each prop, deal 2 three and deal 3 four. The timed items last one,
        // two and six hours.
        const int props = deal + 1;
        const int seconds = deal == 1 ? 3600 : deal == 2 ? 7200 : 21600;
        const PayProduct product = deal == 1   ? PayProduct::FestvalDeal1
                                   : deal == 2 ? PayProduct::FestvalDeal2
                                               : PayProduct::FestvalDeal3;
        // The coins must stay first: the deal test matches tiles to items from index 1 on.
        return DealPack{product,
                        DealDiscount,
                        {{PropType::Coin, deal == 1 ? 5000 : deal == 2 ? 10000 : 37000},
                         {PropType::Prop1, props},
                         {PropType::Prop2, props},
                         {PropType::Prop3, props},
                         {PropType::Prop4, props},
                         {PropType::InfinityLife, seconds},
                         {PropType::InfinityPreProp1, seconds}}};
    }
};

class FakeFestivalGift : public game::FestivalGiftMgr {
public:
    static inline bool OnSale = false;
    // Counts the calls of MarkGiftBought, and any value above 0 also takes the gift off sale.
    static inline int Bought = 0;
    static inline int TimeWrites = 0;
    // Builds a fresh map on each call, so tests can compare a grant with the same data the window
    // was given.
    static std::map<PayProduct, std::vector<PropConfig>> Table() {
        // Here the pre-props come before the life, unlike in Pack, so index 1 is not the life.
        // Index 0 is the coins in both.
        auto gift = [](int coins, int pre, int life) {
            return std::vector<PropConfig>{{PropType::Coin, coins},
                                           {PropType::InfinityPreProp1, pre},
                                           {PropType::InfinityPreProp2, pre},
                                           {PropType::InfinityLife, life}};
        };
        auto best = gift(2500, 3600, 21600);
        // Gift 3 ends up with eight items: the four common ones and four of each prop, with Prop2
        // ahead of Prop1. Comparisons of whole lists depend on this order.
        for (PropType prop : {PropType::Prop2, PropType::Prop1, PropType::Prop3, PropType::Prop4}) best.push_back({prop, 4});
        return {{PayProduct::FestvalGift1Free, gift(200, 900, 3600)},
                {PayProduct::FestvalGift1, gift(500, 1800, 7200)},
                {PayProduct::FestvalGift2, gift(1000, 2700, 14400)},
                {PayProduct::FestvalGift3, best}};
    }
    bool IsActive() override { return OnSale; }
    bool IsGiftOnSale() override { return OnSale && Bought == 0; }
    double GetRemainingSeconds() override { return 3600; }
    void ShowRemainingTime(engine::RichText* label) override {
        ++TimeWrites;
        label->SetText("gift left " + std::to_string(TimeWrites));
    }
    std::optional<std::vector<PropConfig>> GetGiftAwards(PayProduct product) override {
        const auto table = Table();
        auto it = table.find(product);
        // Products outside the festival gift have no awards, and the empty optional tells that
        // apart from an empty list.
        if (it == table.end()) return std::nullopt;
        return it->second;
    }
    void MarkGiftBought() override {
        // Raised before the event goes out, so a listener that asks IsGiftOnSale in response
        // already gets false.
        ++Bought;
        game::ZEventSystem::Dispatch(game::ZEventType::OnRefreshFestvalGift, {});
    }
};

// The tooltip bubble as the level gift's info button opens it: every parameter it was shown with.
class RecordingBubble : public game::ShowBubbleWindowView {
public:
    // Static because the view is created through the component registry and tests hold no pointer
    // to it. The constructor of GiftOffersTest clears it.
    static inline std::vector<game::ShowBubbleParam> Shown;
    void Show(const engine::Value& param) override {
        Shown.push_back(game::ReadBubbleParam<game::ShowBubbleParam>(param));
        // The real view still runs after the recording, so the bubble behaves as usual on screen.
        game::ShowBubbleWindowView::Show(param);
    }
};

// Sets up the fakes and data before each test and offers helpers to open windows, find nodes, tap
// and count events. The fakes keep their settings in static fields, so the constructor resets
// them; a new static setting needs a reset there too, or one test's value leaks into the next.
class GiftOffersTest : public shoptest::ShopTest {
protected:
    GiftOffersTest() {
        game::RegisterGiftOfferViews();
        // The item icons by their sprite names, as the game's registry lists them.
        game::ResRef* sprites = game::ResRef::GetInstance();
        // The size check in the loop keeps the list from growing again when it was already filled
        // by an earlier test, as ResRef is a shared instance.
        for (int i = 0; i < game::SpriteNameCount && sprites->AllSprites.size() < game::SpriteNameCount; ++i) {
            const std::string name = game::EnumName(static_cast<game::SpriteName>(i));
            sprites->AllSprites.push_back(game::SpriteInfo{{name}, name});
        }
        // Registered under the view's own name, so a bubble built from that name is the recording
        // one.
        engine::ComponentRegistry::Instance().Register<RecordingBubble>("ShowBubbleView");
        RecordingBubble::Shown.clear();
        // One product per row: its name, store id, currency sign and price. PriceOf takes the
        // expected prices from the same data, so tests needn't repeat them.
        game::CommodityInfoMgr::GetInstance().LoadDefaultInfo(
            "LevelGift1|level_gift_1|$|1.99\nLevelGift2|level_gift_2|$|3.99\n"
            "PickOne1|pick_1|$|0.99\nPickOne2|pick_2|$|1.99\nPickOne3|pick_3|$|2.99\nPickOne4|pick_4|$|4.99\n"
            "PickOne5|pick_5|$|6.99\nPickOne6|pick_6|$|7.99\nFestvalDeal1|deal_1|$|4.99\n"
            "FestvalDeal2|deal_2|$|9.99\nFestvalDeal3|deal_3|$|29.99\nFestvalGift1Free|fgift_1f|$|0.99\n"
            "FestvalGift1|fgift_1|$|1.99\nFestvalGift2|fgift_2|$|4.99\nFestvalGift3|fgift_3|$|9.99");
        // Comes after the rows are loaded, since the store ids are among their fields.
        store->InitProductIds();
        FakeLevelGifts::Rows_.clear();
        FakePickOne::OnSale = false;
        FakeFestivalGift::OnSale = false;
        FakePickOne::Full = true;
        FakePickOne::Remaining = 5 * 24 * 3600.0;
        FakePickOne::TimeWrites = 0;
        FakePickOne::PaysAsked.clear();
        FakePickOne::DealDiscount = 80;
        FakePickOne::HasDeal = true;
        FakeFestivalGift::Bought = 0;
        FakeFestivalGift::TimeWrites = 0;
        // The slots take ownership of the fakes, and the destructor empties them again.
        game::ServiceSlot<game::LevelGiftTable>::Install(std::make_unique<FakeLevelGifts>());
        game::PickOneDealMgr::Install(std::make_unique<FakePickOne>());
        game::FestivalGiftMgr::Install(std::make_unique<FakeFestivalGift>());
        game::PlayerData::FestivalDealBought = false;
    }
    ~GiftOffersTest() override {
        // The handlers write through raw pointers into counters, so they must leave the bus before
        // that vector is destroyed. Entry i of both vectors belongs to the same registration.
        for (std::size_t i = 0; i < counters.size(); ++i) game::ZEventSystem::UnRegist(countedTypes[i], counters[i].get());
        game::ServiceSlot<game::LevelGiftTable>::Install(nullptr);
        game::PickOneDealMgr::Install(nullptr);
        game::FestivalGiftMgr::Install(nullptr);
        game::PlayerData::FestivalDealBought = false;
    }

    template <class T>
    T* View(UIId id) {
        return Windows().GetView<T>(id);
    }
    // Opens the window as an entry does and lets its open animation end.
    bool OpenWindow(UIId id, const engine::Args& args = {}) {
        // Texts are registered here, just before the first window needs them, which leaves a test
        // free to edit the table until then.
        LoadTexts();
        if (!Windows().Open(id, args)) return false;
        // Waits at most 192 frames. A window still busy after that makes the call return false, so
        // callers should assert the result.
        for (int i = 0; i < 3 * 64 && Windows().GetCtrl(id)->IsBusy; ++i) app.Step();
        app.Step(4);  // a player's finger comes after the first frames
        return !Windows().GetCtrl(id)->IsBusy;
    }
    bool IsOpen(UIId id) { return Windows().IsUIOpen(id); }
    // Gives the closing at most 128 frames and returns true at once if the window isn't open, so
    // it doesn't prove that it ever was.
    bool StepUntilClosed(UIId id) {
        for (int i = 0; i < 2 * 64 && IsOpen(id); ++i) app.Step();
        return !IsOpen(id);
    }
    // Returns null if the window has no controller or view yet, or if the path leads nowhere; the
    // helpers below turn that into a visible failure or false.
    engine::GameObject* Node(UIId id, const std::string& path) {
        game::UICtrlBase* ctrl = Windows().GetCtrl(id);
        game::UIViewBase* view = ctrl ? ctrl->GetView() : nullptr;
        engine::Transform* node = view ? view->transform()->Find(path) : nullptr;
        return node ? node->gameObject() : nullptr;
    }
    static std::string Text(engine::Component* label) {
        auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
        // The marker text keeps a missing label apart from an empty one, since several tests
        // expect "".
        return text ? text->GetText() : std::string("<no label>");
    }
    std::string Label(UIId id, const std::string& path) {
        engine::GameObject* node = Node(id, path);
        return node ? Text(node->transform()) : std::string("<no node>");
    }
    static bool Drawn(engine::Component* c) { return c && c->gameObject()->ActiveInHierarchy(); }
    bool Shown(UIId id, const std::string& path) {
        engine::GameObject* node = Node(id, path);
        return node && node->ActiveInHierarchy();
    }
    // A finger's tap on the node's centre, then a few frames.
    void Tap(engine::Component* c) {
        // A failed assertion leaves only this helper, and the test itself goes on after the call.
        ASSERT_NE(c, nullptr);
        // The click goes to a screen position and not to the node, so anything lying over its
        // centre would be hit instead.
        Input().ClickAt(engine::RectTransform::Of(c->transform())->ScreenCenter());
        app.Step(3);
    }
    void Tap(UIId id, const std::string& path) {
        engine::GameObject* node = Node(id, path);
        ASSERT_NE(node, nullptr) << path;
        Tap(node->transform());
    }
    void TapAt(engine::Vector2 at) {
        Input().ClickAt(at);
        app.Step(3);
    }
    // Counts the bus's dispatches of one event while the test runs.
    int* CountEvents(game::ZEventType type) {
        // The counter's address serves as the listener's key and as the place to count, so two
        // counters for one event stay separate. The returned pointer is valid until the fixture is
        // destroyed.
        auto counter = std::make_shared<int>(0);
        counters.push_back(counter);
        int* count = counter.get();
        game::ZEventSystem::Regist(type, count, game::ZeventHandler(count, [count](const engine::Args&) { ++*count; }));
        countedTypes.push_back(type);
        return count;
    }
    // The store's answer to a purchase started by a tap.
    void StoreAnswers() { WaitForStore(); }
    // The player taps the awards window away.
    void CloseAwards() {
        // Does nothing if no awards window is open, and closes it without waiting for an
        // animation.
        if (IsOpen(UIId::Awards)) Windows().CloseImmediately(UIId::Awards);
    }
    static std::string PriceOf(PayProduct product) { return game::CommodityInfoMgr::GetInstance().GetPriceText(product); }
    static std::vector<PropConfig> Granted() {
        // The latest grant shown, or an empty list if there was none. Earlier grants stay in
        // Shown.
        return RecordingAwards::Shown.empty() ? std::vector<PropConfig>{} : RecordingAwards::Shown.back();
    }
    // The text table, registered before the first lookup (a test may change a text first).
    void LoadTexts() {
        // Later calls return here, so a change to texts after the first window has opened has no
        // effect.
        if (textsLoaded) return;
        textsLoaded = true;
        // A header row, then one line per text with a tab between key and value, so the values
        // must not contain tabs or line breaks.
        std::string table = "key\ttexts\n";
        for (const auto& [key, text] : texts) table += key + "\t" + text + "\n";
        engine::AssetManager::Instance()->RegisterBytes("Language", table);
    }

    std::map<std::string, std::string> texts = {
        {"LevelGiftTittle", "Level Gifts"},   {"LevelGiftNodeTittle", "Level {0}"},
        {"ProductDiscountOffDesc", "OFF"},    {"LevelGiftUnlockDesc", "Next gift"},
        {"LevelGiftLockNotice", "Locked"},    {"LevelGiftDesc", "One per level"},
        {"PickOneTittle", "Pick One"},        {"PickOneDesc", "Pick a pack"},
        {"ShopDiscountDesc", " OFF"},         {"PickOneAll", "All for {0}"},
        {"MotherDayPack", "Festival Deal"},   {"HallowGiftTittle", "Gifts"},
        {"HallowGiftDesc", "For a short time"}, {"HallowGiftBest", "Best"},
        {"OfflineDesc", "No internet"},       {"TapToClaim", "Tap"}};
    bool textsLoaded = false;
    // The ints are held through pointers because CountEvents hands out their addresses, which must
    // stay valid when the vector grows.
    std::vector<std::shared_ptr<int>> counters;
    std::vector<game::ZEventType> countedTypes;
};

}  // namespace giftoffers
