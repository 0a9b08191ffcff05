// The change-name window as a player uses it: taps on the field, the confirm and close buttons,
// typed text, and what the window shows and stores; an accepted name reaches the local backend.
#include <chrono>
#include <thread>

#include "engine/json/Json.h"
#include "game/backend/adapter/BackendViews.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/HttpTools.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/AccountResponses.h"
#include "game/ui/PopParam.h"
#include "game/ui/WindowArgs.h"
#include "server/LocalServer.h"
#include "tests/game/homeviews/HomePopupsFixture.h"
#include "tests/testkit/StepUntil.h"

namespace homeviews {
namespace {

using game::LocalStore;
using game::PrefKey;
using game::UIId;

// The analytics properties the window sets.
class PropertyPlatform : public RecordingPlatform {
public:
    PropertyPlatform(PlatformCalls* calls, std::vector<game::TaProperties>* set) : RecordingPlatform(calls), set_(set) {}
    void SetTa(const game::TaFiller& fill) override {
        // The filler runs at once on a fresh list, so each SetTa call adds one entry, an empty one
        // when the filler is null. The size of the outer list is therefore the number of calls.
        game::TaProperties p;
        if (fill) fill(p);
        set_->push_back(std::move(p));
    }

private:
    std::vector<game::TaProperties>* set_;
};

struct Notice {
    std::string Key;
    engine::Transform* At = nullptr;
};

class ChangeNameWindowTest : public HomePopupsTest {
protected:
    static constexpr const char* Field = "main_rect/name_tinput";
    static constexpr const char* Shown = "main_rect/name_tinput/name_text";

    ChangeNameWindowTest() {
        game::RegisterBackendViews();
        game::SDKInterface::Install(std::make_unique<PropertyPlatform>(&platform, &properties));
        UseTexts({{"InputNameTittle", "Your name"}, {"ChangeNameTittle", "New name"}, {"InputNameDesc", "first"},
                  {"ChangeNameDesc", "again"}, {"ChangeNameHint", "hint"}, {"ChangeNameConfirm", "OK"}});
        // The list mixes line endings and ends a line with a comma. "xbadx" can be refused only if
        // the "\r" is cut from the first word, and "ab" escapes the bad-word notice only if the
        // empty piece after the comma is not taken as a word, since an empty word is found in any
        // name.
        assets->RegisterBytes("BlackListSym", "bad\r\nzz,\n");
        local = std::make_unique<server::LocalServer>(server::LocalServer::Options{app.DataDir() / "backend.db"});
        game::QuillmarkBase::SetBackendUrl("http://127.0.0.1:" + std::to_string(local->Start()));
        LocalStore::SetString(PrefKey::Name, "Player_ab12");
        // A player the backend knows (this machine has no device id to log in with).
        game::QuillmarkHelper::GetInstance().SetUserId(local->Backend().AddUser({.Uid = "", .Country = "DE"}));
        // These expectations run for every notice in every test of the fixture: each must be a
        // text key to translate, placed by a transform and not by a world position.
        game::ZEventSystem::Regist(game::ZEventType::OnMainPop, this, game::ZeventHandler(this, [this](const engine::Args& a) {
            const game::PopParam pop = game::ReadRecord<game::PopParam>(a, 0);
            EXPECT_TRUE(pop.Translate);
            EXPECT_FALSE(pop.UseWorldPos);
            notices.push_back({pop.Content, pop.PosTrans.Get()});
        }));
        renamed = CountEvents(game::ZEventType::OnNameChange);
    }
    ~ChangeNameWindowTest() override {
        // The handler captures this, so it is taken out before the members go. The helper is
        // destroyed and the connections are closed while the server still runs.
        game::ZEventSystem::UnRegist(game::ZEventType::OnMainPop, this);
        game::QuillmarkHelper::DestroyInstance();
        Quillmark::HttpTools::CloseConnections();
        local->Stop();
        game::QuillmarkBase::SetBackendUrl({});
    }

