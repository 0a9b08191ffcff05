// MainViewRefs: the bindings of the main window (template UI_MAIN). The five tabs of the bottom
// bar share one pattern of six nodes, each under the tab's folder word: shop, rank, home, task
// (the team tab) and team (the settings tab); the home tab's node folder name ends with a blank.
#pragma once

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/ui/UIWidget.h"
#include "game/ui/windows/HomeWindowViews.h"

namespace game {

// Getters resolve their node through a UIWidget under the root, so they depend on OnInit having
// stored that root. The paths are relative to it and must match the template's node names exactly,
// blanks included.
class MainViewRefs : public MainView {
public:
    static constexpr int TabCount = 5;
    // Lines stand only between neighbouring tabs, so five tabs have four of them.
    static constexpr int LineCount = TabCount - 1;

    // This is the starting point of every lookup below; it is unset before OnInit and again after
    // OnDestroy.
    engine::Transform* GetRoot() const { return root_.Get(); }

    engine::RectTransform* GetMainRect() { return mainRect_.Get(GetRoot()); }
    engine::RectTransform* GetMiddleRect() { return middleRect_.Get(GetRoot()); }
    engine::RectTransform* GetDragRect() { return dragRect_.Get(GetRoot()); }
    engine::RectTransform* GetDragMaskRect() { return dragMaskRect_.Get(GetRoot()); }
    engine::RectTransform* GetTopBgRect() { return topBgRect_.Get(GetRoot()); }
    engine::RectTransform* GetBottomRect() { return bottomRect_.Get(GetRoot()); }
    engine::RectTransform* GetBottomBgRect() { return bottomBgRect_.Get(GetRoot()); }
    engine::RectTransform* GetBottomSelectRect() { return bottomSelectRect_.Get(GetRoot()); }
    // Line i (0 to 3) stands at the right edge of tab i.
    engine::RectTransform* GetBottomLineRect(int i) { return lines_[Clamp(i, LineCount)].Get(GetRoot()); }
    engine::GameObject* GetShopHintGo() { return shopHintGo_.Get(GetRoot()); }
    engine::GameObject* GetTeamHintGo() { return teamHintGo_.Get(GetRoot()); }
    engine::RichText* GetTeamHintTmpu() { return teamHintTmpu_.Get(GetRoot()); }
    engine::RawImage* GetCaptureRaw() { return captureRaw_.Get(GetRoot()); }

    // The nodes of tab i (0 to 4).
    engine::RectTransform* GetTabNodeRect(int i) { return Tab(i).node.Get(GetRoot()); }
    // The tab getters differ only in which member of the tab's TabWidgets they resolve. An index
    // outside 0 to 4 gives the nearest tab's node rather than null.
    engine::RectTransform* GetTabInnerRect(int i) { return Tab(i).inner.Get(GetRoot()); }
    engine::RectTransform* GetTabIconRect(int i) { return Tab(i).icon.Get(GetRoot()); }
    engine::GameObject* GetTabNormalGo(int i) { return Tab(i).normal.Get(GetRoot()); }
    engine::GameObject* GetTabSelectGo(int i) { return Tab(i).selected.Get(GetRoot()); }
    engine::RichText* GetTabDescTmpu(int i) { return Tab(i).label.Get(GetRoot()); }

    // The folder word of tab i in the template's paths.
    static const char* FolderWord(int i);

    // Runs before any getter is used; a derived class that overrides OnInit has to call this one
    // first.
    void OnInit() override { root_ = transform(); }
    void OnDestroy() override;

private:
    // The six template paths of one tab, in the order Paths() fills them by aggregate
    // initialisation; reordering the members would silently swap paths.
    struct TabPaths {
        std::string node, inner, icon, normal, selected, label;
    };
    // The bound counterpart of TabPaths, with each widget typed by what its node is used as. It
    // takes the strings by reference and passes on raw pointers, so it is built from the static
    // table and not from a temporary.
    struct TabWidgets {
        explicit TabWidgets(const TabPaths& p)
            : node(p.node.c_str()), inner(p.inner.c_str()), icon(p.icon.c_str()), normal(p.normal.c_str()),
              selected(p.selected.c_str()), label(p.label.c_str()) {}
        UIWidget<engine::RectTransform> node, inner, icon;
        UIWidget<engine::GameObject> normal, selected;
        UIWidget<engine::RichText> label;
    };

    // Pulls an index into 0 to count - 1: with count 5, -1 becomes 0 and 7 becomes 4. The count
    // must be at least 1, since a count of 0 would give -1.
    static int Clamp(int i, int count) { return i < 0 ? 0 : i >= count ? count - 1 : i; }
    static const std::array<TabPaths, TabCount>& Paths();
    TabWidgets& Tab(int i) { return tabs_[static_cast<std::size_t>(Clamp(i, TabCount))]; }

    // Held weakly, so the bindings don't keep the window's transform alive.
    engine::WeakRef<engine::Transform> root_;
    UIWidget<engine::RectTransform> mainRect_{"main_rect"};
    UIWidget<engine::RectTransform> middleRect_{"main_rect/middle_rect"};
    UIWidget<engine::RectTransform> dragRect_{"main_rect/middle_rect/drag_rect"};
    UIWidget<engine::RectTransform> dragMaskRect_{"main_rect/middle_rect/drag_rect/drag_mask_rect"};
    UIWidget<engine::RectTransform> topBgRect_{"main_rect/middle_rect/drag_rect/drag_mask_rect/top_bg_rect"};
    UIWidget<engine::RectTransform> bottomRect_{"main_rect/bottom_rect"};
    UIWidget<engine::RectTransform> bottomBgRect_{"main_rect/bottom_rect/bottom_bg_rect"};
    UIWidget<engine::RectTransform> bottomSelectRect_{"main_rect/bottom_rect/bottom_select_rect"};
    // Line numbers in the template start at 1, so slot 0 is bottom_line_1_rect.
    std::array<UIWidget<engine::RectTransform>, LineCount> lines_{
        UIWidget<engine::RectTransform>{"main_rect/bottom_rect/bottom_line_1_rect"},
        UIWidget<engine::RectTransform>{"main_rect/bottom_rect/bottom_line_2_rect"},
        UIWidget<engine::RectTransform>{"main_rect/bottom_rect/bottom_line_3_rect"},
        UIWidget<engine::RectTransform>{"main_rect/bottom_rect/bottom_line_4_rect"}};
    UIWidget<engine::GameObject> shopHintGo_{
        "main_rect/bottom_rect/bottom_shop_node_rect/bottom_shop_rect/bottom_shop_icon_rect/shop_hint_go"};
    // The hint belongs to the team tab, whose nodes lie under the folder word "task", not "team".
    UIWidget<engine::GameObject> teamHintGo_{
        "main_rect/bottom_rect/bottom_task_node_rect/bottom_task_rect/bottom_task_icon_rect/team_hint_go"};
    UIWidget<engine::RichText> teamHintTmpu_{
        "main_rect/bottom_rect/bottom_task_node_rect/bottom_task_rect/bottom_task_icon_rect/team_hint_go/team_hint_tmpu"};
    UIWidget<engine::RawImage> captureRaw_{"capture_raw"};
    // Slot i takes path set i, which keeps the widgets in tab order. The list is written out
    // because it must hold exactly TabCount entries and the TabWidgets constructor is explicit.
    std::array<TabWidgets, TabCount> tabs_{TabWidgets(Paths()[0]), TabWidgets(Paths()[1]), TabWidgets(Paths()[2]),
                                           TabWidgets(Paths()[3]), TabWidgets(Paths()[4])};
};

}  // namespace game
