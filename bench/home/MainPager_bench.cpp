// One frame of a swipe on the home screen: the finger moves, the main window moves its five pages,
// their toast and coin widgets and the tab highlight, and the frame runs its UI pass (layout,
// raycast for the pointer, draw list) on the headless renderer.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/input/SyntheticInput.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/UISystem.h"
#include "game/data/LocalStore.h"
#include "game/ui/GameWindows.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/views/home/HomeViews.h"
#include "game/views/home/MainWindowView.h"

namespace {

void BM_MainPagerDragFrame(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "trayfall_bench_home";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    {
        engine::Application app;
        game::LocalStore::Init(engine::DataFolder(data));
        game::RegisterGameWindows();
        game::RegisterHomeViews();
        engine::UISystem::Instance()->Templates().SetFolder(std::filesystem::path(TRAYFALL_SOURCE_DIR) / "assets/ui");
        game::UIRoot::Create();
        app.Step(1.0f / 60);
        if (!game::UIMgr::GetInstance().OpenImmediately(game::UIId::Main, {})) {
            state.SkipWithError("the main window did not open");
            return;
        }
        auto* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(game::UIId::Main);
        engine::SyntheticInput input([&] { app.Step(1.0f / 60); });
        const float y = static_cast<float>(engine::Screen::Height()) / 2;
        const float x = static_cast<float>(engine::Screen::Width()) / 2;
        input.PressAt({x, y});
        input.MoveTo({x - 20, y});
        input.MoveTo({x - 100, y});
        float offset = 0;
        for (auto _ : state) {
            offset = offset > 200 ? 0 : offset + 3;
            input.MoveTo({x - 100 - offset, y});
        }
        benchmark::DoNotOptimize(main->PagerPosition());
        input.ReleaseAt({x - 100 - offset, y});
        game::UIMgr::GetInstance().CloseAllImmediatelyAndDestroy();
        game::LocalStore::Close();
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_MainPagerDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