    bool OpenWith(engine::Args args) {
        if (!Windows().Open(UIId::ChangeName, std::move(args))) return false;
        return StepWhile([&] { return Windows().GetCtrl(UIId::ChangeName)->IsBusy; }, 3);
    }
    // A tap on the field, the text typed, a tap on the confirm button.
    void Enter(const std::string& typed) {
        // Leaves the text in the field unconfirmed, so a test can read the label before it calls
        // Confirm. The two frames let the typed text reach the label.
        Tap(UIId::ChangeName, Field);
        Input().TypeText(typed);
        app.Step(2);
    }
    void Confirm() { Tap(UIId::ChangeName, "main_rect/confirm_btn"); }
    std::vector<std::string> NoticeKeys() {
        std::vector<std::string> keys;
        for (const Notice& n : notices) keys.push_back(n.Key);
        return keys;
    }
    engine::Transform* NoticeRect() { return Node(UIId::ChangeName, "main_rect/show_notice_rect")->transform(); }
    // Steps until the adapter's work has ended (the backend answers on its own thread).
    bool SettleBackend() {
        // ExistingInstance is used so that asking does not create the helper; with no helper there
        // is no work to wait for, which counts as settled.
        return testkit::StepUntil(app, [] {
            auto* helper = game::QuillmarkHelper::ExistingInstance();
            return helper == nullptr || helper->RunningTaskCount() == 0;
        });
    }
    // The record the backend holds for the adapter's user.
    engine::Json Published() {
        // Logs the same user in through the client, past the adapter. That is itself a request to
        // the backend, so a test that checks RequestCount must do so before it calls this.
        auto login = Quillmark::QuillmarkSdk::UserLogin(game::QuillmarkHelper::GetInstance().UserId());
        StepWhile([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return !login->IsDone();
        }, 10);
        // The stored data is a JSON text with the record under "userData":
        // {"userData":{"Name":"Ann Lee"}} gives {"Name":"Ann Lee"}. No reply, no user info or an
        // unreadable text gives an empty Json.
        if (!login->Record() || !login->Record()->serverUserInfo) return {};
        engine::JsonParseResult parsed = engine::JsonParse(login->Record()->serverUserInfo->data.value_or(""));
        return parsed.Ok() ? parsed.Value.value("userData", engine::Json()) : engine::Json();
    }

    std::unique_ptr<server::LocalServer> local;
    std::vector<game::TaProperties> properties;
    std::vector<Notice> notices;
    int* renamed = nullptr;
};

TEST_F(ChangeNameWindowTest, RefusedNamesEmptyTheFieldShowTheirNoticeAndKeepTheWindowOpen) {
    struct Case {
        const char* typed;
        std::vector<std::string> notices;
    };
    // Two letters are too short and three are enough. "zz" gets both notices, so the length check
    // does not stop the word check. In "B-A-D guy" the two dashes go with one notice between them,
    // and the remaining "BAD guy" is matched whatever its case.
    const std::vector<Case> cases = {
        {"ab", {"NameTooShort"}},
        {"xbadx", {"NameHasBadWord"}},
        {"B-A-D guy", {"NameCharacterNotSupport", "NameHasBadWord"}},  // "-" is taken out as it is typed
        {"zzz", {"NameHasBadWord"}},
        {"zz", {"NameTooShort", "NameHasBadWord"}},
    };
    ASSERT_TRUE(OpenWith({}));
    for (const Case& c : cases) {
        // The window stays open over the loop, so each case relies on the refusal before it having
        // emptied the field; letters left over would join the next name.
        notices.clear();
        Enter(c.typed);
        Confirm();
        EXPECT_EQ(NoticeKeys(), c.notices) << c.typed;
        EXPECT_EQ(Label(UIId::ChangeName, Shown), "") << c.typed;
        EXPECT_TRUE(IsOpen(UIId::ChangeName)) << c.typed;
        for (const Notice& n : notices) EXPECT_EQ(n.At, NoticeRect()) << "notices show at their rect";
    }
    EXPECT_EQ(LocalStore::GetString(PrefKey::Name), "Player_ab12");
    EXPECT_EQ(*renamed, 0);
    EXPECT_TRUE(properties.empty());

    // The current name again: nothing happens, no notice.
    notices.clear();
    LocalStore::SetString(PrefKey::Name, "Old Name");
    Enter("Old Name");
    Confirm();
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(IsOpen(UIId::ChangeName));
    EXPECT_EQ(*renamed, 0);
    // Waiting first gives a request still on its way the time to be counted.
    ASSERT_TRUE(SettleBackend());
    EXPECT_EQ(local->RequestCount(), 0) << "nothing reached the backend";

    // Only spaces: the window closes, nothing is stored.
    Tap(UIId::ChangeName, Field);
    // The unchanged name was not cleared from the field, so its eight characters are deleted one
    // by one before the spaces are typed.
    for (int i = 0; i < 8; ++i) Input().TapKey(engine::Key::Backspace);
    Enter("    ");
    Confirm();
    EXPECT_TRUE(StepUntilClosed(UIId::ChangeName));
    EXPECT_EQ(LocalStore::GetString(PrefKey::Name), "Old Name");
    EXPECT_EQ(*renamed, 0);
}

TEST_F(ChangeNameWindowTest, TypedCharactersOutsideTheNameAlphabetAreTakenOutAndTheFieldHoldsEleven) {
    ASSERT_TRUE(OpenWith({}));
    // An emoji, a right-to-left mark and a tab among the letters go; the accented letter stays.
    Enter("Jo_\xF0\x9F\x98\x80" "e\xE2\x80\x8F\t\xC3\xA9");
    // The underscore goes too: of the eight characters typed, four stay.
    EXPECT_EQ(Label(UIId::ChangeName, Shown), "Joe\xC3\xA9");
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back().Key, "NameCharacterNotSupport");
    EXPECT_EQ(notices.back().At, NoticeRect());

