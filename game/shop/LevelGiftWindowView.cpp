/*
 * Shows the level gifts still to be bought as a scrolling list and sells them. Opening runs
 * Refresh, which picks the rows, grows a pool of row nodes and lays them out from the top; entry i
 * of shown_ is displayed by entry i of nodes_, and the scrolling relies on that pairing. A pay
 * click writes a grant record before it starts the purchase, and OnPaySuccess grants from that
 * record, shows the awards, then rebuilds the list or closes the window.
 */
#include "game/shop/LevelGiftWindowView.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/CommonExtensions.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TextFitRect.h"
#include "game/core/TextKey.h"
#include "game/core/ZEventListener.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/PropCountStr.h"
#include "game/meta/PurchaseGrants.h"
#include "game/platform/CommodityInfoMgr.h"
#include "game/services/SDKInterface.h"
#include "game/ui/PopParam.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/BubbleParams.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

using L = LocalizationMgr;

engine::RectTransform* RectOf(engine::Component* c) { return c ? engine::RectTransform::Of(c->transform()) : nullptr; }

void ShowNode(engine::Component* c, bool show) {
    if (c) c->gameObject()->SetActive(show);
}

// Returns the object's T, added if absent, with its node references already bound; a null object
// gives null, so a failed instantiation can be passed straight in.
template <class T>
T* Bound(engine::GameObject* go) {
    if (!go) return nullptr;
    T* refs = go->GetOrAddComponent<T>();
    refs->Bind();
    return refs;
}

}  // namespace

// ---- Cells ----

void LevelGiftAward::SetAward(const PropConfig& award) {
    Award = award;
    if (engine::Image* icon = GetBgImg()) icon->SetSprite(GameUtil::GetPropSprite(award.Type, false));
    L::SetText(GetCountTmpu(), GetAmountStr(award));
}

// ---- Rows ----

void LevelGiftNode::BindNode() {
    Bind();
    if (engine::RichText* title = GetTittleTmpu()) {
        // Each row owns its outline material because SetColor changes the colour on it; with a
        // shared one, colouring one row would recolour the others.
        outline_ = std::make_shared<engine::Material>("ui-outline");
        outline_->SetName("LevelGiftNodeOutline");
        outline_->SetFloat("_OutlineWidth", 2.5f);
        title->SetMaterial(outline_);
    }
}

// Colours 1 and 2 pick the first two styles and any other value the third. Only cells that exist
// already are recoloured here; FillCells gives later ones the stored colour, so SetColor has to
// run before SetAwards.
void LevelGiftNode::SetColor(int color) {
    color_ = color;
    const std::string& bg = color == 1 ? Bg1 : color == 2 ? Bg2 : Bg3;
    if (engine::Image* image = GetBgImg()) image->SetSprite(bg);
    const int outline = color == 1 ? Outline1 : color == 2 ? Outline2 : Outline3;
    if (outline_) outline_->SetColor("_OutlineColor", GameUtil::ColorFromRgb(outline));
    for (auto* cells : {&itemCells_, &timedCells_})
        for (auto& cell : *cells)
            if (LevelGiftAward* c = cell.Get()) c->Color = color;
}

void LevelGiftNode::SetLevel(int level) {
    level_ = level;
    L::SetLocalizedFormat(GetTittleTmpu(), "LevelGiftNodeTittle", false, level);
}

// A discount of 30 reads "30%" above the localized line, while 0 or less hides the badge. The
// value is stored so that RefreshTexts can rebuild the text.
void LevelGiftNode::SetDiscount(int discount) {
    discount_ = discount;
    ShowNode(GetOffGo(), discount > 0);
    if (engine::RichText* off = GetOffTmpu()) {
        L::SetText(off, FormatComposite("{0}%\n{1}", discount, L::GetText("ProductDiscountOffDesc")), false, true);
        off->SetLineSpacing(L::IsEnglish() ? 0.8f : 1.0f);
    }
}

void LevelGiftNode::SetPay(PayProduct product) {
    pay_ = product;
    L::SetText(GetPriceTmpu(), CommodityInfoMgr::GetInstance().GetPriceText(product));
    FitPrice();
}

void LevelGiftNode::SetLocked(bool locked) {
    // The lock node is switched first, as FitPrice reads the locked state back from it.
    ShowNode(GetLockGo(), locked);
    FitPrice();
}

