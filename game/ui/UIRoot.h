// UIRoot: the top of the user interface, built once from the template "UI_ROOT" and kept across
// scene loads. It gives windows their parents (the root rectangle for layers 8 to 11, the middle
// canvas for layer 7, the back canvas below), owns the dimmed background under popups, the input
// blocker with its counter, the loading panel and the cover of state switches, the floating
// notices, the waiting indicator and the debug safe-area bars, and re-lays out everything that
// depends on the screen when the root rectangle's size changes.
//
// Every effect that spans frames and must not be interrupted takes one block (BlockInput) and
// releases exactly one (UnblockInput) when it ends; the back key is ignored while any is held.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/define/ResourceNames.h"
#include "game/ui/PopWidget.h"
#include "game/ui/UIConfig.h"

namespace game {

class UIRoot : public engine::Behaviour {
public:
    static constexpr const char* TemplateName = "UI_ROOT";
    static constexpr int DesignWidth = 720;
    static constexpr int DesignHeight = 1440;
    // The alpha of the Normal background.
    static constexpr float ShowBgAlpha = 0.8203125f;
    static constexpr engine::Color TextureTint{0.1796875f, 0.1796875f, 0.1796875f, 1};
    static constexpr engine::Color NormalColor{0, 0, 0, ShowBgAlpha};
    static constexpr engine::Color ClearColor{0, 0, 0, 0};
    // The texture name under which the captured background is shown.
    static constexpr const char* CapturedBgTextureName = "ui_bg_capture";

    // Builds the root from its template (the game does this once, at boot); null and an error log
    // when the template cannot be built.
    static UIRoot* Create();
    // Null until a root exists.
    static UIRoot* GetInstance() { return instance_.Get(); }

    // The parts, wired from the template's child paths when the root is made.
    engine::WeakRef<engine::RectTransform> RootTransform;  // "root_rect"
    engine::WeakRef<engine::Canvas> MiddleCanvas;          // "middle_canvas"
    engine::WeakRef<engine::Canvas> BackCanvas;            // "back_canvas"
    engine::WeakRef<engine::Canvas> UICanvas;              // the root's own canvas
    // Draws the interface; the background capture needs it. Not part of the template: the
    // renderer's set-up assigns it.
    engine::WeakRef<engine::Camera> UICamera;
    engine::WeakRef<engine::GameObject> UIBlock;              // "ui_block"
    engine::WeakRef<engine::GameObject> Loading;              // "loading"
    engine::WeakRef<engine::RectTransform> LoadingRect;       // "loading/loading_rect"
    engine::WeakRef<engine::Image> LoadingPro;                // "loading/loading_rect/loading_pro"
    engine::WeakRef<engine::RichText> LoadingTxt;             // "loading/loading_rect/loading_tmpu"
    engine::WeakRef<engine::CanvasGroup> GameLoadingCg;       // "game_loading_cg"
    engine::WeakRef<engine::RectTransform> NoticeRoot;        // "notice_root"
    // The notice template: a rect with a canvas group and a rich-text child "notice_tmpu".
    PrefabName UINoticePrefab = PrefabName::UI_NOTICE_NODE;
    engine::WeakRef<engine::RawImage> ui_bg;                  // "ui_bg"
    engine::WeakRef<engine::Canvas> BgCanvas;                 // the canvas of "ui_bg"
    engine::WeakRef<engine::GameObject> ui_syncing;           // "ui_syncing"
    engine::WeakRef<engine::RichText> sync_txt;               // "ui_syncing/sync_tmpu"
    engine::WeakRef<engine::GameObject> SafeArea;             // "safe_area"
    engine::WeakRef<engine::RectTransform> TopSafeArea;       // "safe_area/top_safe_area_rect"
    engine::WeakRef<engine::RectTransform> BottomSafeArea;    // "safe_area/bottom_safe_area_rect"
    // Where the phone's banner ad would be: the device stand-in's banner, shown while the device
    // shows one, as tall as the banner the windows make room for, at the foot of the safe area.
    // It is drawn over the home screen and the level's screen (which make room for it and draw
    // down to the screen's foot behind it) and under the popups that open over them.
    engine::WeakRef<engine::RectTransform> BannerStrip;       // "banner_ad"

