// Every JSON reader of the game over the files that used to take it down: each keeps its defaults,
// says why in the log, and the process goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceSettings.h"
#include "engine/device/RemoteConfig.h"
#include "engine/json/JsonRecord.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/core/GameLog.h"
#include "game/core/Singleton.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/level/EntityCatalog.h"
#include "game/level/LevelConfigMgr.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace {

namespace fs = std::filesystem;

// Builds nesting of a chosen depth. The count must not be negative, since it is cast to an
// unsigned size for the reservation.
std::string Repeat(std::string_view part, int times) {
    std::string out;
    out.reserve(part.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) out += part;
    return out;
}

// One row of the reader table. The read function both triggers the reading and asserts the
// defaults, because each reader has its own way of showing them.
struct Reader {
    const char* name;
    const char* file;  // where the text goes: under the assets, or else under the data folder
    bool inAssets;
    const char* good;  // a file the reader accepts, cut in half for the truncated case
    std::function<void()> read;  // reads the file and expects the defaults
    const char* names;           // how the reader's log line names the file
    // Shipped content goes through the content cipher, whose plain-text fallback decodes bad
    // UTF-8 as U+FFFD: such a file reads, with those characters in it.
    bool replacesBadUtf8 = false;
    const char* hugeCause = nullptr;  // when the reader refuses a file this big before parsing it
};

// One way to spoil a file. The text is built from the reader's row, because two of the cases
// damage that reader's own good file while the deep ones ignore it. The two flags mark cases that
// some readers meet differently.
struct BadFile {
    const char* name;
    std::function<std::string(const Reader&)> text;
    const char* cause;
    bool huge = false;
    bool badUtf8 = false;
};

// The member order matters: the app is declared last and so is destroyed first, while the two
// temporary folders it may still refer to exist.
class ReaderFaults : public ::testing::Test {
protected:
    // Singletons and the level cache outlive a test, so they are emptied before the asset manager
    // is pointed at this test's own folder. The game's log is switched on because the test counts
    // log lines.
    ReaderFaults() {
        game::ResetSingletonsForTests();
        game::LevelConfigMgr::ClearCache();
        app_.App().AddSystem<engine::AssetManager>(app_.App().MainThread(), assets_.Path());
        game::GameLog::SetEnabled(true);
    }
    // This body runs before the members are destroyed, so the singletons are reset while the app
    // is still there.
    ~ReaderFaults() override {
        game::GameLog::SetEnabled(false);
        game::LevelConfigMgr::ClearCache();
        game::ResetSingletonsForTests();
    }

    testkit::TempDir data_;
    testkit::TempDir assets_;
    testkit::TestApp app_;
};

