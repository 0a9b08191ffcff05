// One frame of the racing standings' sequence while five lanes climb at once: every lane's marker
// moves, looks up the count at its new height and writes its bubble when the count changes, and
// the frame runs its UI pass on the headless renderer. A sequence that ends is made again outside
// the timing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/storage/DataFolder.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UISystem.h"
#include "game/data/LocalStore.h"
#include "game/events/competitive/RaceLaneNodes.h"
#include "game/ui/UIRoot.h"
#include "game/ui/widgets/WidgetFactory.h"

namespace {

void BM_RaceLanesFrame(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "trayfall_bench_race_lanes";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    {
        engine::Application app;
        game::LocalStore::Init(engine::DataFolder(data));
        engine::UISystem::Instance()->Templates().SetFolder(std::filesystem::path(TRAYFALL_SOURCE_DIR) / "assets/ui");
        game::RegisterRaceLaneNodes();
        game::UIRoot::Create();
        app.Step(1.0f / 60);

        std::vector<game::RacingRankNode*> lanes;
        for (int i = 0; i < 5; ++i) {
            engine::GameObject* go =
                game::WidgetFactory::Instantiate(game::PrefabName::UI_RACING_RANK_NODE, game::UIRoot::GetInstance()->transform());
            auto* lane = go ? go->GetComponent<game::RacingRankNode>() : nullptr;
            if (!lane) {
                state.SkipWithError("no lane template");
                break;
            }
            lane->BindRoot();
            lane->Init();
            lane->SetSize(136, 1000);
            engine::RectTransform::Of(lane->transform())->SetAnchoredPosition({-280.0f + 140.0f * i, -500});
            lanes.push_back(lane);
        }

        engine::SequencePtr sequence;
        auto restart = [&] {
            sequence = engine::Tweens::CreateSequence();
            for (std::size_t i = 0; i < lanes.size(); ++i) {
                lanes[i]->SetRacer(1, "Racer " + std::to_string(i), i == 0, 0, 15, false, static_cast<int>(i) + 1, i == 2);
                lanes[i]->AppendProgressTween(sequence, 0, 0, 15 - static_cast<int>(i), 15, i == 0,
                                              static_cast<int>(i) + 1);
            }
            app.Step(1.0f / 60);
        };
        if (lanes.size() == 5) restart();
        for (auto _ : state) {
            if (!sequence->IsActive()) {
                state.PauseTiming();
                restart();
                state.ResumeTiming();
            }
            app.Step(1.0f / 60);
        }
        game::LocalStore::Close();
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_RaceLanesFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
