#include "game/ui/UIRoot.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/UISystem.h"
#include "game/core/DevBuild.h"
#include "game/core/GameLog.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TextLookup.h"
#include "game/data/DevSwitches.h"
#include "game/data/LocalStore.h"
#include "game/services/SDKInterface.h"
#include "game/ui/ScreenMetrics.h"
#include "game/ui/ScreenNative.h"
#include "game/ui/UIComponents.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIServices.h"

namespace game {

void RegisterUiComponents() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    if (!registry.Has("UIRoot")) registry.Register<UIRoot>("UIRoot");
}

namespace {

template <class T>
T* Part(engine::GameObject* root, const char* path) {
    return engine::FindComponent<T>(root, path);
}

engine::RectTransform* RectPart(engine::GameObject* root, const char* path) {
    engine::GameObject* go = engine::FindNode(root, path);
    return go ? engine::RectTransform::Of(go->transform()) : nullptr;
}

void SetActive(const engine::WeakRef<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.Get()) g->SetActive(active);
}

}  // namespace

UIRoot* UIRoot::Create() {
    RegisterUiComponents();
    engine::TemplateLibrary* templates = engine::TemplateLibrary::Current();
    engine::GameObject* go = templates ? templates->Instantiate(TemplateName) : nullptr;
    if (!go) return nullptr;
    auto* root = go->GetComponent<UIRoot>();
    if (!root) {
        engine::Log::Error(std::string("UIRoot.Create failed, template ") + TemplateName + " has no UIRoot");
        engine::Object::Destroy(go);
        return nullptr;
    }
    if (engine::Application* app = engine::Application::Current()) app->Scenes().DontDestroyOnLoad(go);
    return root;
}

void UIRoot::Awake() {
    instance_ = this;
    Wire();
}

void UIRoot::Start() {
    engine::RectTransform* root = RootTransform.Get();
    PopWidget* pop = popMaker_ && root ? popMaker_(root) : nullptr;
    if (!pop) return;
    pop->Init(UICamera.Get());
    pop->SetAnchoredPos({0, -200});
    pop_ = pop->AsComponent();
}

PopWidget* UIRoot::GetPop() const { return dynamic_cast<PopWidget*>(pop_.Get()); }

void UIRoot::ShowPop(const PopParam& param) {
    if (PopWidget* pop = GetPop()) pop->Show(param);
}

void UIRoot::HidePop() {
    if (PopWidget* pop = GetPop()) pop->Hide();
}

void UIRoot::Wire() {
    engine::GameObject* go = gameObject();
    UICanvas = go->GetComponent<engine::Canvas>();
    RootTransform = RectPart(go, "root_rect");
    MiddleCanvas = Part<engine::Canvas>(go, "middle_canvas");
    BackCanvas = Part<engine::Canvas>(go, "back_canvas");
    UIBlock = engine::FindNode(go, "ui_block");
    Loading = engine::FindNode(go, "loading");
    LoadingRect = RectPart(go, "loading/loading_rect");
    LoadingPro = Part<engine::Image>(go, "loading/loading_rect/loading_pro");
    // A template cannot name an image's type (its key is the component's own "type").
    if (engine::Image* bar = LoadingPro.Get()) bar->SetType(engine::ImageType::Filled);
    LoadingTxt = Part<engine::RichText>(go, "loading/loading_rect/loading_tmpu");
    GameLoadingCg = Part<engine::CanvasGroup>(go, "game_loading_cg");
    NoticeRoot = RectPart(go, "notice_root");
    ui_bg = Part<engine::RawImage>(go, "ui_bg");
    BgCanvas = Part<engine::Canvas>(go, "ui_bg");
    ui_syncing = engine::FindNode(go, "ui_syncing");
    sync_txt = Part<engine::RichText>(go, "ui_syncing/sync_tmpu");
    SafeArea = engine::FindNode(go, "safe_area");
    TopSafeArea = RectPart(go, "safe_area/top_safe_area_rect");
    BottomSafeArea = RectPart(go, "safe_area/bottom_safe_area_rect");
    BannerStrip = RectPart(go, "banner_ad");
}

void UIRoot::OnDestroy() {
    if (bgTween_) bgTween_->Kill();
    bgTween_.reset();
}

