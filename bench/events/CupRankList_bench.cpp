// One scroll step of the cup race's group list over 300 members (read from the adapter's line
// cache): the content moves, the list binds the rows that came into view to pooled cup rows, gives
// back those that left, keeps the own row pinned, and the frame runs its UI pass on the headless
// renderer. The counter "made" is the number of cells made after the first pass over the whole
// list: it must stay 0.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/backend/adapter/QuillmarkConfig.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/FormatComposite.h"
#include "game/data/LocalStore.h"
#include "game/events/windows/CupRaceViews.h"
#include "game/events/windows/CupRankViews.h"
#include "game/meta/CupRaceMgr.h"
#include "game/ui/GameWindows.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"

namespace {

void BM_CupRankListScrollStep(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "trayfall_bench_cup_rank_list";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data / game::QuillmarkConfig::CachePath);
    {
        engine::Application app;
        game::LocalStore::Init(engine::DataFolder(data));
        game::RegisterGameWindows();
        game::RegisterCupRaceViews();
        engine::UISystem::Instance()->Templates().SetFolder(std::filesystem::path(TRAYFALL_SOURCE_DIR) / "assets/ui");
        game::UIRoot::Create();
        app.Step(1.0f / 60);
        game::QuillmarkHelper& helper = game::QuillmarkHelper::GetInstance();
        helper.SetUserId("bench-player");
        helper.SetGroupId(game::CupRaceMgr::GroupCategory, "bench-group");
        const int members = static_cast<int>(state.range(0));
        game::LocalStore::SetInt(game::PrefKey::CupCnt, 1);
        {
            std::ofstream cache(data / game::QuillmarkConfig::CachePath /
                                game::FormatComposite("{0}_{1}", game::QuillmarkConfig::GroupCacheFile,
                                                      game::CupRaceMgr::GroupCategory));
            for (int i = 0; i < members - 1; ++i)
                cache << "member-" << i << "\n{\"Name\":\"Player " << i << "\",\"CupCnt\":" << 1000 - i << "}\n";
            cache << helper.UserIdMD5() << "\n{\"Name\":\"Me\",\"CupCnt\":1}\n";
        }
        engine::GameObject* hostGo = engine::GameObject::CreateWith<engine::RectTransform>(
            "host", game::UIRoot::GetInstance()->RootTransform.Get());
        engine::RectTransform* host = engine::RectTransform::Of(hostGo->transform());
        host->SetSizeDelta({720, 1140});
        game::CommonGroupRankWidget* list = game::MakeCupRankList(host, nullptr, 34);
        if (!list) {
            state.SkipWithError("the list's templates did not load");
            return;
        }
        list->Open();
        app.Step(1.0f / 60);
        engine::RectTransform* content = list->GetGroupRankNodeRect();
        const float end = content->Size().y - list->GetList().ListHeight();
        auto scrollTo = [&](float y) {
            content->SetAnchoredPosition({0, y});
            list->OnScroll();
            app.Step(1.0f / 60);
        };
        for (float y = 0; y < end; y += 97) scrollTo(y);  // every row has been in view once
        scrollTo(0);
        const int made = list->GetList().CellsMade();
        float y = 0;
        for (auto _ : state) {
            y = y + 37 > end ? 0 : y + 37;
            scrollTo(y);
        }
        state.counters["made"] = list->GetList().CellsMade() - made;
        state.counters["cells"] = made;
        game::UIMgr::GetInstance().CloseAllImmediatelyAndDestroy();
        game::QuillmarkHelper::DestroyInstance();
        game::LocalStore::Close();
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_CupRankListScrollStep)->ArgName("members")->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
