/*
 * Builds and fills the cells of the cup ranking: a row for one player and the gift icon that sits
 * in it. A row is instantiated by the list's cell creator, must be given Init once before use, and
 * is then filled through SetRow. Child widgets are held by weak references and checked before use,
 * so a row without a portrait or gift still shows the rest. A tap on the gift looks up the awards
 * of the row's place and opens them in the shared bubble window, which other cup windows use
 * through the same function.
 */
#include "game/events/windows/CupRankNodes.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Value.h"
#include "engine/ui/ComponentRegistry.h"
#include "game/core/CommonExtensions.h"
#include "game/core/GameUtil.h"
#include "game/core/ResRef.h"
#include "game/core/ZEventListener.h"
#include "game/events/windows/CommonGroupRankWidget.h"
#include "game/meta/CupRaceMgr.h"
#include "game/team/TeamBattleRankNodes.h"
#include "game/ui/UIMgr.h"
#include "game/ui/widgets/BubbleParams.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace game {

// ---- Gift icon ----

CupGiftIcon* CupGiftIcon::Create(engine::RectTransform* parent) {
    // A missing prefab and a prefab without the component both end in null, so callers check the
    // result.
    engine::GameObject* go = WidgetFactory::Instantiate(PrefabName::UI_CUP_RANK_AWARD, parent);
    CupGiftIcon* icon = go ? go->GetComponent<CupGiftIcon>() : nullptr;
    if (!icon) return nullptr;
    // Must come before SetRank or SetMaskable, which reach the image through the bindings.
    icon->BindRoot();
    engine::RectTransform* rect = engine::RectTransform::Of(icon->transform());
    rect->SetAnchoredPosition({0, 0});
    rect->SetLocalScale({DrawScale, DrawScale, DrawScale});
    return icon;
}

void CupGiftIcon::SetRank(int place) {
    engine::Image* image = GetAwardImg();
    if (!image) return;
    image->SetSprite(ResRef::GetSprite(CupRaceMgr::GetInstance().GetRankGiftSprite(place)));
    // Follows the sprite change because the size is taken from the sprite now set. The root's
    // scale then shrinks it: art 200 wide shows at 120 with DrawScale 0.6.
    image->SetNativeSize();
}

void CupGiftIcon::SetMaskable(bool on) { CommonExtensions::SetMaskable(GetAwardImg(), on); }

void ShowCupAwardBubble(engine::RectTransform* at, bool below, const std::vector<PropConfig>& awards,
                        engine::Vector2 offset) {
    ShowBubbleParam param;
    param.ShowAwardOrText = true;
    param.PosRect = at;
    param.Dir = below ? BubbleDir::Down : BubbleDir::Up;
    param.Awards = awards;
    param.Offset = offset;
    // The window receives its own shared, read-only copy of the parameters, so the local one may
    // go when this function returns.
    UIMgr::GetInstance().Open(UIId::ShowBubble, {engine::Value::Payload(std::make_shared<const ShowBubbleParam>(param))});
}

// ---- Row ----

void CupRankNode::Init(CommonGroupRankWidget* list, engine::Canvas* canvas) {
    // The rects used for the portrait and the gift below come from these bindings.
    BindRoot();
    canvas_ = canvas;
    portrait_ = MakeRankPortrait(GetPortraitRect());
    gift_ = CupGiftIcon::Create(GetAwardPosRect());
    if (CupGiftIcon* gift = gift_.Get()) {
        ZEventListener* listener = ZEventListener::Get(gift->gameObject());
        if (listener) listener->OnClick = [this] { OnGiftClick(); };
        // A drag that starts on the gift still scrolls the list.
        GameUtil::ForwardDragToScroll(listener, list ? list->GetRankSr() : nullptr);
    }
}

void CupRankNode::SetRow(int place, int portraitId, const std::string& userId, const std::string& name, bool gold,
                         int cups, const std::vector<PropConfig>* awards, bool isSelf) {
    // Both cases are written each time, so a row that last showed the own player returns to the
    // normal look when it is given someone else.
    if (engine::Image* bg = GetBgImg()) bg->SetSprite(isSelf ? Sprites.SelfBg : Sprites.NormalBg);
    if (engine::Image* cupBg = GetCupRectImg()) cupBg->SetSprite(isSelf ? Sprites.SelfStarBg : Sprites.NormalStarBg);
    ShowRankMember(Sprites, portrait_.Get(), GetRankImg(), GetRankTmpu(), GetNameTxt(), GetGoldNameEffect(), place,
                   portraitId, name, gold, isSelf);
    if (engine::RichText* label = GetCupTmpu()) {
        label->SetColor(GameUtil::ColorFromRgb(isSelf ? TeamRowStyle::SelfText : TeamRowStyle::NormalText));
        label->SetText(std::to_string(cups));
    }
    place_ = place;
    // Copied, so the caller's vector need not outlive the call. Null and empty end up alike, as an
    // empty list that hides the gift.
    awards_ = awards ? *awards : std::vector<PropConfig>{};
    if (CupGiftIcon* gift = gift_.Get()) {
        gift->gameObject()->SetActive(!awards_.empty());
        if (!awards_.empty()) gift->SetRank(place);
    }
    userId_ = userId;
}

void CupRankNode::OnGiftClick() {
    // Looked up afresh by place instead of using awards_, which only decides whether the gift is
    // visible. A place that has no awards by now opens nothing.
    const std::vector<PropConfig>* awards = CupRaceMgr::GetInstance().GetRankAwards(place_);
    if (!awards || awards->empty()) return;
    engine::RectTransform* at = GetAwardPosRect();
    // The bubble opens towards the roomier side: below a gift in the upper half of the canvas,
    // above one in the lower half. The null test comes first, so the position is not asked for
    // without a rect.
    ShowCupAwardBubble(at, at && GameUtil::IsInUpperHalf(canvas_.Get(), at), *awards, {0, 50});
}

// Masking is set graphic by graphic, so one added to the row needs its own call here or it keeps
// its former setting.
void CupRankNode::SetMaskable(bool on) {
    SetRankMemberMaskable(on, GetBgImg(), portrait_.Get(), GetRankTmpu(), GetRankImg(), GetNameTxt(), GetGoldNameTxt());
    if (CupGiftIcon* gift = gift_.Get()) gift->SetMaskable(on);
    CommonExtensions::SetMaskable(GetCupRectImg(), on);
    CommonExtensions::SetMaskable(GetCupIconImg(), on);
    CommonExtensions::SetMaskable(GetCupTmpu(), on);
}

void RegisterCupRankNodes() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    // The reader fills the node's Sprites from the template's properties; SetRow takes the
    // backgrounds and medals from there.
    registry.Register<CupRankNode>(
        "CupRankNode", [](CupRankNode& node, const nlohmann::json& p, engine::TemplateContext&) { node.Sprites.Read(p); });
    registry.Register<CupGiftIcon>("CupGiftIcon");
}

}  // namespace game