void LevelGiftNode::FitPrice() {
    engine::RichText* price = GetPriceTmpu();
    engine::RectTransform* rect = RectOf(price);
    if (!rect) return;
    // The lock node's own flag is read, not its visibility on screen, because Refresh fits the
    // price while the row itself may still be hidden.
    const bool locked = GetLockGo() && GetLockGo()->gameObject()->ActiveSelf();
    rect->SetSizeDelta(locked ? LockedPriceSize : PriceSize);
    rect->SetAnchoredPosition(locked ? LockedPricePos : PricePos);
    TextFitRect* fit = price->gameObject()->GetOrAddComponent<TextFitRect>();
    fit->Retarget();
    fit->FitToText();
}

// Cells are reused and never removed: with three cells and two items, the third is only hidden.
// The colour is applied just to cells made here.
void LevelGiftNode::FillCells(std::vector<engine::WeakRef<LevelGiftAward>>& cells, engine::RectTransform* row,
                              const std::vector<PropConfig>& items, int color, bool resetPosition) {
    if (!row) return;
    while (cells.size() < items.size()) {
        LevelGiftAward* cell = Bound<LevelGiftAward>(WidgetFactory::Instantiate(PrefabName::UI_LEVEL_GIFT_AWARD, row));
        // Leaving the loop matters: a failed cell does not grow the list, so trying on would never
        // end.
        if (!cell) break;
        cell->Color = color;
        cells.emplace_back(cell);
    }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        LevelGiftAward* cell = cells[i].Get();
        if (!cell) continue;
        const bool used = i < items.size();
        cell->gameObject()->SetActive(used);
        if (!used) continue;
        cell->SetAward(items[i]);
        if (resetPosition)
            if (engine::RectTransform* rect = RectOf(cell)) rect->SetAnchoredPosition({0, 0});
    }
}

// Splits a gift three ways: coin awards are summed into one number (100 and 50 read "150", none
// reads "0"), unlimited-time awards go to their own row of cells, and the rest keep their order in
// the item row.
void LevelGiftNode::SetAwards(const std::vector<PropConfig>& awards) {
    int coins = 0;
    std::vector<PropConfig> items;
    std::vector<PropConfig> timed;
    for (const PropConfig& award : awards) {
        if (award.Type == PropType::Coin)
            coins += award.Count;
        else if (CommonExtensions::IsInfinityType(award.Type))
            timed.push_back(award);
        else
            items.push_back(award);
    }
    L::SetText(GetCoinTmpu(), std::to_string(coins));
    FillCells(itemCells_, GetAwardsRect(), items, color_, false);
    FillCells(timedCells_, GetInfinityRect(), timed, color_, true);
}

void LevelGiftNode::RefreshTexts() {
    SetLevel(level_);
    SetDiscount(discount_);
}

// ---- Window ----

void LevelGiftWindowView::OnInit() {
    LevelGiftViewRefs::OnInit();
    engine::RectTransform* content = GetContentRect();
    // The row template is never shown, only copied; each copy gets its own row component.
    if (engine::GameObject* copy = WidgetFactory::Instantiate(PrefabName::UI_LEVEL_GIFT_NODE, transform())) {
        // The template sits under the window, not in the scroll content, and stays inactive.
        copy->SetActive(false);
        template_ = copy;
    }
    if (content) seperate_ = Bound<LevelGiftSeperate>(WidgetFactory::Instantiate(PrefabName::UI_LEVEL_GIFT_SEPERATE, content));
    if (ZEventListener* bg = ZEventListener::Get(GetBgCloseGo()))
        bg->OnClick = [] { UIMgr::GetInstance().Close(UIId::LevelGift); };
    if (ZEventListener* close = ZEventListener::Get(GetCloseBtn()))
        close->OnClick = [] {
            GameUtil::PlayClickFeedback();
            UIMgr::GetInstance().Close(UIId::LevelGift);
        };
    GameUtil::AddFestivalDecoration(GetFestvalRect());
}

void LevelGiftWindowView::OnDestroy() {
    nodes_.clear();
    LevelGiftViewRefs::OnDestroy();
}

void LevelGiftWindowView::OnRefreshTexts() {
    L::SetLocalizedText(GetTittleTmpu(), "LevelGiftTittle");
    for (LevelGiftNode* node : Nodes()) node->RefreshTexts();
    if (LevelGiftSeperate* seperate = seperate_.Get()) L::SetLocalizedText(seperate->GetDescTmpu(), "LevelGiftUnlockDesc");
}

