/*
 * Makes the scene-building components and windows known to the template system and loads the
 * scenes' skeleton data. RegisterSceneBuildViews ties names to types and passes a reader for those
 * whose references come from template properties. A reader gets the component, its JSON properties
 * and the template context, through which it looks up the named objects. LoadSceneSkeletons stands
 * apart and turns one text asset into skeleton registry entries.
 */
#include "game/scenebuild/scene/SceneBuildViews.h"

#include "engine/anim/SkeletonDataRegistry.h"
#include "engine/assets/AssetManager.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/core/GameLog.h"
#include "game/scenebuild/scene/FlyingTicketEffect.h"
#include "game/scenebuild/scene/SceneBuildTalkView.h"
#include "game/scenebuild/scene/SceneBuildView.h"
#include "game/scenebuild/scene/SceneCompleteView.h"
#include "game/scenebuild/scene/SceneListView.h"
#include "game/scenebuild/scene/SceneObjGroup.h"
#include "game/scenebuild/scene/ScenePosExporter.h"
#include "game/ui/UICtrlRegistry.h"

namespace game {

namespace {

using engine::TemplateContext;
using nlohmann::json;

// The component of that kind at the path a property names, or null.
template <class T>
T* Resolve(const json& props, const char* key, TemplateContext& ctx) {
    engine::GameObject* go = ctx.ResolveProperty(props, key);
    return go ? go->GetComponent<T>() : nullptr;
}

void ReadTalkView(SceneBuildTalkView& view, const json& p, TemplateContext& ctx) {
    view.mActor_Left = Resolve<TalkActorView>(p, "actorLeft", ctx);
    view.mActor_Right = Resolve<TalkActorView>(p, "actorRight", ctx);
    view.mText_Left = Resolve<TalkTextView>(p, "textLeft", ctx);
    view.mText_Right = Resolve<TalkTextView>(p, "textRight", ctx);
}

void ReadActor(TalkActorView& actor, const json& p, TemplateContext& ctx) {
    actor.mImageActor = Resolve<engine::Image>(p, "image", ctx);
}

// The canvas group is looked up on the text box's own object and needs no property. mBG is written
// only when its object resolves, because transform() is called on that object here; a missing
// label just leaves its field null.
void ReadTextBox(TalkTextView& text, const json& p, TemplateContext& ctx) {
    text.mCanvasGroup = text.gameObject()->GetComponent<engine::CanvasGroup>();
    if (engine::GameObject* bg = ctx.ResolveProperty(p, "bg")) text.mBG = bg->transform();
    text.mTextActorName = Resolve<engine::RichText>(p, "name", ctx);
    text.mTextContent = Resolve<engine::RichText>(p, "content", ctx);
}

void ReadFlight(FlyingTicketEffect& fly, const json& p, TemplateContext& ctx) {
    fly.mPrefab = ctx.ResolveProperty(p, "ticket");
    fly.mPrefab_Effect = ctx.ResolveProperty(p, "effect");
}

}  // namespace

void RegisterSceneBuildViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<SceneObjGroup>("SceneObjGroup");
#ifdef TRAYFALL_DEV
    registry.Register<ScenePosExporter>("ScenePosExporter");
#endif
    registry.Register<TalkActorView>("TalkActorView", ReadActor);
    registry.Register<TalkTextView>("TalkTextView", ReadTextBox);
    UICtrlRegistry::RegisterWindow<SceneBuildTalkCtrl, SceneBuildTalkView>(UIId::SceneBuild_Talk, "SceneBuildTalkView");
    // The talk view's name is entered twice: above with its controller and window id, here with
    // the reader that fills its actors and text boxes.
    registry.Register<SceneBuildTalkView>("SceneBuildTalkView", ReadTalkView);
    UICtrlRegistry::RegisterWindow<SceneCompleteCtrl, SceneCompleteView>(UIId::SceneComplete, "SceneCompleteView");
    registry.Register<FlyingTicketEffect>("FlyingTicketEffect", ReadFlight);
    registry.Register<SceneBuildTaskButton>("SceneBuildTaskButton");
    UICtrlRegistry::RegisterWindow<SceneBuildCtrl, SceneBuildView>(UIId::SceneBuild, "SceneBuildView");
    registry.Register<SceneListNode>("SceneListNode");
    UICtrlRegistry::RegisterWindow<SceneListCtrl, SceneListView>(UIId::SceneList, "SceneListView");
}

// Without an asset manager the load ends silently, and a failed load ends with a warning; both
// leave the registry as it was. Release is reached only after a successful load.
void LoadSceneSkeletons() {
    engine::AssetManager* assets = engine::AssetManager::Instance();
    if (!assets) return;
    engine::AssetResult<engine::TextAsset> text = assets->Load<engine::TextAsset>(SceneSkeletonsAddress);
    if (!text.Ok()) {
        GameLog::LogWarning("Scene skeletons: " + text.Error);
        return;
    }
    // Reads the text out of the loaded asset, so it has to come before the release below.
    engine::SkeletonDataRegistry::Instance().RegisterJson(text.Value->Text, SceneSkeletonsAddress);
    assets->Release<engine::TextAsset>(SceneSkeletonsAddress);
}

}  // namespace game
