#include "game/events/competitive/WinStreakLadder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/core/CommonExtensions.h"
#include "game/core/GameUtil.h"
#include "game/core/LayerCache.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/ParticleMgr.h"
#include "game/core/ShowNode.h"
#include "game/core/SoundMgr.h"
#include "game/core/ZEventListener.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/meta/WinStreakManager.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/BubbleParams.h"
#include "game/ui/widgets/WidgetFactory.h"
#include "game/ui/widgets/WidgetServices.h"

namespace game {

namespace {

engine::Vector3 Uniform(float s) { return {s, s, s}; }

// Anchors a widget's root on its parent's pivot point.
void AnchorAtPivot(engine::RectTransform* rect, engine::Vector2 at) {
    if (!rect) return;
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetAnchoredPosition(at);
}

int StoredStage(PrefKey key) {
    return std::clamp(LocalStore::GetInt(key), 0, WinStreakManager::MaxStage);
}

}  // namespace

// ---- WinStreakBox ----

void WinStreakBox::Init(engine::ScrollRect* scroll) {
    BindOwnRoot();
    scroll_ = scroll;
    if (engine::Image* box = GetBoxImg()) {
        ZEventListener* listener = ZEventListener::Get(box);
        listener->OnClick = [this] { ShowAwardsBubble(); };
        GameUtil::ForwardDragToScroll(listener, scroll);
    }
}

void WinStreakBox::SetStage(int stage) {
    SpriteName icon = SpriteName::None;
    if (const std::vector<PropConfig>* awards = WinStreakManager::GetStageAwards(stage, icon)) SetAwards(awards, icon);
}

void WinStreakBox::SetAwards(const std::vector<PropConfig>* awards, SpriteName icon) {
    awards_ = awards;
    if (engine::Image* box = GetBoxImg()) {
        if (icon != SpriteName::None) box->SetSprite(std::string(EnumName(icon)));
        box->SetNativeSize();
    }
}

void WinStreakBox::SetClaimed(bool claimed) {
    ShowNode(GetBoxImg(), !claimed);
    ShowNode(GetBoxCompleteGo(), claimed);
}

void WinStreakBox::ShowAwardsBubble() {
    if (!awards_) return;
    if (engine::ScrollRect* scroll = scroll_.Get()) scroll->StopMovement();
    engine::RectTransform* rect = GetRoot();
    const engine::Canvas* canvas = UIRoot::GetInstance() ? UIRoot::GetInstance()->UICanvas.Get() : nullptr;
    const bool upper = GameUtil::IsInUpperHalf(canvas, rect);
    ShowBubbleParam param;
    param.ShowAwardOrText = true;
    param.PosRect = rect;
    param.Dir = upper ? BubbleDir::Down : BubbleDir::Up;
    param.Awards = *awards_;
    param.TextWidth = 0;
    param.Offset = upper ? engine::Vector2{0, 0} : engine::Vector2{0, rect ? rect->Size().y : 0};
    UIMgr::GetInstance().Open(UIId::ShowBubble, {engine::Value::Payload(std::make_shared<const ShowBubbleParam>(param))});
}

// ---- WinStreakNode ----

void WinStreakNode::Init(engine::ScrollRect* scroll) {
    BindOwnRoot();
    if (engine::RectTransform* at = GetBoxPosRect()) {
        if (WinStreakBox* box = WidgetFactory::Make<WinStreakBox>(PrefabName::UI_WIN_STREAK_BOX, at->transform())) {
            box->Init(scroll);
            AnchorAtPivot(box->GetRoot(), {0, 0});
            box_ = box;
        }
    }
}

std::string WinStreakNode::GetBoxBaseSprite(int stage) const {
    if (stage < MidBoxStage) return {};
    return stage < HighBoxStage ? mSpBoxBase_2 : mSpBoxBase_3;
}

void WinStreakNode::SetStage(int stage) {
    stage_ = stage;
    RefreshLabel();
    awards_ = WinStreakManager::GetStageAwardList(stage);
    engine::GameObject* boxGo = GetBoxGo();
    ShowNode(boxGo, awards_ != nullptr);
    if (boxGo) {
        if (engine::Image* base = boxGo->GetComponent<engine::Image>()) {
            const std::string sprite = GetBoxBaseSprite(stage);
            base->SetSprite(sprite);
            base->SetEnabled(!sprite.empty());
        }
    }
    if (WinStreakBox* box = box_.Get()) box->SetStage(stage);
    ShowNode(GetBgImg(), stage == 0 || awards_ != nullptr);
}

void WinStreakNode::SetCompleted(bool completed) {
    completed_ = completed;
    RefreshLabel();
    if (engine::Image* bg = GetBgImg()) bg->SetSprite(completed ? CompleteSp : NormalSp);
}

void WinStreakNode::RefreshLabel() {
    LocalizationMgr::SetText(GetStageTmpu(),
                             CommonExtensions::WrapFontMaterial(std::to_string(stage_), completed_
                                                                                            ? "font_en SDF - green - outline"
                                                                                            : "font_en SDF - blue - outline"));
}

// ---- WinStreakPortraitNode ----

void WinStreakPortraitNode::Init() {
    BindOwnRoot();
    if (engine::RectTransform* at = GetPortraitPosRect()) {
        if (PortraitNode* portrait = WidgetFactory::Make<PortraitNode>(PrefabName::UI_PORTRAIT_NODE, at->transform())) {
            portrait->SetRaycastAndMask(false, false);
            AnchorAtPivot(portrait->GetRoot(), {0, 0});
            portrait_ = portrait;
        }
    }
}

void WinStreakPortraitNode::SetPortrait(int portraitId) {
    if (PortraitNode* portrait = portrait_.Get()) portrait->SetPortrait(portraitId);
}

void WinStreakPortraitNode::SetGoldBorder(bool gold) {
    if (PortraitNode* portrait = portrait_.Get()) portrait->SetGoldBorder(gold);
}

void WinStreakPortraitNode::HideBalloons() { ShowNode(GetBalloonGo(), false); }

void WinStreakPortraitNode::ShowBalloons() {
    engine::GameObject* balloons = GetBalloonGo();
    if (!balloons) return;
    balloons->SetActive(true);
    engine::Transform* t = balloons->transform();
    engine::Tweens::KillTarget(t);
    t->SetLocalScale(Uniform(0));
    engine::Tweens::Scale(t, Uniform(1), 0.5f)->SetEase(engine::Ease::OutBack);
}

void WinStreakPortraitNode::Update() {
    engine::RectTransform* group = GetGroupRect();
    if (!group) return;
    clock_ += engine::Time::DeltaTime();
    group->SetLocalPosition({0, BobHeight * std::sin(2 * clock_), 0});
}

// ---- WinStreakLadder ----

void WinStreakLadder::Init(engine::Canvas* canvas, engine::ScrollRect* scroll, int sortingLayer, int sortingOrder) {
    BindOwnRoot();
    canvas_ = canvas;
    scroll_ = scroll;
    positions_.clear();
    for (engine::RectTransform* slot : {GetPos0Rect(), GetPos1Rect(), GetPos2Rect(), GetPos3Rect(), GetPos4Rect(),
                                        GetPos5Rect(), GetPos6Rect(), GetPos7Rect(), GetPos8Rect()})
        positions_.emplace_back(slot);
    effectLayer_ = sortingLayer;
    effectOrder_ = sortingOrder;
    if (engine::RectTransform* at = GetPortraitRect()) {
        if (auto* portrait = WidgetFactory::Make<WinStreakPortraitNode>(PrefabName::UI_PORTRAIT_NODE_WIN_STREAK,
                                                                       at->transform())) {
            portrait->Init();
            AnchorAtPivot(portrait->GetRoot(), {0, 0});
            portrait->GetRoot()->SetLocalScale(Uniform(PortraitScale));
            portrait_ = portrait;
        }
    }
    BuildNodes();
}

void WinStreakLadder::CacheViewport() {
    engine::ScrollRect* scroll = scroll_.Get();
    engine::RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
    viewportHeight_ = viewport ? viewport->Size().y : 0;
}

WinStreakNode* WinStreakLadder::Node(int stage) const {
    return stage >= 0 && stage < static_cast<int>(nodes_.size()) ? nodes_[static_cast<std::size_t>(stage)].Get() : nullptr;
}

engine::RectTransform* WinStreakLadder::PortraitRoot() const {
    WinStreakPortraitNode* portrait = portrait_.Get();
    return portrait ? portrait->GetRoot() : nullptr;
}

engine::RectTransform* WinStreakLadder::Content() const {
    engine::ScrollRect* scroll = scroll_.Get();
    return scroll ? scroll->Content() : nullptr;
}

void WinStreakLadder::SetContentY(float y) {
    if (engine::RectTransform* content = Content()) content->SetAnchoredPosition({0, y});
}

void WinStreakLadder::ShowStage(int stage) { LocalizationMgr::SetText(GetCurStageTmpu(), std::to_string(stage)); }

engine::Vector2 WinStreakLadder::WorldToLocal(engine::Vector3 world, engine::RectTransform* rect) {
    if (!rect) return {0, 0};
    engine::Canvas* canvas = canvas_.Get();
    const auto* camera = canvas ? dynamic_cast<const engine::Camera*>(canvas->WorldCamera()) : nullptr;
    const engine::Vector3 screen = camera ? camera->WorldToScreenPoint(world) : world;
    return rect->ScreenPointToLocal({screen.x, screen.y});
}

engine::Vector2 WinStreakLadder::GetStagePosition(int stage, engine::RectTransform* rect) {
    if (positions_.size() < static_cast<std::size_t>(Slots)) return {0, 0};
    const int slot = stage <= 0 ? 0 : stage % Slots;
    const int cycle = stage <= 0 ? 0 : stage / Slots;
    engine::RectTransform* at = positions_[static_cast<std::size_t>(slot)].Get();
    if (!at) return {0, 0};
    const engine::Vector2 local = WorldToLocal(at->Position(), rect);
    return {local.x, local.y + TurnHeight * static_cast<float>(cycle)};
}

engine::Vector2 WinStreakLadder::GetPortraitPosition(int stage) { return {0, GetStagePosition(stage, GetPortraitRect()).y}; }

void WinStreakLadder::BuildNodes() {
    engine::RectTransform* nodesRect = GetNodesRect();
    if (!nodesRect) return;
    engine::ScrollRect* scroll = scroll_.Get();
    while (static_cast<int>(nodes_.size()) < Stages) {
        auto* node = WidgetFactory::Make<WinStreakNode>(PrefabName::UI_WIN_STREAK_NODE, nodesRect->transform());
        if (!node) return;
        node->Init(scroll);
        nodes_.emplace_back(node);
    }
    for (int i = 0; i < static_cast<int>(nodes_.size()); ++i) {
        WinStreakNode* node = nodes_[static_cast<std::size_t>(i)].Get();
        if (!node) continue;
        if (i >= Stages) {
            node->gameObject()->SetActive(false);
            continue;
        }
        node->SetStage(i);
        AnchorAtPivot(node->GetRoot(), GetStagePosition(i, nodesRect));
        node->gameObject()->SetActive(true);
    }
    const float h = GetStagePosition(Stages, nodesRect).y;
    if (engine::RectTransform* lander = GetLanderRect()) {
        lander->SetSizeDelta({lander->SizeDelta().x, h + 150});
        lander->SetAnchoredPosition({lander->AnchoredPosition().x, 390});
    }
    if (engine::RectTransform* root = GetRoot()) root->SetSizeDelta({root->SizeDelta().x, h + 150 + 390 + 550});
    if (engine::RectTransform* bar = GetProgressRect()) {
        bar->SetAnchoredPosition({0, GetStagePosition(0, nodesRect).y});
        bar->SetSizeDelta({28, 5000});
    }
}

float WinStreakLadder::GetCenteredScroll() {
    engine::RectTransform* content = Content();
    engine::RectTransform* portrait = PortraitRoot();
    if (!content || !portrait || !scroll_.Get()) return 0;
    const float localY = WorldToLocal(portrait->Position(), content).y;
    const float most = std::max(0.0f, contentHeight_ - viewportHeight_);
    return std::clamp(-0.5f * viewportHeight_ - localY, 0.0f, most);
}

void WinStreakLadder::BlockAndHoldScroll() {
    if (!blocked_) {
        if (UIRoot* root = UIRoot::GetInstance()) root->BlockInput();
        blocked_ = true;
    }
    moving_ = true;
    if (engine::ScrollRect* scroll = scroll_.Get()) {
        scroll->StopMovement();
        scroll->SetVertical(false);
    }
}

void WinStreakLadder::ReleaseInput() {
    if (blocked_) {
        if (UIRoot* root = UIRoot::GetInstance()) root->UnblockInput();
        blocked_ = false;
    }
    moving_ = false;
    if (engine::ScrollRect* scroll = scroll_.Get()) scroll->SetVertical(true);
}

void WinStreakLadder::ResetPortraitScale() {
    if (engine::RectTransform* portrait = PortraitRoot()) portrait->SetLocalScale(Uniform(PortraitScale));
}

void WinStreakLadder::CompleteMotion() {
    if (engine::TweenPtr bar = barTween_) bar->Complete();
    if (engine::SequencePtr sequence = sequence_) sequence->Complete();
}

void WinStreakLadder::PlayProgress(bool firstShow) {
    CompleteMotion();
    SetPortraitLook(LocalStore::GetInt(PrefKey::PortraitId), WidgetServices::GetInstance().IsGoldPortraitActive());
    RefreshBoxStates();
    const int last = StoredStage(PrefKey::LastWinStreakStage);
    const int stage = WinStreakManager::GetStage();
    engine::RectTransform* portrait = PortraitRoot();
    if (portrait) {
        portrait->SetAnchoredPosition(GetPortraitPosition(last));
        portrait->SetLocalScale(Uniform(PortraitScale));
    }
    engine::RectTransform* bar = GetProgressImg();
    if (bar) bar->SetSizeDelta({28, static_cast<float>(last) * StageBar});
    ShowStage(last);
    SetContentY(GetCenteredScroll());
    path_.clear();

    if (firstShow) {
        SetContentY(0);
        engine::RectTransform* content = Content();
        const float h = content ? content->Size().y : 0;
        BlockAndHoldScroll();
        if (content) {
            sequence_ = engine::Tweens::CreateSequence();
            sequence_->Insert(IntroDelay, engine::Tweens::AnchorPosY(content, h - viewportHeight_, IntroSeconds)
                                              ->SetEase(engine::Ease::InOutQuad));
            sequence_->OnComplete([this] { OnIntroScrollDone(); });
            sequence_->SetTarget(this);
        } else {
            OnIntroScrollDone();
        }
        return;
    }
    if (last == stage) {
        RefreshNodeStates(-1);
        return;
    }
    const int step = last < stage ? 1 : -1;
    for (int k = last;; k += step) {
        path_.emplace_back(k, GetPortraitPosition(k).y);
        if (k == stage) break;
    }
    BlockAndHoldScroll();
    const float rise = path_.back().second - path_.front().second;
    if (last < stage) {
        const float duration = std::clamp(rise / ClimbSpeed, 1.0f, 2.0f);
        PlayClimb(true, duration, engine::Ease::InOutQuad, [this] { OnClimbDone(); });
        if (bar)
            barTween_ = engine::Tweens::SizeDelta(bar, {28, static_cast<float>(stage) * StageBar}, duration)
                            ->SetEase(engine::Ease::InOutQuad);
    } else {
        const float duration = std::min(std::sqrt(2 * -rise / Gravity), MaxFallSeconds);
        PlayFall(duration, [this] { OnFallDone(); });
        if (bar)
            barTween_ = engine::Tweens::SizeDelta(bar, {28, static_cast<float>(stage) * StageBar}, duration)
                            ->SetEase(engine::Ease::InCubic);
        PopBalloons();
        if (WinStreakPortraitNode* p = portrait_.Get()) p->HideBalloons();
    }
}

void WinStreakLadder::StartMotion(bool up, float duration, engine::Ease ease, std::function<void()> done) {
    auto motion = std::make_shared<Motion>();
    motion->FromY = path_.empty() ? 0 : path_.front().second;
    motion->ToY = path_.empty() ? 0 : path_.back().second;
    motion->Target = path_.empty() ? 0 : path_.back().first;
    motion->Up = up;
    motion->Done = std::move(done);
    motion_ = motion;
    ResetPortraitScale();
    sequence_ = engine::Tweens::CreateSequence();
    sequence_->SetTarget(this);
    std::weak_ptr<Motion> weak = motion;
    engine::TweenPtr progress = engine::Tweens::To([weak] { auto m = weak.lock(); return m ? m->Progress : 1.0f; },
                                                   [weak](float v) {
                                                       if (auto m = weak.lock()) m->Progress = v;
                                                   },
                                                   1.0f, duration);
    progress->SetEase(ease);
    progress->OnUpdate([this, weak] {
        if (auto m = weak.lock()) m->OnStep(*this);
    });
    sequence_->Insert(0, progress);
}

void WinStreakLadder::PlayClimb(bool up, float duration, engine::Ease ease, std::function<void()> done) {
    StartMotion(up, duration, ease, std::move(done));
    engine::RectTransform* portrait = PortraitRoot();
    if (portrait)
        sequence_->Insert(std::max(0.0f, duration - 0.1f),
                          engine::Tweens::LocalRotate(portrait, {0, 0, 0}, 0.1f)->SetEase(engine::Ease::InSine));
    std::shared_ptr<Motion> motion = motion_;
    sequence_->OnComplete([this, motion] { motion->OnComplete(*this); });
}

void WinStreakLadder::PlayFall(float duration, std::function<void()> done) {
    StartMotion(false, duration, engine::Ease::InCubic, std::move(done));
    engine::RectTransform* portrait = PortraitRoot();
    if (portrait) {
        const float toY = motion_->ToY;
        sequence_->Insert(duration, engine::Tweens::LocalRotate(portrait, {0, 0, 0}, 0.05f));
        sequence_->Insert(duration + 0.05f,
                          engine::Tweens::AnchorPosY(portrait, toY + LandBounce, 0.05f)->SetEase(engine::Ease::OutCubic));
        sequence_->Insert(duration + 0.10f, engine::Tweens::AnchorPosY(portrait, toY, 0.05f)->SetEase(engine::Ease::InCubic));
    }
    std::shared_ptr<Motion> motion = motion_;
    sequence_->OnComplete([this, motion] { motion->OnComplete(*this); });
}

void WinStreakLadder::Motion::OnStep(WinStreakLadder& ladder) {
    const float y = FromY + (ToY - FromY) * std::clamp(Progress, 0.0f, 1.0f);
    if (engine::RectTransform* portrait = ladder.PortraitRoot()) portrait->SetAnchoredPosition({0, y});
    // Until the portrait leaves its first stop it still stands there (not on stage 0).
    int passed = ladder.path_.empty() ? 0 : ladder.path_.front().first;
    for (const Stop& stop : ladder.path_)
        if (Up ? stop.second < y : stop.second > y) passed = stop.first;
    if (passed != LastShown) {
        ladder.RefreshNodeStates(passed);
        LastShown = passed;
        ladder.ShowStage(passed);
    }
    ladder.SetContentY(ladder.GetCenteredScroll());
}

void WinStreakLadder::Motion::OnComplete(WinStreakLadder& ladder) {
    ladder.RefreshNodeStates(Target);
    if (Done) Done();
}

void WinStreakLadder::OnIntroScrollDone() { ReleaseInput(); }

void WinStreakLadder::OnClimbDone() {
    ReleaseInput();
    const int stage = WinStreakManager::GetStage();
    LocalStore::SetInt(PrefKey::LastWinStreakStage, stage);
    ClaimStageAwards(stage);
    ShowStage(stage);
}

void WinStreakLadder::OnFallDone() {
    ReleaseInput();
    const int stage = WinStreakManager::GetStage();
    LocalStore::SetInt(PrefKey::LastWinStreakStage, stage);
    ShowStage(stage);
    if (WinStreakPortraitNode* portrait = portrait_.Get()) portrait->ShowBalloons();
}

void WinStreakLadder::ClaimStageAwards(int stage) {
    const std::vector<PropConfig>* awards = nullptr;
    if (!WinStreakManager::GetInstance().TryGetStageAwards(stage, awards) || !awards) return;
    const std::vector<PropConfig> list = *awards;
    for (const PropConfig& award : list) PlayerData::AddPropConfig(award, RewardReason::WinStreak);
    UIMgr::GetInstance().Open(UIId::Awards, {engine::Value::Payload(std::make_shared<const std::vector<PropConfig>>(list))});
    PlayerData::SetWinStreakStageClaimed(stage);
    RefreshBoxStates();
}

void WinStreakLadder::PopBalloons() {
    burst_.clear();
    WinStreakPortraitNode* portrait = portrait_.Get();
    engine::RectTransform* under = GetPortraitRect();
    if (!portrait || !under) return;
    const std::pair<engine::RectTransform*, PrefabName> balloons[] = {
        {portrait->GetYellowBalloonRect(), PrefabName::VFX_CANDY_YELLOW},
        {portrait->GetRedBalloonRect(), PrefabName::VFX_CANDY_RED},
        {portrait->GetPurpleBalloonRect(), PrefabName::VFX_CANDY_PURPLE},
    };
    for (const auto& [balloon, name] : balloons) {
        if (!balloon) continue;
        const engine::Vector2 at = WorldToLocal(balloon->Position(), under);
        std::shared_ptr<ParticleObject> effect = ParticleMgr::GetInstance().Spawn(name, {0, 0}, 1.0f, false);
        engine::Transform* root = effect ? effect->GetTransform() : nullptr;
        if (!root) continue;
        root->SetParent(under->transform(), false);
        SetEffectSorting(effect.get(), effectLayer_, effectOrder_ + 3);
        root->SetLocalPosition({at.x, at.y, 0});
        root->SetLocalScale(Uniform(100));
        burst_.push_back(effect);
    }
    SoundMgr::GetInstance().PlaySound(AudioName::SOUND_BALLOON_BOOM, 0.01f, 1.0f);
}

void WinStreakLadder::SetEffectSorting(ParticleObject* effect, int layer, int order) {
    engine::Transform* root = effect ? effect->GetTransform() : nullptr;
    if (!root) return;
    CommonExtensions::SetLayerRecursively(root, LayerCache::GetUILayer());
    effect->SetSortingLayer(layer);
    effect->SetAllSortingOrders(order);
}

void WinStreakLadder::RefreshNodeStates(int stage) {
    if (stage < 0) stage = WinStreakManager::GetStage();
    for (int i = 0; i < std::min(Stages, static_cast<int>(nodes_.size())); ++i)
        if (WinStreakNode* node = nodes_[static_cast<std::size_t>(i)].Get()) node->SetCompleted(i <= stage);
}

void WinStreakLadder::RefreshBoxStates() {
    for (int i = 0; i < std::min(Stages, static_cast<int>(nodes_.size())); ++i) {
        WinStreakNode* node = nodes_[static_cast<std::size_t>(i)].Get();
        if (node && node->AwardList() && node->Box()) node->Box()->SetClaimed(PlayerData::IsWinStreakStageClaimed(i));
    }
}

void WinStreakLadder::SetPortraitLook(int portraitId, bool gold) {
    if (WinStreakPortraitNode* portrait = portrait_.Get()) {
        portrait->SetPortrait(portraitId);
        portrait->SetGoldBorder(gold);
    }
}

void WinStreakLadder::OnDestroy() {
    if (engine::SequencePtr sequence = sequence_) sequence->Kill();
    if (engine::TweenPtr bar = barTween_) bar->Kill();
    ReleaseInput();
    WinStreakLadderViewRefs::OnDestroy();
}

}  // namespace game