// ---- Input blocker ----

void UIRoot::BlockInput() {
    ++blockCount_;
    SetActive(UIBlock, true);
}

void UIRoot::UnblockInput() {
    blockCount_ = std::max(0, blockCount_ - 1);
    if (blockCount_ == 0) SetActive(UIBlock, false);
}

// ---- Background ----

void UIRoot::SetBgSorting(int sortingLayerId, int order) {
    engine::Canvas* canvas = BgCanvas.Get();
    if (!canvas) return;
    const auto& names = engine::SortingLayers::Names();
    if (sortingLayerId >= 0 && sortingLayerId < static_cast<int>(names.size()))
        canvas->SetSortingLayerName(names[sortingLayerId]);
    canvas->SetSortingOrder(order);
}

void UIRoot::ShowBg(UIBgMode mode, bool immediate) {
    ++bgRequestCount_;
    bgMode_ = mode;
    RefreshBg(immediate);
}

void UIRoot::HideBg(bool immediate) {
    bgRequestCount_ = std::max(0, bgRequestCount_ - 1);
    RefreshBg(immediate);
}

void UIRoot::RefreshBg(bool immediate) {
    if (bgTween_) bgTween_->Kill();
    bgTween_.reset();
    engine::RawImage* bg = ui_bg.Get();
    if (!bg) return;
    if (bgRequestCount_ <= 0) {
        if (immediate)
            bg->SetColor(ClearColor);
        else
            bgTween_ = engine::Tweens::ColorTo(bg, ClearColor, 0.1f)->SetEase(engine::Ease::Linear);
        return;
    }
    const engine::Color target = bgMode_ == UIBgMode::Texture ? TextureTint : NormalColor;
    if (immediate)
        bg->SetColor(target);
    else
        bgTween_ = engine::Tweens::ColorTo(bg, target, 0.35f);
    if (bgMode_ == UIBgMode::Texture) CaptureBgTexture();
}

void UIRoot::CaptureBgTexture() {
    if (bgTexture_) return;
    engine::Camera* camera = UICamera.Get();
    if (!camera) {
        GameLog::LogWarning("UIRoot.CaptureBgTexture skipped, no UI camera");
        return;
    }
    // An opaque screen-size still: 16-bit colour and no depth buffer.
    bgTexture_ = std::make_shared<engine::RenderTexture>(engine::Screen::Width(), engine::Screen::Height(), 0,
                                                         engine::PixelFormat::RGB565);
    bgTexture_->SetName(CapturedBgTextureName);
    camera->SetTargetTexture(bgTexture_);
    camera->Render();
    camera->SetTargetTexture(nullptr);
    if (engine::UISystem* ui = engine::UISystem::Find())
        ui->Sprites().Register(CapturedBgTextureName,
                               {engine::Vector2(static_cast<float>(bgTexture_->Width()),
                                                static_cast<float>(bgTexture_->Height())),
                                {}});
    if (engine::RawImage* bg = ui_bg.Get()) bg->SetTexture(CapturedBgTextureName);
}

// ---- Notices ----

int UIRoot::TakeNotice() {
    for (std::size_t i = 0; i < notices_.size(); ++i)
        if (!notices_[i].InUse && notices_[i].Rect) return static_cast<int>(i);
    engine::TemplateLibrary* templates = engine::TemplateLibrary::Current();
    engine::GameObject* go = templates ? templates->Instantiate(EnumName(UINoticePrefab), NoticeRoot.Get()) : nullptr;
    if (!go) return -1;
    Notice notice;
    notice.Rect = engine::RectTransform::Of(go->transform());
    notice.Group = go->GetOrAddComponent<engine::CanvasGroup>();
    notice.Label = engine::FindComponent<engine::RichText>(go, "notice_tmpu");
    notices_.push_back(notice);
    return static_cast<int>(notices_.size()) - 1;
}