TEST_F(ReaderFaults, EveryReaderKeepsItsDefaultsAndSaysWhyOnce) {
    const engine::DataFolder folder(data_.Path());
    const Reader readers[] = {
        {"device settings", "device.json", false, R"({"Store":{"Outcome":"cancel"},"Ads":{"VideoReady":false}})",
         [&] {
             const engine::DeviceSettings read = engine::DeviceSettings::Load(folder);
             // Comparing the dumps covers every member the record writes, so a single value taken
             // from the bad file shows up.
             EXPECT_EQ(engine::JsonDump(engine::JsonWrite(read)), engine::JsonDump(engine::JsonWrite(engine::DeviceSettings{})));
         },
         "device.json"},
        {"the online configuration file", "remote_config.json", false, R"({"misc_config":{"victory_quit_lv":5}})",
         [&] { EXPECT_EQ(engine::RemoteConfig(folder).Section("misc_config"), ""); }, "remote_config.json"},
        {"an online-configuration default", "OnlineParam/misc_config.json", true, R"({"victory_quit_lv":5,"team_open_lv":20})",
         [] {
             game::RemoteConfigMgr& config = game::RemoteConfigMgr::GetInstance();
             config.LoadDefault(game::RemoteConfigKey::misc_config);
             // The good file holds 5 here, so 0 shows that nothing of a damaged file got through.
             EXPECT_EQ(config.GetValue(game::RemoteConfigKey::misc_config, {"victory_quit_lv"}).GetInt(), 0);
         },
         "Json 解析失败", true},
        {"a table", "Configs/Entity.json", true, R"({"List":[{"id":"family_cup_blue","Type":1,"Tags":["blue"]}],"Tags":["blue"]})",
         [] {
             EXPECT_FALSE(game::EntityCatalog::GetEntityList());
             // Three lookups run against the same bad file, yet the loop below expects its cause
             // in the log just once: a repeated failure must not log it again.
             EXPECT_FALSE(game::EntityCatalog::GetEntityList()) << "tried again";
             EXPECT_FALSE(game::EntityCatalog::FindEntity("family_cup_blue"));
         },
         "the table Entity", true},
        {"a level", "Levels/7.json", true,
         R"({"Id":7,"Duration":60,"Targets":[{"Name":"family_cup_blue","Num":3}],"Items":[]})",
         [] { EXPECT_FALSE(game::LevelConfigMgr::LoadLevel(7, 0)); }, "读取关卡7失败", true, "bytes (the limit is 65536)"},
        {"a window template", "ui/UI_BROKEN.json", true, R"({"name":"ui_broken","children":[{"name":"main_rect"}]})",
         [&] {
             engine::TemplateLibrary templates;
             templates.SetFolder(assets_ / "ui");
             EXPECT_FALSE(templates.Load("UI_BROKEN"));
         },
         "UI template 'UI_BROKEN'"},
    };
    // The 10k-deep array is 20,000 bytes, under the level reader's limit of 65,536, so there the
    // depth check refuses it. The 1M-deep object is 15 + 5,000,000 + 1 + 1,000,000 + 7 = 6,000,023
    // bytes, which the level reader turns away by size.
    const BadFile files[] = {
        {"10k-deep array", [](const Reader&) { return Repeat("[", 10000) + Repeat("]", 10000); },
         "nested deeper than 256 levels"},
        {"1M-deep object, then a key",
         [](const Reader&) { return "{\"misc_config\":" + Repeat("{\"a\":", 1000000) + "1" + Repeat("}", 1000000) + ",\"b\":1}"; },
         "nested deeper than 256 levels", true},
        {"truncated", [](const Reader& r) { return std::string(r.good).substr(0, std::string_view(r.good).size() / 2); },
         "parse error"},
        {"invalid UTF-8",
         [](const Reader& r) {
             std::string text = r.good;
             // The two bytes go just inside the first key. Neither can occur in UTF-8, and the
             // JSON around them stays intact, so the encoding is the only fault.
             return text.insert(text.find('"') + 1, "\xff\xfe");
         },
         "ill-formed UTF-8", false, true},
    };
    for (const Reader& reader : readers) {
        const fs::path path = (reader.inAssets ? assets_.Path() : data_.Path()) / reader.file;
        fs::create_directories(path.parent_path());
        for (const BadFile& bad : files) {
            if (bad.badUtf8 && reader.replacesBadUtf8) continue;
            SCOPED_TRACE(std::string(reader.name) + ", " + bad.name);
            const char* cause = bad.huge && reader.hugeCause ? reader.hugeCause : bad.cause;
            // Reset for each file, since a result kept from the round before could answer without
            // opening the new file.
            game::ResetSingletonsForTests();
            game::LevelConfigMgr::ClearCache();
            // The stream is a temporary, closed at the end of this statement, so the text is on
            // disk before the reader opens it.
            std::ofstream(path, std::ios::binary | std::ios::trunc) << bad.text(reader);
            // Starts after the reset and the write, so just the lines of this one reading are
            // counted.
            engine::LogCapture log;
            reader.read();
            // Readers differ in whether they log an error or a warning, so both levels are added
            // up. The cause must come exactly once; the file's name may appear in further lines.
            EXPECT_EQ(log.Count(engine::LogLevel::Error, cause) + log.Count(engine::LogLevel::Warning, cause), 1);
            EXPECT_GE(log.Count(engine::LogLevel::Error, reader.names) + log.Count(engine::LogLevel::Warning, reader.names), 1);
        }
    }
}

}  // namespace
