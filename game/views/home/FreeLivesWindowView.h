// FreeLivesWindowView: the lives team mates gave (window FreeLives, view name "FreeLivesView").
// Each gift is a TeamGiveLife mail, listed as one row with the giver's name. Taking one while the
// lives are below the maximum completes the mail (its row goes at once), flies a heart from the
// row to the home tab's lives counter with input blocked, and adds the life when it lands; at
// full lives a "lives are full" text pops at the button and the gift stays. Rows are made on
// demand and reused while the window lives; an empty list says there is nothing to take.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "game/services/QuillmarkDefine.h"
#include "game/ui/UIBindings.h"
#include "game/ui/widgets/FreeLifeNode.h"
#include "game/ui/windows/HomeWindowViews.h"

// clang-format off
#define TRAYFALL_FREE_LIVES_VIEW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect") \
    X(CloseBtn, engine::Button, "main_rect/close_btn") \
    X(TotalLivesDescTmpu, engine::RichText, "main_rect/total_lives/total_lives_desc_tmpu") \
    X(TotalLivesTmpu, engine::RichText, "main_rect/total_lives/total_lives_tmpu") \
    X(LivesSr, engine::ScrollRect, "main_rect/lives_sr") \
    X(LivesContentRect, engine::RectTransform, "main_rect/lives_sr/viewport/lives_content_rect") \
    X(LivesEmptyTmpu, engine::RichText, "main_rect/lives_sr/lives_empty_tmpu") \
    X(FlyHeartRect, engine::RectTransform, "fly_heart_rect")
// clang-format on

namespace game {

class TopWidget;

class FreeLivesViewRefs : public FreeLivesView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_FREE_LIVES_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class FreeLivesWindowView : public FreeLivesViewRefs {
public:
    // Space between rows and above the first row.
    static constexpr float RowGap = 10;
    static constexpr float FlySeconds = 0.5f;

    void OnInit() override;
    void OnDestroy() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    void CloseWindow();
    void OnCloseClicked();
    void RefreshList();
    void OnClaimClicked(FreeLifeNode* row, const QuillmarkDefine::EmailData& mail);

    const std::vector<engine::WeakRef<FreeLifeNode>>& Rows() const { return rows_; }
    engine::Vector2 RowSize() const { return rowSize_; }

    // The home tab's top bar and its lives counter's screen position and size; null (both outputs
    // zero) without an open main window, a home tab or a top bar.
    static TopWidget* GetLifeTarget(engine::Vector3& screenPos, engine::Vector2& size);

private:
    engine::Coroutine ClaimRoutine(std::string mailId, engine::WeakRef<engine::RectTransform> heartRect);
    engine::Coroutine FlyHeartRoutine(engine::WeakRef<engine::RectTransform> heartRect);
    engine::RectTransform* GetHeart();
    void ReleaseHeart(engine::RectTransform* heart);

    engine::WeakRef<FreeLifeNode> rowTemplate_;
    engine::Vector2 rowSize_{0, 0};
    std::vector<engine::WeakRef<FreeLifeNode>> rows_;
    std::deque<engine::WeakRef<engine::RectTransform>> heartPool_;
};

}  // namespace game
