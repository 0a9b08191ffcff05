/*
 * Runs the race banners through their start, rank and claim looks, with a template for the common
 * flow and virtual hooks for what differs by event. Init must come first: it binds the nodes,
 * makes the row items, measures itemWidth_ for later layouts and hooks the taps. Refresh then asks
 * the manager whether the player has joined and whether awards wait, picks the state and, for the
 * rank look, copies, sorts and places the rows. A tap on start runs a join coroutine that ends in
 * the same RefreshState; taps on the claim area or a row lead to the rank window.
 */
#include "game/events/competitive/RaceBanners.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/DateTime.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ResRef.h"
#include "game/core/ShowNode.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventListener.h"
#include "game/data/LocalStore.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

namespace {

constexpr float EndLinePast = 4;  // the sky race's rows strip ends this far past the end line's start

// The action is assigned, not added, so hooking a node again on a later refresh replaces the
// earlier action instead of running both.
void OnClick(engine::GameObject* node, std::function<void()> action) {
    if (ZEventListener* listener = ZEventListener::Get(node)) listener->OnClick = std::move(action);
}

// GoldPortrait holds a date as text; the gold name shows strictly before that moment and no longer
// at it.
bool GoldNameShown(const QuillmarkData& data) { return engine::DateTime::Now() < QuillmarkData::Str2Dt(data.GoldPortrait); }

// A box of the claim area, made the first time it is needed: not clickable, at the area's centre.
template <class Box>
Box* ClaimBox(engine::WeakRef<Box>& box, PrefabName name, engine::RectTransform* parent) {
    // The reference is weak, so a box destroyed in the meantime is made anew here; a failed Make
    // leaves it unset and the next claim tries again.
    if (Box* made = box.Get()) return made;
    Box* made = WidgetFactory::Make<Box>(name, parent);
    if (!made) return nullptr;
    made->SetClickable(false);
    engine::RectTransform::Of(made->transform())->SetAnchoredPosition({0, 0});
    box = made;
    return made;
}

}  // namespace

// ---- The shared design ----

template <class Refs, class Item>
void RaceBanner<Refs, Item>::Init() {
    // The this-> is needed for members of Refs: it is a base that depends on a template parameter,
    // and plain names are not looked up there.
    this->InitRoot();
    for (int i = 0; i < ItemCount; ++i) {
        Item* item = WidgetFactory::Make<Item>(ItemTemplate(), this->GetNodesRect());
        // Stopping at the first failure leaves items_ shorter but without gaps; GetItem answers
        // null for the missing ones and the callers skip them.
        if (!item) break;
        // A fresh copy still has the template's width.
        if (i == 0) itemWidth_ = engine::RectTransform::Of(item->transform())->Size().x;
        item->Init();
        items_.emplace_back(item);
    }
    OnClick(this->GetStartBtn(), [this] { OnStartClick(); });
    OnClick(this->GetClaimBtn(), [this] { OnClaimClick(); });
    OnClick(this->GetClaimClickGo(), [this] { OpenRankWindow(); });
}

template <class Refs, class Item>
float RaceBanner<Refs, Item>::GetHeight() {
    engine::RectTransform* root = this->GetRoot();
    return root ? root->Size().y : 0.0f;
}

template <class Refs, class Item>
void RaceBanner<Refs, Item>::Refresh() {
    RefreshTitle();
    RefreshState();
}

template <class Refs, class Item>
Item* RaceBanner<Refs, Item>::GetItem(int index) const {
    // An index out of range and an item already destroyed both give null, so callers need a single
    // test.
    return index >= 0 && index < static_cast<int>(items_.size()) ? items_[static_cast<std::size_t>(index)].Get() : nullptr;
}

