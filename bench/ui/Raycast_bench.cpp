// Pointer raycast over a 500-node UI: 50 panels of a background, a button with a label and a
// badge, and a row of 6 icons each, some panels under a mask, some under a group that lets raycasts through.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;

namespace {

// Anchors and pivot all sit at the parent's lower corner, so pos is the node's own corner measured
// from the parent's and size is its full extent. This keeps the coordinates in BuildTree plain
// sums.
RectTransform* Node(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = RectTransform::Of(go->transform());
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// Returns the node count with the root included: 1 + 50 * 10 = 501.
int BuildTree(Transform* root) {
    int nodes = 1;
    for (int p = 0; p < 50; ++p) {
        // Panels fill rows of five, 200 wide and 190 high. Panel 23 is column 3, row 4, so it
        // starts at (600, 760).
        Vector2 at{static_cast<float>(p % 5) * 200, static_cast<float>(p / 5) * 190};
        RectTransform* panel = Node("panel" + std::to_string(p), root, at, {200, 190});
        panel->gameObject()->AddComponent<Image>();
        // Multiples of 7 give eight masked panels and multiples of 11 five that let raycasts
        // through; only panel 0 is both.
        if (p % 7 == 0) panel->gameObject()->AddComponent<RectMask2D>();
        if (p % 11 == 0) panel->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
        RectTransform* button = Node("btn", panel, {10, 10}, {180, 60});
        button->gameObject()->AddComponent<Image>();
        button->gameObject()->AddComponent<Button>();
        Node("label", button, {0, 0}, {180, 60})->gameObject()->AddComponent<Text>()->SetRaycastTarget(false);
        for (int i = 0; i < 6; ++i)
            Node("icon" + std::to_string(i), panel, {10.0f + 30 * i, 100}, {25, 25})->gameObject()->AddComponent<Image>();
        Node("badge", button, {150, 40}, {30, 30})->gameObject()->AddComponent<Image>();
        nodes += 10;
    }
    return nodes;
}

void BM_RaycastAll500(benchmark::State& state) {
    Application app;
    UISystem* ui = UISystem::Instance();
    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    int nodes = BuildTree(root->transform());
    app.Step(1.0f / 60);
    // In the tree's units these points fall on icon 3 of panel 0 (masked and in a non-blocking
    // group), icon 0 of panel 23, the bare background of panel 45, and the button of masked panel
    // 14 beside its badge. Changing the layout in BuildTree changes what they measure.
    Vector2 points[] = {{110, 110}, {615, 870}, {30, 1800}, {900, 400}};
    std::size_t hits = 0, k = 0;
    for (auto _ : state) {
        auto results = ui->Events().RaycastAll(points[k++ % 4]);
        hits += results.size();
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["nodes"] = nodes;
    // An average over the four points, which shows whether a change in speed comes from a change
    // in what is hit.
    state.counters["hits/ray"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastAll500);

void BM_PointerOverUi500(benchmark::State& state) {
    Application app;
    UISystem* ui = UISystem::Instance();
    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    BuildTree(root->transform());
    app.Step(1.0f / 60);
    // The fixed point lies on icon 0 of panel 23, so this times a query that has something under
    // it.
    for (auto _ : state) benchmark::DoNotOptimize(ui->Events().IsPointerOverUI({615, 870}));
}
BENCHMARK(BM_PointerOverUi500);

}  // namespace
