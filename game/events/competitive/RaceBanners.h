// The banners of the three race events that the level start window shows above its booster panel:
// RacingBanner (template UI_RACING_BANNER), SkyRaceBanner (UI_SKY_RACE_BANNER) and
// SpaceMissionBanner (UI_SPACE_MISSION_BANNER). A banner invites the player to join (Start), shows
// the racers of the player's group (Rank) or announces awards to claim (Claim); a tap on it leads to
// the event's rank window. The state is not kept: every Refresh and every ended join derives it
// from the event's manager. LimitTimeActivityBanner makes and drives them.
//
// RaceBanner holds the design the three share; each banner class gives its manager, texts, claim
// look and layout. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "game/core/UIId.h"
#include "game/define/ResourceNames.h"
#include "game/events/competitive/IEventBanner.h"
#include "game/events/competitive/RaceBannerViewRefs.h"
#include "game/events/competitive/RaceBoxes.h"
#include "game/events/competitive/RacePlayerItems.h"
#include "game/meta/RaceRows.h"
#include "game/services/QuillmarkData.h"

namespace game {

enum class BannerState : int { Start = 0, Rank = 1, Claim = 2 };

template <class Refs, class Item>
class RaceBanner : public Refs, public IEventBanner {
public:
    static constexpr int ItemCount = 5;
    static constexpr float RankHeight = 269.4f;
    static constexpr float StartHeight = 226.2f;

    // IEventBanner
    void Init() override;
    engine::RectTransform* GetRect() override { return this->GetRoot(); }
    float GetHeight() override;
    void Refresh() override;
    void OnHide() override { SetSyncing(false); }
    void SetWidth(float width) override;

    void RefreshState();
    void SetState(BannerState state);
    void SetSyncing(bool on);
    void LayoutRows();
    void OnStartClick();
    void OnClaimClick();
    void OnRowClick() { OpenRankWindow(); }
    // Closes the level start window and opens the event's rank window, which returns to it.
    void OpenRankWindow();

    BannerState State() const { return state_; }
    const std::vector<RaceRow>& Rows() const { return rows_; }
    Item* GetItem(int index) const;

protected:
    virtual UIId RankWindow() const = 0;
    virtual PrefabName ItemTemplate() const = 0;
    virtual bool HasJoinedGroup() const = 0;
    virtual bool CanClaimAwards() const = 0;
    virtual const std::vector<RaceRow>& ManagerRows() const = 0;
    virtual int CountOf(const QuillmarkData& data) const = 0;
    virtual int Target() const = 0;
    virtual engine::Coroutine JoinGroup() const = 0;
    // The claim area's box or picture, once the state is Claim.
    virtual void ShowClaim() = 0;
    // The title from the stored stage; a fixed title is set with the other texts.
    virtual void RefreshTitle() {}
    // The root's height follows the state (269.4 in Rank, 226.2 otherwise).
    virtual bool HeightFollowsState() const { return true; }
    // The start button gives click feedback before the join.
    virtual bool StartClickFeedback() const { return true; }
    // The rows are packed into the right-most of five fixed slots instead of spread evenly.
    virtual bool PacksRowsRight() const { return false; }

    float itemWidth_ = 0;

private:
    static engine::Coroutine JoinTask(engine::WeakRef<RaceBanner> self);

    std::vector<RaceRow> rows_;
    std::vector<engine::WeakRef<Item>> items_;
    BannerState state_ = BannerState::Start;
};

class RacingBanner : public RaceBanner<RacingBannerViewRefs, RacingPlayerItem> {
public:
    void OnRefreshTexts() override;
    void RefreshTitle() override;
    RacingBox* GetBox() const { return box_.Get(); }

protected:
    UIId RankWindow() const override { return UIId::RacingRank; }
    PrefabName ItemTemplate() const override { return PrefabName::UI_RACING_BANNER_RANK_NODE; }
    bool HasJoinedGroup() const override;
    bool CanClaimAwards() const override;
    const std::vector<RaceRow>& ManagerRows() const override;
    int CountOf(const QuillmarkData& data) const override { return data.RacingCnt; }
    int Target() const override;
    engine::Coroutine JoinGroup() const override;
    void ShowClaim() override;

private:
    engine::WeakRef<RacingBox> box_;
};

class SkyRaceBanner : public RaceBanner<SkyRaceBannerViewRefs, SkyRacePlayerItem> {
public:
    static constexpr int FinishCount = 15;

    void OnRefreshTexts() override;
    void Refresh() override;
    void SetWidth(float width) override;
    // The claim text of the player's place, when there is one.
    void RefreshClaimDesc();

protected:
    UIId RankWindow() const override { return UIId::SkyRaceRank; }
    PrefabName ItemTemplate() const override { return PrefabName::UI_SKY_RACE_BANNER_RANK_NODE; }
    bool HasJoinedGroup() const override;
    bool CanClaimAwards() const override;
    const std::vector<RaceRow>& ManagerRows() const override;
    int CountOf(const QuillmarkData& data) const override { return data.SkyRaceCnt; }
    int Target() const override { return FinishCount; }
    engine::Coroutine JoinGroup() const override;
    void ShowClaim() override;
    bool StartClickFeedback() const override { return false; }
    bool PacksRowsRight() const override { return true; }
};

class SpaceMissionBanner : public RaceBanner<SpaceMissionBannerViewRefs, SpaceMissionPlayerItem> {
public:
    void OnRefreshTexts() override;
    void RefreshTitle() override;
    SpaceMissionBox* GetBox() const { return box_.Get(); }

protected:
    UIId RankWindow() const override { return UIId::SpaceMissionRank; }
    PrefabName ItemTemplate() const override { return PrefabName::UI_SPACE_MISSION_BANNER_RANK_NODE; }
    bool HasJoinedGroup() const override;
    bool CanClaimAwards() const override;
    const std::vector<RaceRow>& ManagerRows() const override;
    int CountOf(const QuillmarkData& data) const override { return data.SpaceMissionCnt; }
    int Target() const override;
    engine::Coroutine JoinGroup() const override;
    void ShowClaim() override;
    bool HeightFollowsState() const override { return false; }

private:
    engine::WeakRef<SpaceMissionBox> box_;
};

}  // namespace game
