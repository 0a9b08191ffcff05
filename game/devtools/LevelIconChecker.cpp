/*
 * Walks a folder of enciphered level files, gathers the entity names they use, and reports through
 * the engine log which names lack an icon or a model. CollectNames does the reading and returns a
 * list free of duplicates. Run first looks up the level numbers in LevelConfigMgr, then takes that
 * list through the icon lookup in one go and through model building one name per frame. The class
 * holds no state, so a new run reads the files again.
 */
#include "game/devtools/LevelIconChecker.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "game/core/FormatComposite.h"
#include "game/core/ResRef.h"
#include "game/level/ConfigCipher.h"
#include "game/level/EntityCatalog.h"
#include "game/level/LevelConfigMgr.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchEntityFactory.h"

namespace game {

namespace fs = std::filesystem;

std::vector<std::string> LevelIconChecker::CollectNames(const fs::path& levelFolder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code overload a missing folder raises no exception: the loop has no turns and
    // the result is an empty list.
    for (const auto& entry : fs::directory_iterator(levelFolder, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".bytes") files.push_back(entry.path());
    // Directory order is unspecified, so the sort is what makes the order of names the same from
    // run to run.
    std::sort(files.begin(), files.end());

    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    for (const fs::path& file : files) {
        std::string id = file.stem().string();
        if (id.starts_with("mb_")) id.erase(0, 3);
        // A name without an underscore gives npos here, and substr then keeps the whole id.
        id = id.substr(0, id.find('_'));
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        engine::JsonParseResult parsed = engine::JsonParse(ConfigCipher::DecryptToText(bytes, id));
        if (!parsed.Ok() || !parsed.Value.is_object()) {
            engine::Log::Error(FormatComposite("检查关卡：{0}无法读取，{1}", file.filename().string(),
                                               parsed.Ok() ? std::string("not a level") : parsed.Error));
            continue;
        }
        LevelData level;
        engine::JsonRead(parsed.Value, level);
        for (const auto* list : {&level.Items, &level.Targets})
            for (const LevelEntityInfo& entry : *list)
                if (!entry.Name.empty() && !EntityCatalog::IsRandomEntityName(entry.Name) && seen.insert(entry.Name).second)
                    names.push_back(entry.Name);
    }
    return names;
}

engine::Coroutine LevelIconChecker::Run(fs::path levelFolder) {
    const int levelMax = LevelConfigMgr::GetLevelMax();
    // The largest int stands for a missing level_config; looping up to it would ask for about two
    // billion levels and then overflow i.
    if (levelMax == std::numeric_limits<int>::max()) {
        engine::Log::Error("检查关卡：没有level_config，不检查关卡编号");
    } else {
        for (int i = 1; i <= levelMax; ++i)
            if (!LevelConfigMgr::GetLevelData(i)) engine::Log::Error(FormatComposite("找不到关卡：{0}", i));
    }

    const std::vector<std::string> names = CollectNames(levelFolder);
    engine::Log::Info(std::to_string(names.size()));
    for (const std::string& name : names)
        if (ResRef::GetEntitySprite(name).empty()) engine::Log::Error(FormatComposite("缺少图标：{0}", name));
    engine::Log::Error(FormatComposite("检查图标完成：{0}", static_cast<int>(names.size())));

    // An item's model is built from its catalogue look, as level play builds it.
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (MatchEntity* model = MatchEntityFactory::Create(names[k], nullptr))
            engine::Object::Destroy(model->gameObject());
        else
            engine::Log::Error(FormatComposite("检查模型失败：{0}", names[k]));
        engine::Log::Info(std::to_string(k) + " " + names[k]);
        // The list of names lives in the coroutine's frame, so it stays valid across this
        // suspension.
        co_await engine::NextFrame();
    }
}

}  // namespace game
