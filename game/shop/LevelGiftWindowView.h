// LevelGiftWindowView: the level-gift track (window LevelGift, view name "LevelGiftView"). Top to
// bottom it shows every row of the level-gift table that the current level has reached and that
// was not bought, then a separator and the next row still locked. A row is bought once through its
// purchase-grant record (seller "LevelGift"), whose grant step marks the row's level as bought.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/GameConst.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/ShopWindowViews.h"

// clang-format off
#define TRAYFALL_LEVEL_GIFT_BINDINGS(X) \
    X(BgCloseGo, engine::RectTransform, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect") \
    X(CloseBtn, engine::RectTransform, "main_rect/close_btn") \
    X(GiftSr, engine::ScrollRect, "main_rect/gift_sr") \
    X(ContentRect, engine::RectTransform, "main_rect/gift_sr/viewport/content_rect")

#define TRAYFALL_LEVEL_GIFT_NODE_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(TittleTmpu, engine::RichText, "tittle_tmpu") \
    X(OffGo, engine::RectTransform, "off_go") \
    X(OffTmpu, engine::RichText, "off_go/off_tmpu") \
    X(CoinTmpu, engine::RichText, "coin_rect/coin_tmpu") \
    X(AwardsRect, engine::RectTransform, "awards_rect") \
    X(InfinityRect, engine::RectTransform, "infinity_rect") \
    X(PayBtn, engine::RectTransform, "pay_btn") \
    X(PriceTmpu, engine::RichText, "pay_btn/price_tmpu") \
    X(LockGo, engine::RectTransform, "pay_btn/lock_go") \
    X(InfoBtn, engine::RectTransform, "info_btn")

#define TRAYFALL_LEVEL_GIFT_AWARD_BINDINGS(X) \
    X(BgImg, engine::Image, "bg_img") \
    X(CountTmpu, engine::RichText, "count_tmpu")

#define TRAYFALL_LEVEL_GIFT_SEPERATE_BINDINGS(X) \
    X(DescTmpu, engine::RichText, "desc_tmpu")
// clang-format on

namespace game {

class LevelGiftAwardViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_LEVEL_GIFT_AWARD_BINDINGS)

public:
    void Bind() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

// One item of a row: its small icon and "x<count>".
class LevelGiftAward : public LevelGiftAwardViewRefs {
public:
    int Color = 0;  // copied from the row; the look does not change with it
    PropConfig Award;

    void SetAward(const PropConfig& award);
};

class LevelGiftSeperateViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_LEVEL_GIFT_SEPERATE_BINDINGS)

public:
    void Bind() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class LevelGiftSeperate : public LevelGiftSeperateViewRefs {};

class LevelGiftNodeViewRefs : public engine::Behaviour {
    TRAYFALL_UI_BINDINGS(TRAYFALL_LEVEL_GIFT_NODE_BINDINGS)

public:
    void Bind() { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

// One row of the track: style, title, off flag, coins, the item and timed-item cells and the pay
// button with its price and lock mark.
class LevelGiftNode : public LevelGiftNodeViewRefs {
public:
    // The row's background for styles 1, 2 and any other.
    std::string Bg1 = "ui_panel_common";
    std::string Bg2 = "ui_panel_common";
    std::string Bg3 = "ui_panel_common";
    // The title outline of styles 1 and 2; the third is seven hexadecimal digits as the row style
    // was first drawn: its red comes out above 1 and shows as full red. Kept as it is.
    static constexpr int Outline1 = 0x1C44A3;
    static constexpr int Outline2 = 0x8919AB;
    static constexpr int Outline3 = 0x0C994312;
    // The price label's rectangle with and without the lock mark beside it.
    static constexpr engine::Vector2 LockedPriceSize{180, 100};
    static constexpr engine::Vector2 LockedPricePos{-25, 3.7f};
    static constexpr engine::Vector2 PriceSize{230, 100};
    static constexpr engine::Vector2 PricePos{0, 3.7f};

    // Binds the widgets and gives the title its own outline material.
    void BindNode();

    void SetColor(int color);
    void SetLevel(int level);
    void SetDiscount(int discount);
    void SetPay(PayProduct product);
    void SetAwards(const std::vector<PropConfig>& awards);
    void SetLocked(bool locked);
    void RefreshTexts();
    int GetLevel() const { return level_; }
    PayProduct GetPay() const { return pay_; }
    int GetColor() const { return color_; }
    const engine::Material* GetOutline() const { return outline_.get(); }

private:
    void FitPrice();
    static void FillCells(std::vector<engine::WeakRef<LevelGiftAward>>& cells, engine::RectTransform* row,
                          const std::vector<PropConfig>& items, int color, bool resetPosition);

    std::vector<engine::WeakRef<LevelGiftAward>> itemCells_;
    std::vector<engine::WeakRef<LevelGiftAward>> timedCells_;
    std::shared_ptr<engine::Material> outline_;
    int color_ = 0;
    int level_ = 0;
    int discount_ = 0;
    PayProduct pay_ = PayProduct::None;
};

class LevelGiftViewRefs : public LevelGiftView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_LEVEL_GIFT_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class LevelGiftWindowView : public LevelGiftViewRefs {
public:
    static constexpr const char* Seller = "LevelGift";
    static constexpr float TopMargin = 10;
    static constexpr float Spacing = 10;

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;
    void OnPaySuccess(PayProduct product) override;

    void Refresh();
    void ScrollToCurrentLevel();

    const std::vector<LevelGiftData>& ShownRows() const { return shown_; }
    std::vector<LevelGiftNode*> Nodes() const;
    LevelGiftSeperate* GetSeperate() const { return seperate_.Get(); }

    // The first row of the table sold as that product and not bought; none when there is none.
    static std::optional<LevelGiftData> FirstUnboughtRow(PayProduct product);
    // The grant step of the seller's records: the row's level is remembered as bought.
    static void MarkRowBought(PayProduct product);

private:
    void OnPayClicked(const LevelGiftData& row, bool locked, engine::RectTransform* button);
    void OnInfoClicked(engine::RectTransform* button);

    engine::WeakRef<engine::GameObject> template_;
    std::vector<engine::WeakRef<LevelGiftNode>> nodes_;
    engine::WeakRef<LevelGiftSeperate> seperate_;
    std::vector<LevelGiftData> shown_;
};

}  // namespace game