template <class Refs, class Item>
void RaceBanner<Refs, Item>::RefreshState() {
    // The first match wins, so awards waiting hide the ranking. In the start and claim cases rows_
    // is left alone and Rows() still returns the last ranking.
    if (!HasJoinedGroup()) {
        SetState(BannerState::Start);
        return;
    }
    if (CanClaimAwards()) {
        SetState(BannerState::Claim);
        ShowClaim();
        return;
    }
    SetState(BannerState::Rank);
    // A copy, because it is sorted in place and the manager's own list must keep its order. Places
    // 1, 2, 3 become 3, 2, 1; equal places stay in the manager's order.
    rows_ = ManagerRows();
    // The last place fills the left-most item, the leader the right-most one.
    std::stable_sort(rows_.begin(), rows_.end(), [](const RaceRow& a, const RaceRow& b) { return a.Place > b.Place; });
    // Goes over the items, not the rows, so that leftovers are hidden: with three rows, items 0 to
    // 2 are filled and 3 and 4 switched off.
    for (int i = 0; i < ItemCount; ++i) {
        Item* item = GetItem(i);
        if (!item) continue;
        const bool used = i < static_cast<int>(rows_.size());
        if (used) {
            const RaceRow& row = rows_[static_cast<std::size_t>(i)];
            // A member whose record did not read keeps what its item showed.
            if (row.Member.HasData) {
                const QuillmarkData& data = row.Member.Data;
                item->SetRow(row.Place, data.PortraitId, data.Name, GoldNameShown(data), CountOf(data), Target(),
                             row.Member.IsMe);
            }
            OnClick(item->gameObject(), [this] { OnRowClick(); });
        }
        ShowNode(item, used);
    }
    // Comes last because it counts the items that the loop has just shown or hidden.
    LayoutRows();
}

template <class Refs, class Item>
void RaceBanner<Refs, Item>::SetState(BannerState state) {
    state_ = state;
    ShowNode(this->GetStartRect(), state == BannerState::Start);
    ShowNode(this->GetRankRect(), state == BannerState::Rank);
    ShowNode(this->GetClaimRect(), state == BannerState::Claim);
    // Claim takes StartHeight as well. Where HeightFollowsState is false, as for the space
    // mission, the root keeps the height it has.
    if (engine::RectTransform* root = this->GetRoot(); root && HeightFollowsState())
        root->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, state == BannerState::Rank ? RankHeight : StartHeight);
}

template <class Refs, class Item>
void RaceBanner<Refs, Item>::SetSyncing(bool on) {
    // The button and the sync mark trade places, so the button is out of reach of a second tap
    // while the mark is up. OnHide switches back too.
    ShowNode(this->GetStartBtn(), !on);
    ShowNode(this->GetSyncRect(), on);
}

template <class Refs, class Item>
void RaceBanner<Refs, Item>::LayoutRows() {
    engine::RectTransform* nodes = this->GetNodesRect();
    if (!nodes) return;
    std::vector<engine::RectTransform*> shown;
    std::vector<int> index;
    for (int i = 0; i < ItemCount; ++i) {
        Item* item = GetItem(i);
        // Inactive and missing items take no room. The item's own index is kept beside its rect,
        // because the position below is computed from that index and not from the order in this
        // list.
        if (item && item->gameObject()->ActiveSelf()) {
            shown.push_back(engine::RectTransform::Of(item->transform()));
            index.push_back(i);
        }
    }
    const float n = static_cast<float>(shown.size());
    // Both cases measure from the strip's left edge and then subtract W / 2, so x counts from the
    // strip's centre.
    const float W = nodes->Size().x;
    const float w = itemWidth_;
    for (std::size_t k = 0; k < shown.size(); ++k) {
        const float i = static_cast<float>(index[k]);
        float x = 0;
        if (PacksRowsRight()) {
            // The gap is that of five full slots, whatever n is. With W = 620, w = 100 and three
            // rows it is (620 - 500) / 6 = 20, and x becomes 0, 120 and 240: the last three slots,
            // with 20 left free at the right edge.
            const float gap = (W - ItemCount * w) / (ItemCount + 1);
            x = w / 2 + (W - (w + gap) * n) + (gap + w) * i - W / 2;
        } else {
            // The free room is shared by n + 1 gaps. With W = 620, w = 100 and three rows the gap
            // is 320 / 4 = 80 and x becomes -180, 0 and 180; a single row lands at 0. Rows wider
            // than the strip give a negative gap and overlap.
            const float gap = (W - n * w) / (n + 1);
            x = w / 2 + gap + (gap + w) * i - W / 2;
        }
        shown[k]->SetAnchoredPosition({x, 0});
    }
}

template <class Refs, class Item>
void RaceBanner<Refs, Item>::SetWidth(float width) {
    engine::RectTransform* rank = this->GetRankRect();
    if (!rank) return;
    rank->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
    if (engine::RectTransform* start = this->GetStartRect()) {
        // The start area takes over the rank area's size in both directions, so the two cover
        // equal room when the state changes.
        start->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, rank->Size().x);
        start->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, rank->Size().y);
    }
    if (engine::RectTransform* nodes = this->GetNodesRect()) {
        nodes->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
        nodes->SetAnchoredPosition({0, nodes->AnchoredPosition().y});
    }
    // Row positions depend on the strip's width, so they are computed again after each resize.
    LayoutRows();
}

