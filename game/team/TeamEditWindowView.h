// TeamEditWindowView: the team edit window (TeamEdit, template UI_TEAM_EDIT, view name
// "TeamEditView"), which the leader opens from the team info window. It shows the team's badge and
// name and edits its description (at most 30 characters of the allowed set), open status and
// minimum join level. Saving sends a changed team through the adapter and closes the window once
// the request has ended, whatever the answer; an unchanged one closes at once.
#pragma once

#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/team/CommonTeamBadge.h"
#include "game/team/TeamSelectors.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/TeamWindowViews.h"

// clang-format off
#define TRAYFALL_TEAM_EDIT_VIEW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect") \
    X(CloseBtn, engine::Button, "main_rect/close_btn") \
    X(BadgetPosRect, engine::RectTransform, "main_rect/badget_pos_rect") \
    X(TeamLogoDescTmpu, engine::RichText, "main_rect/team_logo_desc_tmpu") \
    X(TeamNameDescTmpu, engine::RichText, "main_rect/team_name_desc_tmpu") \
    X(TeamNameTmpu, engine::RichText, "main_rect/team_name_tmpu") \
    X(TeamDescDescTmpu, engine::RichText, "main_rect/team_desc_desc_tmpu") \
    X(DescTinput, engine::InputField, "main_rect/desc_tinput") \
    X(TeamDescInputDescTmpu, engine::RichText, "main_rect/desc_tinput/team_desc_input_desc_tmpu") \
    X(TeamStatusDescTmpu, engine::RichText, "main_rect/team_status_desc_tmpu") \
    X(TeamStatusPosRect, engine::RectTransform, "main_rect/team_status_pos_rect") \
    X(TeamMinLvDescTmpu, engine::RichText, "main_rect/team_min_lv_desc_tmpu") \
    X(TeamMinLvPosRect, engine::RectTransform, "main_rect/team_min_lv_pos_rect") \
    X(SaveBtn, engine::Button, "main_rect/save_btn") \
    X(SaveTmpu, engine::RichText, "main_rect/save_btn/save_tmpu")
// clang-format on

namespace game {

class TeamEditViewRefs : public TeamEditView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_TEAM_EDIT_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class TeamEditWindowView : public TeamEditViewRefs {
public:
    static constexpr int DescCharacterLimit = 30;

    void OnInit() override;
    void OnDestroy() override;
    void OnOpen() override;
    void OnClose() override;
    void OnRefreshTexts() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    void Save();
    void OnDescChanged(const std::string& text);
    static void Close();

    CommonTeamBadge* GetBadge() const { return badge_.Get(); }
    TeamStatusSelector* GetStatusSelector() const { return status_.Get(); }
    TeamMinLevelSelector* GetMinLevelSelector() const { return minLevel_.Get(); }

private:
    // Runs on a pooled runner, so closing the window does not stop the request.
    static engine::Coroutine SaveTask(std::string logo, std::string desc, int status, int minLevel);
    static void ShowNotice(engine::Transform* at, const char* key);

    engine::WeakRef<CommonTeamBadge> badge_;
    engine::WeakRef<TeamStatusSelector> status_;
    engine::WeakRef<TeamMinLevelSelector> minLevel_;
};

}  // namespace game