    Input().TypeText("abcdefghijklmnop");
    app.Step(2);
    // Four characters are there already, so seven of the sixteen letters still fit, which makes
    // eleven. The limit counts characters, not bytes: the accented letter takes two. The literal
    // is split because the "a" after \xA9 would be read as one more hex digit.
    EXPECT_EQ(Label(UIId::ChangeName, Shown), "Joe\xC3\xA9" "abcdefg");

    // Reopening empties the field.
    Tap(UIId::ChangeName, "main_rect/close_btn");
    ASSERT_TRUE(StepUntilClosed(UIId::ChangeName));
    ASSERT_TRUE(OpenWith({}));
    EXPECT_EQ(Label(UIId::ChangeName, Shown), "");
}

TEST_F(ChangeNameWindowTest, AGoodNameIsStoredPublishedAndAnnouncedAndOnlyARenameIsCounted) {
    // The argument true opens the window for a first name: it picks the "InputName" texts and
    // keeps ChangeNameCount at 0.
    ASSERT_TRUE(OpenWith({engine::Value(true)}));
    EXPECT_EQ(Label(UIId::ChangeName, "main_rect/tittle/tittle_tmpu"), "Your name");
    EXPECT_EQ(Label(UIId::ChangeName, "main_rect/desc_tmpu"), "first");
    EXPECT_EQ(Label(UIId::ChangeName, "main_rect/confirm_btn/confirm_tmpu"), "OK");
    Enter("  Ann Lee ");
    Confirm();
    EXPECT_TRUE(StepUntilClosed(UIId::ChangeName));
    EXPECT_TRUE(notices.empty());
    // The outer spaces are cut and the inner one stays. The ten characters typed are within the
    // field's limit of eleven.
    EXPECT_EQ(LocalStore::GetString(PrefKey::Name), "Ann Lee");
    EXPECT_EQ(LocalStore::GetInt(PrefKey::ChangeNameCount), 0) << "a first input is no rename";
    EXPECT_EQ(*renamed, 1);
    ASSERT_EQ(properties.size(), 1u);
    ASSERT_EQ(properties[0].size(), 1u);
    EXPECT_EQ(properties[0][0].first, "user_name");
    EXPECT_EQ(engine::Args({properties[0][0].second}).GetString(0), "Ann Lee");
    ASSERT_TRUE(SettleBackend());
    EXPECT_EQ(local->RequestCount(), 1) << "one save";
    const auto body = local->LastBody("v2/userSaveData");
    ASSERT_TRUE(body.has_value());
    // Searching the raw body for the closed object shows that the saved record holds the name and
    // no other field.
    EXPECT_NE(std::string(body->begin(), body->end()).find(R"({"userData":{"Name":"Ann Lee"}})"), std::string::npos);
    EXPECT_EQ(Published()["Name"], "Ann Lee");

    // A rename: the other texts, and the count goes up.
    ASSERT_TRUE(OpenWith({}));
    EXPECT_EQ(Label(UIId::ChangeName, "main_rect/tittle/tittle_tmpu"), "New name");
    EXPECT_EQ(Label(UIId::ChangeName, "main_rect/desc_tmpu"), "again");
    Enter("Ann 2");
    Confirm();
    EXPECT_TRUE(StepUntilClosed(UIId::ChangeName));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::ChangeNameCount), 1);
    // The event fires for both accepted names, the first input as well as the rename, while the
    // count above went up for the rename alone.
    EXPECT_EQ(*renamed, 2);
    ASSERT_TRUE(SettleBackend());
    EXPECT_EQ(Published()["Name"], "Ann 2");
}

TEST_F(ChangeNameWindowTest, TheBackgroundAndTheBackKeyCloseTheWindowWithoutStoring) {
    ASSERT_TRUE(OpenWith({}));
    Enter("Someone");
    // "Someone" is a name the window could accept, so the checks at the end would notice if
    // closing by the background stored it.
    TapAt({5, 5});
    EXPECT_TRUE(StepUntilClosed(UIId::ChangeName));
    ASSERT_TRUE(OpenWith({}));
    PressBack();
    EXPECT_TRUE(StepUntilClosed(UIId::ChangeName));
    EXPECT_EQ(LocalStore::GetString(PrefKey::Name), "Player_ab12");
    EXPECT_EQ(*renamed, 0);
}

}  // namespace
}  // namespace homeviews