template <class Refs, class Item>
void RaceBanner<Refs, Item>::OnStartClick() {
    if (StartClickFeedback()) GameUtil::PlayClickFeedback();
    // The task gets a weak reference and runs on a pooled runner, so it does not keep the banner
    // alive and may end after it.
    Pool<CoroutineRunner>::Get()->Run(JoinTask(engine::WeakRef<RaceBanner>(this)), false);
}

template <class Refs, class Item>
engine::Coroutine RaceBanner<Refs, Item>::JoinTask(engine::WeakRef<RaceBanner> self) {
    RaceBanner* banner = self.Get();
    if (!banner) co_return;
    banner->SetSyncing(true);
    // The banner can be destroyed during this wait, so its pointer is not used afterwards and the
    // weak reference is asked again. No result is read from the join: if the manager still reports
    // no group, RefreshState simply returns to the start look.
    co_await banner->JoinGroup();
    // The banner may have been hidden meanwhile; it is still brought up to date.
    if (RaceBanner* after = self.Get()) {
        after->SetSyncing(false);
        after->RefreshState();
    }
}

template <class Refs, class Item>
void RaceBanner<Refs, Item>::OnClaimClick() {
    GameUtil::PlayClickFeedback();
    OpenRankWindow();
}

template <class Refs, class Item>
void RaceBanner<Refs, Item>::OpenRankWindow() {
    UIMgr& ui = UIMgr::GetInstance();
    ui.Close(UIId::Level);
    ui.Open(RankWindow(), {engine::Value(UIId::Level)});
}

// The template's bodies live in this source file, so each pair of bindings and item has to be
// instantiated here. A banner with a new pair needs its own line, or other files that use its
// members will not link.
template class RaceBanner<RacingBannerViewRefs, RacingPlayerItem>;
template class RaceBanner<SkyRaceBannerViewRefs, SkyRacePlayerItem>;
template class RaceBanner<SpaceMissionBannerViewRefs, SpaceMissionPlayerItem>;

// ---- Racing ----

void RacingBanner::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetStartDescTmpu(), "RacingInfoRacingDesc");
    LocalizationMgr::SetLocalizedText(GetStartTmpu(), "RacingStartBtn");
    LocalizationMgr::SetLocalizedText(GetClaimTmpu(), "Claim");
    LocalizationMgr::SetLocalizedText(GetClaimDescTmpu(), "RacingCompleteDesc");
    RefreshTitle();
}

void RacingBanner::RefreshTitle() {
    // Runs on Refresh and on a text refresh, since the title depends on the stored stage as well
    // as on the language.
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), RacingMgr::GetStageTitleKey(LocalStore::GetInt(PrefKey::RacingStage)));
}

bool RacingBanner::HasJoinedGroup() const { return RacingMgr::GetInstance().HasJoinedGroup(); }
bool RacingBanner::CanClaimAwards() const { return RacingMgr::GetInstance().CanClaimAwards(); }
const std::vector<RaceRow>& RacingBanner::ManagerRows() const { return RacingMgr::GetInstance().GetRows(); }
int RacingBanner::Target() const { return RacingMgr::GetInstance().GetStageTarget(); }
engine::Coroutine RacingBanner::JoinGroup() const { return RacingMgr::GetInstance().JoinRace(false); }

void RacingBanner::ShowClaim() {
    // The box is kept between claims, so its look is set again each time from the stage stored at
    // that moment.
    if (RacingBox* box = ClaimBox(box_, PrefabName::UI_RACING_BOX, GetClaimBoxPosRect()))
        box->SetStageBox(LocalStore::GetInt(PrefKey::RacingStage));
}

// ---- Sky race ----

void SkyRaceBanner::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), "SkyRaceTittle");
    LocalizationMgr::SetLocalizedText(GetStartDescTmpu(), "SkyRaceBannerDesc");
    LocalizationMgr::SetLocalizedText(GetStartTmpu(), "SkyRaceStartBtn");
    LocalizationMgr::SetLocalizedText(GetClaimTmpu(), "Claim");
    RefreshClaimDesc();
}

