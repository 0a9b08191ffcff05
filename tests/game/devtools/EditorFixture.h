// The level editor in a whole developer game, headless: a player past level 1 boots home, taps the
// home tab's editor button and works the editor by taps and typing. The working folder is a fresh
// folder, so the editor's level files land in its "Levels".
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/data/LocalStore.h"
#include "game/devtools/EditorPickerViews.h"
#include "game/devtools/EditorView.h"
#include "game/level/ConfigCipher.h"
#include "game/level/LevelConfigMgr.h"
#include "game/ui/UICtrlBase.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/game/devtools/DevNotices.h"
#include "tests/testkit/Files.h"
#include "tests/testkit/TempDir.h"

namespace devtools {

class EditorTest : public ::testing::Test {
protected:
    static constexpr const char* HomeEditorButton =
        "main_rect/middle_rect/ui_main_home_rect/home_main_rect/home_play_rect/editor_btn";
    static constexpr const char* Info = "bottom_rect/bottom_info_rect/";

    EditorTest() {
        previousDir_ = std::filesystem::current_path();
        std::filesystem::current_path(work.Path());
        e2e::HeadlessGame::StoreLevel(data.Path(), 5);
    }
    ~EditorTest() override {
        game_.reset();
        std::filesystem::current_path(previousDir_);
    }

    // Writes a level file of the working folder as the editor would.
    static void WriteLevel(int id, int variant, const std::string& json) {
        const engine::CryptoResult bytes = game::ConfigCipher::EncryptText(json, std::to_string(id));
        testkit::WriteFile(std::filesystem::current_path() / "Levels" / game::LevelConfigMgr::GetLevelFileName(id, variant, true), bytes.Bytes);
    }
    static std::string Level(int id, const std::string& targets = "[]", const std::string& items = "[]", int hard = 0,
                             int duration = 100) {
        return "{\"Id\":" + std::to_string(id) + ",\"Duration\":" + std::to_string(duration) + ",\"Hard\":" + std::to_string(hard) +
               ",\"Targets\":" + targets + ",\"Items\":" + items + "}";
    }
    // The level catalogue of the working folder: numbers up to `max`, none repeated.
    static void UseLevelRange(int max) {
        testkit::WriteFile(std::filesystem::current_path() / "level_config.json", "{\"level_repeat\":" + std::to_string(max) + ",\"level_max\":" + std::to_string(max) + "}");
    }

    // Boots home and taps the editor button; true once the editor shows a level.
    bool OpenEditor() {
        game_.reset();
        game_ = std::make_unique<e2e::HeadlessGame>(data.Path());
        if (!game_->Boot() || !game_->StepUntil([&] { return game_->HomeReady(); }, 30)) return false;
        if (!game_->TapWindowNode(game::UIId::Main, HomeEditorButton)) return false;
        return WaitForLevel();
    }
    bool WaitForLevel() {
        return game_->StepUntil(
            [&] {
                return Open(game::UIId::Editor) && Editor()->GetCurrentLevel() && !Editor()->IsLoading() &&
                       game::UIRoot::GetInstance()->GetBlockCount() == 0;
            },
            20);
    }
    // No window busy opening or closing and no input block: a tap now reaches its button.
    bool WaitForInput() {
        return game_->StepUntil(
            [] {
                for (game::UIId id : {game::UIId::Editor, game::UIId::EditorNotice, game::UIId::EditorEntitySelect, game::UIId::EditorAllEntitySprite})
                    if (const game::UICtrlBase* ctrl = game::UIMgr::GetInstance().GetCtrl(id); ctrl && ctrl->IsBusy) return false;
                return game::UIRoot::GetInstance()->GetBlockCount() == 0;
            },
            10);
    }
    e2e::HeadlessGame& Game() { return *game_; }
    game::EditorView* Editor() { return game::UIMgr::GetInstance().GetView<game::EditorView>(game::UIId::Editor); }
    game::EditorEntitySelectView* Picker() {
        return game::UIMgr::GetInstance().GetView<game::EditorEntitySelectView>(game::UIId::EditorEntitySelect);
    }
    static bool Open(game::UIId id) { return game::UIMgr::GetInstance().IsUIOpen(id); }

    void Tap(const std::string& path) { Tap(game::UIId::Editor, path); }
    void Tap(game::UIId id, const std::string& path) {
        ASSERT_TRUE(WaitForInput());
        ASSERT_TRUE(game_->TapWindowNode(id, path)) << path;
        Settle();
    }
    void Tap(engine::GameObject* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->ActiveInHierarchy());
        ASSERT_TRUE(WaitForInput());
        game_->ClickAt(engine::RectTransform::Of(node->transform())->ScreenCenter());
        Settle();
    }
    // A few frames for the loads and drops a tap starts.
    void Settle() { game_->StepUntil([] { return false; }, 0.3, 0); }

    // A tap on the field, its text taken out, the text typed, the return key: the end of the edit.
    void Type(engine::GameObject* field, const std::string& text) {
        ASSERT_NO_FATAL_FAILURE(Tap(field));
        auto* input = field->GetComponent<engine::InputField>();
        for (int i = 0; input && !input->GetText().empty() && i < 100; ++i) game_->PressKey(engine::Key::Backspace);
        game_->TypeText(text);
        game_->PressKey(engine::Key::Return);
        Settle();
    }
    void Type(const std::string& path, const std::string& text) { Type(Node(path), text); }

    static engine::GameObject* Node(game::UIId id, const std::string& path) { return e2e::HeadlessGame::WindowNode(id, path); }
    static engine::GameObject* Node(const std::string& path) { return Node(game::UIId::Editor, path); }
    static std::string TextOf(engine::GameObject* node) {
        if (!node) return "<missing>";
        if (auto* input = node->GetComponent<engine::InputField>()) return input->GetText();
        auto* text = node->GetComponent<engine::Text>();
        return text ? text->GetText() : "<no text>";
    }
    static std::string TextOf(game::UIId id, const std::string& path) { return TextOf(Node(id, path)); }
    static std::string TextOf(const std::string& path) { return TextOf(Node(path)); }
    static std::string InfoPath(const std::string& name) { return std::string(Info) + name; }

    // The level file of the working folder as the catalogue reads it back.
    static std::shared_ptr<const game::LevelData> Saved(int id, int variant) { return game::LevelConfigMgr::LoadLevel(id, variant); }

    testkit::TempDir data;
    testkit::TempDir work;

private:
    std::filesystem::path previousDir_;
    std::unique_ptr<e2e::HeadlessGame> game_;
};

}  // namespace devtools