void LevelGiftWindowView::OnOpen() {
    // Scrolling needs the row positions and content height that Refresh sets, so it comes second.
    Refresh();
    if (ScrollToCurrent) ScrollToCurrentLevel();
}

engine::Coroutine LevelGiftWindowView::PlayOpenAnim() { co_await GameUtil::PlayWindowOpenAnim(GetMainRect()); }

engine::Coroutine LevelGiftWindowView::PlayCloseAnim() { co_await GameUtil::PlayWindowCloseAnim(GetMainRect()); }

// Destroyed nodes are left out and hidden ones kept, so an index into this result need not match
// shown_.
std::vector<LevelGiftNode*> LevelGiftWindowView::Nodes() const {
    std::vector<LevelGiftNode*> nodes;
    for (const auto& node : nodes_)
        if (LevelGiftNode* n = node.Get()) nodes.push_back(n);
    return nodes;
}

// Picks every unclaimed row up to the current level and only the first unclaimed one above it,
// which is shown locked. With rows at 5, 10, 20 and 30, level 12 and row 5 claimed, it shows 10
// and a locked 20. Here lockedLevel 0 means no locked row, which also hides the separator.
void LevelGiftWindowView::Refresh() {
    shown_.clear();
    const int current = LocalStore::GetInt(PrefKey::CurLevel);
    int lockedLevel = 0;
    for (const LevelGiftData& row : GameConst::LevelGifts()) {
        if (PlayerData::IsLevelGiftClaimed(row.Level)) continue;
        if (row.Level <= current) {
            shown_.push_back(row);
        } else if (lockedLevel == 0) {
            shown_.push_back(row);
            lockedLevel = row.Level;
        }
    }
    engine::RectTransform* content = GetContentRect();
    engine::GameObject* original = template_.Get();
    while (content && original && nodes_.size() < shown_.size()) {
        engine::GameObject* copy = engine::GameObject::Instantiate(*original, content);
        LevelGiftNode* node = copy ? copy->GetOrAddComponent<LevelGiftNode>() : nullptr;
        if (!node) break;
        node->BindNode();
        nodes_.emplace_back(node);
    }
    LevelGiftSeperate* seperate = seperate_.Get();
    ShowNode(seperate, lockedLevel > 0);

    engine::ScrollRect* scroll = GetGiftSr();
    // Running distance from the content's top. Positions are its negative: at y = 300 a row of
    // height 200 sits at -300 and the next starts at 500 plus Spacing.
    float y = TopMargin;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        LevelGiftNode* node = nodes_[i].Get();
        if (!node) continue;
        if (i >= shown_.size()) {
            node->gameObject()->SetActive(false);
            continue;
        }
        const LevelGiftData row = shown_[i];
        const bool locked = row.Level == lockedLevel;
        if (locked && seperate) {
            engine::RectTransform* rect = RectOf(seperate);
            rect->SetAnchoredPosition({0, -y});
            y += rect->SizeDelta().y + Spacing;
        }
        node->SetColor(row.Color);
        node->SetLevel(row.Level);
        node->SetDiscount(row.Discount);
        node->SetPay(row.Pay);
        node->SetAwards(row.Awards);
        // SetPay has fitted the price for whatever lock state the reused node had before, so this
        // call fits it again for the new one.
        node->SetLocked(locked);
        node->RefreshTexts();
        engine::RectTransform* rect = RectOf(node);
        rect->SetAnchoredPosition({0, -y});
        y += rect->SizeDelta().y + Spacing;
        engine::RectTransform* pay = node->GetPayBtn();
        if (ZEventListener* listener = ZEventListener::Get(pay)) {
            // Handlers are replaced on every refresh because a reused node may now stand for
            // another gift. The row is captured by value, so clearing shown_ later does not affect
            // it.
            listener->OnClick = [this, row, locked, pay] { OnPayClicked(row, locked, pay); };
            GameUtil::ForwardDragToScroll(listener, scroll);
        }
        engine::RectTransform* info = node->GetInfoBtn();
        if (ZEventListener* listener = ZEventListener::Get(info)) {
            listener->OnClick = [this, info] { OnInfoClicked(info); };
            GameUtil::ForwardDragToScroll(listener, scroll);
        }
        node->gameObject()->SetActive(true);
    }
    if (content) content->SetSizeDelta({content->SizeDelta().x, y});
}

