// The main window's pages until their features fill them: each is a full page of its own canvas
// that moves with the pager and hides when the pager leaves it, and does nothing else, where the
// shop, rank and team tabs' own classes are not registered.
//
// Each template names its page class (MainShopPage, MainRankPage, TeamPage). A
// feature that builds a real page registers its class under that name after RegisterHomeViews,
// and the template then makes the real page.
#pragma once

#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UINodeRefs.h"
#include "game/ui/UIWidget.h"
#include "game/ui/windows/IMainPage.h"

namespace game {

// What every stand-in page does, over the bindings class of its template.
template <class Refs>
class MainStandInPage : public Refs, public IMainPage {
public:
    void Init(GetZel getListener, DragAction /*onStartDrag*/, DragAction /*onDrag*/, DragAction /*onStopDrag*/) override {
        Refs::InitRoot(engine::RectTransform::Ensure(this->gameObject()));
        canvas_ = this->gameObject()->template GetOrAddComponent<engine::Canvas>();
        InitContent(getListener);
    }
    TopWidget* GetTopWidget() override { return nullptr; }
    void SetLayout(engine::Vector2 /*pageSize*/, engine::Vector2 /*areaSize*/) override {}
    void OnRefreshTexts() override {}
    void OnOpen() override {}
    void OnClose() override {}
    void OnUpdate() override {}
    void SetActive(bool on) override { SetCanvas(on); }
    void SetPosition(engine::Vector2 position) override {
        if (engine::RectTransform* root = Refs::GetRoot()) root->SetAnchoredPosition(position);
    }
    void SetVisible(bool visible) override { SetCanvas(visible); }
    void OnPageSelected() override {}
    void Relayout() override {}
    void Refresh() override {}

    bool IsShown() const {
        engine::Canvas* canvas = canvas_.Get();
        return canvas && canvas->Enabled();
    }

protected:
    virtual void InitContent(const GetZel& /*getListener*/) {}

private:
    void SetCanvas(bool on) {
        if (engine::Canvas* canvas = canvas_.Get()) canvas->SetEnabled(on);
    }

    engine::WeakRef<engine::Canvas> canvas_;
};

class MainTitledPageViewRefs : public UINodeRefs {
public:
    engine::RichText* GetTittleTmpu() { return tittleTmpu_.Get(GetRoot()); }
    void OnDestroy() override { ClearWidgets(tittleTmpu_); }

private:
    UIWidget<engine::RichText> tittleTmpu_{"tittle_tmpu"};
};

}  // namespace game