    // The input blocker: shown while the count is above 0; an extra unblock is harmless.
    void BlockInput();
    void UnblockInput();
    int GetBlockCount() const { return blockCount_; }

    // The dimmed background: one request count, the mode of the request that raised it.
    void SetBgSorting(int sortingLayerId, int order);
    void ShowBg(UIBgMode mode, bool immediate);
    void HideBg(bool immediate);
    // Shown (0.35 s fade) while requested, clear (0.1 s) otherwise; at once with immediate.
    void RefreshBg(bool immediate);
    // A still of the interface as the Texture background; made once per screen size.
    void CaptureBgTexture();
    int GetBgRequestCount() const { return bgRequestCount_; }
    UIBgMode GetBgMode() const { return bgMode_; }
    const std::shared_ptr<engine::RenderTexture>& CapturedBgTexture() const { return bgTexture_; }

    // A floating notice that rises and fades; the text is a text key when localize is set.
    void ShowNotice(std::string_view text, bool localize);
    // Number of notice records made so far (records are reused, never destroyed).
    int NoticePoolSize() const { return static_cast<int>(notices_.size()); }
    // The waiting indicator, blocking input with `block`.
    void ShowSyncing(bool show, bool block);
    void ShowFbWaiting(bool show, bool login);
    void ShowLoading();
    void HideLoading();
    // Fades the state-switch cover in (show) or out in 0.2 s; ends when the fade has.
    engine::Coroutine FadeGameLoading(bool show);

    // Read once per screen size.
    engine::Vector2 GetRootSize();
    engine::Vector2 GetMiddleCanvasSize();
    // Shows the debug bars over the parts outside the safe area when the store's ShowSafeArea is set.
    void RefreshSafeAreaBars();
    void RefreshBannerStrip();

    // The common toast under the root rect, made when the root starts by the installed maker;
    // both calls do nothing before it exists.
    static void SetPopMaker(PopWidget::Maker maker) { popMaker_ = std::move(maker); }
    void ShowPop(const PopParam& param);
    void HidePop();
    PopWidget* GetPop() const;

    static engine::Vector3 GetScreenCenter() { return screenCenter_; }
    static void SetScreenCenter(engine::Vector3 point) { screenCenter_ = point; }

    void Awake() override;
    void Start() override;
    void Update() override;
    // The screen-size watch, run before the canvases are drawn.
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    struct Notice {
        engine::WeakRef<engine::RectTransform> Rect;
        engine::WeakRef<engine::RichText> Label;
        engine::WeakRef<engine::CanvasGroup> Group;
        bool InUse = false;
    };

    void Wire();
    void OnScreenSizeChanged(bool first);
    void ScaleLoadingRect();
    int TakeNotice();

    static inline engine::WeakRef<UIRoot> instance_;
    static inline engine::Vector3 screenCenter_;
    static inline PopWidget::Maker popMaker_;
    engine::WeakRef<engine::Component> pop_;

    int blockCount_ = 0;
    int bgRequestCount_ = 0;
    UIBgMode bgMode_ = UIBgMode::None;
    engine::TweenPtr bgTween_;
    std::vector<Notice> notices_;
    engine::Vector2 rootSize_;
    engine::Vector2 middleCanvasSize_;
    bool rootSizeKnown_ = false;
    bool middleCanvasSizeKnown_ = false;
    engine::Vector2 lastSeenRootSize_;
    std::pair<int, int> lastSeenScreenSize_;
    bool bannerStripShown_ = false;
    struct StripBasis {
        engine::Vector2 RootSize;
        int ScreenHeight = 0;
        int BannerPx = 0;
        bool operator==(const StripBasis&) const = default;
    };
    StripBasis stripBasis_;
    std::shared_ptr<engine::RenderTexture> bgTexture_;
    bool firstPauseSeen_ = false;
};

// One input block on the UI root for as long as it lives, so a frame task stopped half-way (a
// state change stops them all) never leaves the input blocked. Nothing without a root.
class UIInputHold {
public:
    UIInputHold() {
        if (UIRoot* root = UIRoot::GetInstance()) root->BlockInput();
    }
    ~UIInputHold() {
        if (UIRoot* root = UIRoot::GetInstance()) root->UnblockInput();
    }
    UIInputHold(const UIInputHold&) = delete;
    UIInputHold& operator=(const UIInputHold&) = delete;
};

}  // namespace game