void UIRoot::ShowNotice(std::string_view text, bool localize) {
    if (text.empty()) return;
    const int index = TakeNotice();
    if (index < 0) return;
    Notice& notice = notices_[static_cast<std::size_t>(index)];
    notice.InUse = true;
    if (engine::RichText* label = notice.Label.Get()) label->SetText(localize ? TextLookup::Get(text) : std::string(text));
    engine::RectTransform* rect = notice.Rect.Get();
    engine::CanvasGroup* group = notice.Group.Get();
    rect->gameObject()->SetActive(true);
    rect->SetAnchoredPosition({0, 0});
    group->SetAlpha(1);

    engine::WeakRef<UIRoot> self = this;
    auto sequence = engine::Tweens::CreateSequence();
    sequence->AppendInterval(0.3f);
    sequence->Append(engine::Tweens::AnchorPosY(rect, 100.0f, 2.0f)->SetEase(engine::Ease::OutSine));
    sequence->Join(engine::Tweens::Fade(group, 0.0f, 2.0f)->SetEase(engine::Ease::OutQuad));
    sequence->AppendCallback([self, index] {
        UIRoot* root = self.Get();
        if (!root || index >= static_cast<int>(root->notices_.size())) return;
        Notice& done = root->notices_[static_cast<std::size_t>(index)];
        if (engine::RectTransform* r = done.Rect.Get()) r->gameObject()->SetActive(false);
        done.InUse = false;
    });
    sequence->SetTarget(gameObject());
}

// ---- Waiting, loading, cover ----

void UIRoot::ShowSyncing(bool show, bool block) {
    if (show) {
        SetActive(ui_syncing, true);
        if (engine::RichText* label = sync_txt.Get()) label->SetText("");
        if (block) BlockInput();
    } else {
        SetActive(ui_syncing, false);
        if (block) UnblockInput();
    }
}

void UIRoot::ShowFbWaiting(bool show, bool login) {
    if (show) {
        SetActive(ui_syncing, true);
        if (engine::RichText* label = sync_txt.Get()) label->SetText(TextLookup::Get(login ? "FbLogining" : "FbLogouting"));
        BlockInput();
    } else {
        SetActive(ui_syncing, false);
        UnblockInput();
    }
}

void UIRoot::ShowLoading() {
    if (engine::RichText* label = LoadingTxt.Get()) label->SetText(TextLookup::Get("Loading"));
    SetActive(Loading, true);
}

void UIRoot::HideLoading() { SetActive(Loading, false); }

engine::Coroutine UIRoot::FadeGameLoading(bool show) {
    engine::CanvasGroup* cover = GameLoadingCg.Get();
    if (!cover) co_return;
    cover->SetAlpha(show ? 0.0f : 1.0f);
    auto fade = engine::Tweens::Fade(cover, show ? 1.0f : 0.0f, 0.2f);
    fade->SetEase(engine::Ease::Linear);
    co_await fade->AwaitCompletion();
}

// ---- Sizes and the screen-size watch ----

engine::Vector2 UIRoot::GetRootSize() {
    if (!rootSizeKnown_) {
        engine::RectTransform* rect = RootTransform.Get();
        rootSize_ = rect ? rect->Size() : engine::Vector2{};
        rootSizeKnown_ = true;
    }
    return rootSize_;
}

engine::Vector2 UIRoot::GetMiddleCanvasSize() {
    if (!middleCanvasSizeKnown_) {
        engine::Canvas* canvas = MiddleCanvas.Get();
        engine::RectTransform* rect = canvas ? canvas->rectTransform() : nullptr;
        middleCanvasSize_ = rect ? rect->Size() : engine::Vector2{};
        middleCanvasSizeKnown_ = true;
    }
    return middleCanvasSize_;
}

void UIRoot::RefreshSafeAreaBars() {
    const bool show = DevSwitches::ShowSafeArea();
    SetActive(SafeArea, show);
    if (!show) return;
    const engine::Vector2 size = GetRootSize();
    if (engine::RectTransform* top = TopSafeArea.Get())
        top->SetSizeDelta({size.x, size.y * ScreenMetrics::GetSafeAreaTopRatio()});
    if (engine::RectTransform* bottom = BottomSafeArea.Get())
        bottom->SetSizeDelta({size.x, size.y * ScreenMetrics::GetSafeAreaBottomRatio()});
}

