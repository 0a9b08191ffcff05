// The windows of items just received in a real window (Xvfb, skipped without it), over the booted
// home screen, opened as their openers open them and left with the mouse (SDL events). Each must
// show its texts and every item's icon; the pictures are kept in the build folder
// (screenshots/awards_*.png) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PropType.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/views/home/AwardsWindowView.h"
#include "game/views/home/CommonShowBoxAwardsWindowView.h"
#include "game/views/home/MainWindowView.h"
#include "tests/e2e/GlWindowFixture.h"
#include "tests/e2e/HomeWindowFixture.h"

namespace {

using game::PropConfig;
using game::PropType;
using game::UIId;

class AwardsWindowsWindowTest : public e2e::HomeWindowFixture {
protected:
    game::UIMgr& Windows() { return game::UIMgr::GetInstance(); }

    // Opens the window with the list (and keys) and waits until its show has ended and input is back.
    void Open(UIId id, std::vector<PropConfig> awards, std::vector<std::string> keys = {}) {
        engine::Args args{engine::Value::Payload(std::make_shared<const std::vector<PropConfig>>(std::move(awards)))};
        for (const std::string& key : keys) args.Push(engine::Value(key));
        ASSERT_TRUE(Windows().Open(id, args)) << game::EnumName(id);
        Wait([] { return false; }, 0.5);
        ASSERT_TRUE(Wait([&] { return !Windows().GetCtrl(id)->IsBusy && game::UIRoot::GetInstance()->GetBlockCount() == 0; }));
    }
    // Pixels of the rect that differ from the picture around it (the colour just left of it).
    static int Drawn(const engine::Image2D& shot, engine::Rect r) {
        const engine::Color around = shot.GetPixel(static_cast<int>(r.x) - 4, static_cast<int>(r.y + r.height / 2));
        return e2e::CountPixels(shot, r, [&](engine::Color c) { return e2e::ColorDistance(c, around) > 0.15f; });
    }
};

TEST_F(AwardsWindowsWindowTest, TheAwardsWindowShowsItsTitleEveryItemAndClosesOnAClick) {
    const std::vector<PropConfig> awards = {{PropType::Coin, 25000}, {PropType::InfinityLife, 21600},
                                            {PropType::Prop1, 6},     {PropType::Prop2, 6},
                                            {PropType::Prop3, 6},     {PropType::Prop4, 6},
                                            {PropType::PreProp1, 6},  {PropType::PreProp2, 6}};
    ASSERT_NO_FATAL_FAILURE(Open(UIId::Awards, awards, {"SeasonLegacyTittle", "SeasonLegacyDesc"}));
    const engine::Image2D shot = Shot("awards_eight");
    for (const char* label : {"tittle_tmpu", "desc_tmpu", "close_tmpu"})
        EXPECT_GT(e2e::LightInk(shot, ScreenRect(UIId::Awards, label)), 100) << label << " shows no text";
    auto* view = Windows().GetView<game::AwardsWindowView>(UIId::Awards);
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 8; ++i) {
        engine::Transform* icon = view->Tile(i)->GetRect()->Find("prop_img");
        const engine::Rect r = ScreenRect(icon ? icon->gameObject() : nullptr);
        EXPECT_GT(Drawn(shot, r), r.width * r.height / 5) << "tile " << i << " shows no icon";
    }
    ClickAt({40, 40});
    EXPECT_TRUE(Wait([&] { return !Windows().IsUIOpen(UIId::Awards); }));
}

TEST_F(AwardsWindowsWindowTest, TheBoxAwardsWindowSpreadsItsItemsAndAClickSendsTheCoinsHome) {
    ASSERT_NO_FATAL_FAILURE(Open(UIId::CommonShowBoxAwards, {{PropType::Coin, 500}, {PropType::Prop1, 2},
                                                             {PropType::Prop2, 1}, {PropType::PreProp1, 1},
                                                             {PropType::InfinityLife, 3600}}));
    const engine::Image2D shot = Shot("box_awards_five");
    EXPECT_GT(e2e::LightInk(shot, ScreenRect(UIId::CommonShowBoxAwards, "claim_tmpu")), 100) << "the claim text";
    auto* view = Windows().GetView<game::CommonShowBoxAwardsWindowView>(UIId::CommonShowBoxAwards);
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 5; ++i) {
        engine::Transform* icon = view->Item(i)->transform()->Find("icon_img");
        const engine::Rect r = ScreenRect(icon ? icon->gameObject() : nullptr);
        EXPECT_GT(Drawn(shot, r), r.width * r.height / 10) << "item " << i << " shows no icon";
    }
    ClickAt(ScreenRect(UIId::CommonShowBoxAwards, "click_go").Center());
    EXPECT_TRUE(Wait([&] { return !Windows().IsUIOpen(UIId::CommonShowBoxAwards); }));
    Shot("box_awards_claimed");
}

// However many items it shows, each row of them stands centred across the screen, the last row
// too.
TEST_F(AwardsWindowsWindowTest, EveryRowOfItemsIsCentredOnTheScreen) {
    const std::vector<PropConfig> all = {{PropType::Coin, 500}, {PropType::Prop1, 2}, {PropType::Prop2, 2},
                                         {PropType::Prop3, 2},  {PropType::Prop4, 2}, {PropType::PreProp1, 1},
                                         {PropType::PreProp2, 1}};
    for (std::size_t count : {std::size_t{1}, std::size_t{3}, std::size_t{5}, std::size_t{7}}) {
        SCOPED_TRACE(std::to_string(count) + " items");
        ASSERT_NO_FATAL_FAILURE(
            Open(UIId::Awards, std::vector<PropConfig>(all.begin(), all.begin() + static_cast<long>(count))));
        const engine::Image2D shot = Shot("awards_" + std::to_string(count));
        auto* view = Windows().GetView<game::AwardsWindowView>(UIId::Awards);
        ASSERT_NE(view, nullptr);
        // Rows by the height of their tiles, each with the span of its tiles' pictures.
        std::map<int, std::pair<float, float>> rows;
        for (int i = 0; i < static_cast<int>(count); ++i) {
            engine::Transform* icon = view->Tile(i)->GetRect()->Find("prop_img");
            const engine::Rect r = ScreenRect(icon ? icon->gameObject() : nullptr);
            EXPECT_GT(Drawn(shot, r), r.width * r.height / 5) << "tile " << i << " shows no icon";
            auto [row, added] = rows.try_emplace(static_cast<int>(std::lround(r.y / 10)), r.x, r.x + r.width);
            if (!added) row->second = {std::min(row->second.first, r.x), std::max(row->second.second, r.x + r.width)};
        }
        const float middle = static_cast<float>(shot.Width()) / 2;
        for (const auto& [y, span] : rows)
            EXPECT_NEAR((span.first + span.second) / 2, middle, 3) << "the row at " << y * 10 << " is not centred";
        ClickAt({40, 40});
        ASSERT_TRUE(Wait([&] { return !Windows().IsUIOpen(UIId::Awards); }));
    }
}

}  // namespace