// Replaces the shared Refresh: the title is fixed here and needs no update, but the claim text
// follows the player's result and does.
void SkyRaceBanner::Refresh() {
    RefreshState();
    RefreshClaimDesc();
}

void SkyRaceBanner::RefreshClaimDesc() {
    const std::string_view key = SkyRaceMgr::GetInstance().GetFinishTextKey();
    // Without a key the label keeps the text it had.
    if (!key.empty()) LocalizationMgr::SetLocalizedText(GetClaimDescTmpu(), key);
}

void SkyRaceBanner::SetWidth(float width) {
    engine::RectTransform* rank = GetRankRect();
    if (!rank) return;
    rank->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
    engine::RectTransform* line = GetEndLineRect();
    engine::RectTransform* nodes = GetNodesRect();
    if (line && nodes) {
        const float nodesWidth = line->AnchoredPosition().x + width - line->Size().x / 2 + EndLinePast;
        nodes->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, nodesWidth);
        // Shifts the narrower strip so that its left edge stays on the rank area's: for 554 in 600
        // the shift is -23, and -23 - 277 = -300.
        nodes->SetAnchoredPosition({(nodesWidth - width) / 2, nodes->AnchoredPosition().y});
    }
    LayoutRows();
}

bool SkyRaceBanner::HasJoinedGroup() const { return SkyRaceMgr::GetInstance().HasJoinedGroup(); }
bool SkyRaceBanner::CanClaimAwards() const { return SkyRaceMgr::GetInstance().CanClaimAwards(); }
const std::vector<RaceRow>& SkyRaceBanner::ManagerRows() const { return SkyRaceMgr::GetInstance().GetRows(); }
engine::Coroutine SkyRaceBanner::JoinGroup() const { return SkyRaceMgr::GetInstance().JoinRace(false); }

void SkyRaceBanner::ShowClaim() {
    // No box object is made here: the picture is a node of the template, and its sprite follows
    // the player's rank.
    SkyRaceMgr& sky = SkyRaceMgr::GetInstance();
    const SpriteName box = SkyRaceMgr::GetPodiumBoxSpriteId(sky.GetMyRank());
    if (box == SpriteName::None) return;  // keeps the picture it had
    if (engine::Image* image = GetBoxImg()) image->SetSprite(ResRef::GetSprite(box));
}

// ---- Space mission ----

void SpaceMissionBanner::OnRefreshTexts() {
    LocalizationMgr::SetLocalizedText(GetStartDescTmpu(), "SpaceMissionBannerDesc");
    LocalizationMgr::SetLocalizedText(GetStartTmpu(), "SpaceMissionStartBtn");
    LocalizationMgr::SetLocalizedText(GetClaimTmpu(), "Claim");
    LocalizationMgr::SetLocalizedText(GetClaimDescTmpu(), "FinishFirstDesc");
    RefreshTitle();
}

void SpaceMissionBanner::RefreshTitle() {
    // Read once for both labels, so that title and planet name belong to the same stage.
    const int stage = LocalStore::GetInt(PrefKey::SpaceMissionStage);
    LocalizationMgr::SetLocalizedText(GetTittleTmpu(), SpaceMissionMgr::GetStageTitleKey(stage));
    LocalizationMgr::SetLocalizedText(GetPlanetTmpu(), SpaceMissionMgr::GetPlanetNameKey(stage));
}

bool SpaceMissionBanner::HasJoinedGroup() const { return SpaceMissionMgr::GetInstance().HasJoinedGroup(); }
bool SpaceMissionBanner::CanClaimAwards() const { return SpaceMissionMgr::GetInstance().CanClaimAwards(); }
const std::vector<RaceRow>& SpaceMissionBanner::ManagerRows() const { return SpaceMissionMgr::GetInstance().GetRows(); }
int SpaceMissionBanner::Target() const { return SpaceMissionMgr::GetInstance().GetStageTarget(); }
engine::Coroutine SpaceMissionBanner::JoinGroup() const { return SpaceMissionMgr::GetInstance().JoinMission(false); }

void SpaceMissionBanner::ShowClaim() {
    // ClaimBox returns null when the box could not be made; the claim area then shows its text and
    // button without one.
    if (SpaceMissionBox* box = ClaimBox(box_, PrefabName::UI_SPACE_MISSION_BOX, GetClaimBoxPosRect()))
        box->SetBox(LocalStore::GetInt(PrefKey::SpaceMissionStage), false);
}

}  // namespace game