void UIRoot::RefreshBannerStrip() {
    engine::RectTransform* strip = BannerStrip.Get();
    if (!strip) return;
    engine::Device* device = engine::Device::Instance();
    const bool shown = device && device->Ads().IsBannerShown();
    // The strip is measured again whenever what its height comes from has changed since: the
    // root's size (the first frames of a window see the unscaled screen), the screen's height and
    // the banner's height in pixels.
    const engine::Vector2 size = GetRootSize();
    const StripBasis basis{size, engine::Screen::Height(), ScreenMetrics::BannerHeightPx};
    if (shown == bannerStripShown_ && (!shown || basis == stripBasis_)) return;
    bannerStripShown_ = shown;
    stripBasis_ = basis;
    const float height = shown ? static_cast<float>(ScreenMetrics::GetBannerHeight(false)) : 0;
    strip->gameObject()->SetActive(shown && height > 0);
    if (!shown) return;
    if (engine::Transform* label = strip->transform()->Find("banner_ad_tmpu"))
        LocalizationMgr::SetLocalizedText(label->gameObject()->GetComponent<engine::RichText>(), "BannerAdDesc");
    strip->SetSizeDelta({0, height});
    strip->SetAnchoredPosition({0, size.y * ScreenMetrics::GetSafeAreaBottomRatio()});
}

void UIRoot::Update() {
    // A developer's shortcut to the festival deal; a release build has none.
    if (IsDeveloperBuild && engine::Input::GetKeyDown(engine::Key::F10)) UIMgr::GetInstance().Open(UIId::FestvalDeal, {});
}

void UIRoot::LateUpdate() {
    RefreshBannerStrip();
    auto* own = engine::RectTransform::Of(transform());
    if (!own) return;
    // The screen's size in pixels is watched beside the root's: a window resized to the same shape
    // keeps the root's size, but not the banner's height in the root's units.
    const engine::Vector2 size = own->Size();
    const std::pair<int, int> screen{engine::Screen::Width(), engine::Screen::Height()};
    if (size == lastSeenRootSize_ && screen == lastSeenScreenSize_) return;
    const bool first = lastSeenRootSize_ == engine::Vector2{};
    lastSeenRootSize_ = size;
    lastSeenScreenSize_ = screen;
    OnScreenSizeChanged(first);
}

void UIRoot::OnScreenSizeChanged(bool first) {
    screenCenter_ = {static_cast<float>(engine::Screen::Width() / 2), static_cast<float>(engine::Screen::Height() / 2), 0};
    rootSizeKnown_ = false;
    middleCanvasSizeKnown_ = false;
    if (!first) {
        ScreenMetrics::LoadBannerHeight(true);
        UIServices::GetInstance().RefreshBannerState();
        if (ScreenNative::GetInstance().IsMultiWindow())
            SDKInterface::GetInstance().SetTAOnce([](TaProperties& p) { p.emplace_back("is_multiwindow", true); });
    }
    bgTexture_.reset();
    ScreenMetrics::RefreshLayout();
    ScaleLoadingRect();
    UIMgr::GetInstance().RefreshAllUISize();
    UIServices::GetInstance().RelayoutAfterResize();
}

void UIRoot::ScaleLoadingRect() {
    engine::RectTransform* loading = LoadingRect.Get();
    if (!loading) return;
    const engine::Vector2 root = GetRootSize();
    const engine::Vector2 own = loading->Size();
    if (root.x <= 0 || own.x <= 0 || own.y <= 0) return;
    float scale;
    if (root.y / root.x > own.y / own.x)
        scale = root.y / own.y;
    else
        scale = std::min(root.x / own.x, 1.5f);
    loading->SetLocalScale({scale, scale, scale});
}

// ---- Pause ----

void UIRoot::OnApplicationPause(bool paused) {
    if (!firstPauseSeen_) {
        firstPauseSeen_ = true;
        return;
    }
    if (paused) {
        const std::string state = UIServices::GetInstance().CurrentStateName();
        const int level = LocalStore::GetInt(PrefKey::CurLevel);
        SDKInterface::GetInstance().TrackTA("app_exit", [&](TaProperties& p) {
            p.emplace_back("exit_mode", "pause");
            p.emplace_back("exit_scene_or_dlg", state);
            p.emplace_back("level_id", level);
        });
    } else {
        LocalStore::TrackLaunch(false);
    }
}

}  // namespace game