// Centres the row whose level equals the current one; without such a row the scroll position stays
// as it was.
void LevelGiftWindowView::ScrollToCurrentLevel() {
    const int current = LocalStore::GetInt(PrefKey::CurLevel);
    engine::RectTransform* content = GetContentRect();
    engine::ScrollRect* scroll = GetGiftSr();
    engine::RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
    if (!content || !viewport) return;
    for (std::size_t i = 0; i < shown_.size() && i < nodes_.size(); ++i) {
        LevelGiftNode* node = nodes_[i].Get();
        if (!node || node->GetLevel() != current) continue;
        engine::RectTransform* rect = RectOf(node);
        const float v = viewport->GetRect().height;
        const float h = rect->SizeDelta().y;
        const float p = rect->AnchoredPosition().y;
        const float c = content->SizeDelta().y;
        // For h = 200, p = -900, v = 800 and c = 2000 this gives 100 + 900 - 400 = 600, within the
        // limit of 1200. The inner max keeps the upper bound from going below 0 when the content
        // is shorter than the viewport, which std::clamp does not allow.
        const float t = std::clamp(h / 2 - p - v / 2, 0.0f, std::max(0.0f, c - v));
        content->SetAnchoredPosition({0, t});
        return;
    }
}

void LevelGiftWindowView::OnPayClicked(const LevelGiftData& row, bool locked, engine::RectTransform* button) {
    if (locked) {
        auto pop = std::make_shared<PopParam>();
        pop->PosTrans = button;
        pop->Content = TextKey("LevelGiftLockNotice");
        pop->Translate = true;
        ZEventSystem::Dispatch(ZEventType::OnMainPop, {engine::Value::Payload<PopParam>(pop)});
        return;
    }
    // What the product grants: the first unbought row of it, which the grant marks as bought.
    std::optional<LevelGiftData> granted = FirstUnboughtRow(row.Pay);
    if (!granted) return;
    // The record has to exist before the purchase starts, since OnPaySuccess grants through it.
    // Its awards come from the row found above, which can differ from the clicked one when two
    // rows share a product.
    PurchaseGrants::Write({row.Pay, Seller, RewardReason::LevelGift, granted->Awards, false});
    SDKInterface::GetInstance().Buy(row.Pay, AdPlacement::LevelGift);
}

void LevelGiftWindowView::OnInfoClicked(engine::RectTransform* button) {
    if (!button) return;
    ShowBubbleParam param;
    param.ShowAwardOrText = false;
    param.PosRect = button;
    param.Key = TextKey("LevelGiftDesc");
    // The bubble points towards the screen half with more room. Its offset is 0.35 of the button's
    // height, so 35 for a height of 100.
    param.Dir = GameUtil::IsInUpperHalf(GetCanvas(), button->transform()) ? BubbleDir::Down : BubbleDir::Up;
    param.Offset = {0, 0.35f * button->SizeDelta().y};
    UIMgr::GetInstance().Open(UIId::ShowBubble, {engine::Value::Payload(std::make_shared<const ShowBubbleParam>(param))});
}

void LevelGiftWindowView::OnPaySuccess(PayProduct product) {
    std::optional<std::vector<PropConfig>> awards = PurchaseGrants::GrantForSeller(product, Seller);
    // Without a grant for this seller there is nothing to show, and the list stays as it is.
    if (!awards) return;
    UIMgr::GetInstance().Open(UIId::Awards, {engine::Value::Payload(std::make_shared<const std::vector<PropConfig>>(*awards))});
    // Asked after the grant, whose seller step has marked the row claimed; Refresh then drops that
    // row and may bring in the next locked one.
    if (PlayerData::HasClaimableLevelGift()) {
        Refresh();
        return;
    }
    UIMgr::GetInstance().Close(UIId::LevelGift);
    ZEventSystem::Dispatch(ZEventType::OnRefreshMain, {});
}

// Both the record's awards and the later marking use this search, in table order. If levels 10 and
// 20 sell the same product, the first purchase marks 10 and the second 20.
std::optional<LevelGiftData> LevelGiftWindowView::FirstUnboughtRow(PayProduct product) {
    for (const LevelGiftData& row : GameConst::LevelGifts())
        if (row.Pay == product && !PlayerData::IsLevelGiftClaimed(row.Level)) return row;
    return std::nullopt;
}

// Static, so it also works with no window open; when every row of the product is claimed it does
// nothing.
void LevelGiftWindowView::MarkRowBought(PayProduct product) {
    if (std::optional<LevelGiftData> row = FirstUnboughtRow(product)) PlayerData::SetLevelGiftClaimed(row->Level);
}

}  // namespace game
