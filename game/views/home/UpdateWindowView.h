// UpdateWindowView: the app update prompt (window Update, view name "UpdateView"), opened when the
// online configuration names a newer version. A normal update can be dismissed with the close
// button; a forced one has no close button and its own text. The update button opens the game's
// store page and leaves the window open. Every showing and every answer is reported with the
// running show count (UpdateShowTimes, never reset). Tapping the background does nothing.
#pragma once

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIBindings.h"
#include "game/ui/windows/HomeWindowViews.h"

// clang-format off
#define TRAYFALL_UPDATE_VIEW_BINDINGS(X) \
    X(BgCloseGo, engine::GameObject, "bg_close_go") \
    X(MainRect, engine::RectTransform, "main_rect") \
    X(TittleTmpu, engine::RichText, "main_rect/tittle/tittle_tmpu") \
    X(FestvalRect, engine::RectTransform, "main_rect/festval_rect") \
    X(CloseBtn, engine::Button, "main_rect/close_btn") \
    X(DescTmpu, engine::RichText, "main_rect/inner/desc_tmpu") \
    X(ForceTmpu, engine::RichText, "main_rect/inner/force_tmpu") \
    X(UpdateBtn, engine::Button, "main_rect/update_btn") \
    X(UpdateTmpu, engine::RichText, "main_rect/update_btn/update_tmpu")
// clang-format on

namespace game {

class UpdateViewRefs : public UpdateView {
    TRAYFALL_UI_BINDINGS(TRAYFALL_UPDATE_VIEW_BINDINGS)

public:
    void OnInit() override { InitBindings(transform()); }
    void OnDestroy() override { ClearBindings(); }
};

class UpdateWindowView : public UpdateViewRefs {
public:
    void OnInit() override;
    void OnRefreshTexts() override;
    void OnOpen() override;
    engine::Coroutine PlayOpenAnim() override;
    engine::Coroutine PlayCloseAnim() override;

    void SetParam(bool forced) override;
    bool Forced() const { return forced_; }
    void OnUpdateClicked();
    void OnCloseClicked();
    // "show_update_dlg_result" with "result_type" "update" or "close".
    void TrackResult(bool updating);

private:
    bool forced_ = false;
};

}  // namespace game
