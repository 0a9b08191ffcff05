// The item-placement rig and its window: loads one after the other, the poses it applies and
// saves, the light it gives back, the bounds box, snapshots; and the window driven by taps, typing
// and keys as a developer works it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameLog.h"
#include "game/core/TypeObjectPool.h"
#include "game/devtools/AdjustEntityMgr.h"
#include "game/devtools/AdjustEntityView.h"
#include "game/devtools/DevWindows.h"
#include "game/level/ConfigCipher.h"
#include "game/level/EntityCatalog.h"
#include "game/match/MatchBoard.h"
#include "game/match/MatchEntity.h"
#include "game/ui/UIRoot.h"
#include "tests/game/devtools/DevNotices.h"
#include "tests/game/devtools/PhonePlatform.h"
#include "tests/game/homeviews/HomePopupsFixture.h"
#include "tests/testkit/Files.h"
#include "tests/testkit/StepUntil.h"
#include "tests/testkit/TempDir.h"

namespace devtools {
namespace {

namespace fs = std::filesystem;
using game::AdjustEntityMgr;
using game::AdjustEntityView;
using game::EntityCatalog;
using game::UIId;

// Tests the static AdjustEntityMgr rig directly through AdjustEntityTest and by way of its window
// through AdjustWindowTest. Config tables are registered first, then the rig is set up, an entity
// is loaded by a coroutine over several frames, and only then are poses, slots and snapshots
// checked. The window tests skip the rig set-up, because opening the window does it. The rig's
// state is static and its files go to relative paths, so the fixture works in a temporary folder
// and takes the rig down after each test.
constexpr const char* kEntities = R"({"List":[
  {"id":"cupcake","Type":1,"Tags":["sweet"],"Shape":"cylinder","Color":"#E08080","Size":[0.6]},
  {"id":"cup","Type":1,"Tags":["kitchen"],"Shape":"cylinder","Color":"#8080E0","Size":[0.5,0.7,0.5]},
  {"id":"Bowl","Type":1,"Tags":["kitchen"],"Shape":"sphere","Color":"#80E080","Size":[0.8]}],
  "Tags":["sweet","kitchen"]})";

// Holds what a rig test needs: a working folder, the Light object and the capture texture. Tests
// in this class call SetupRig themselves, because some of them check what happens before or
// without it.
class AdjustEntityTest : public homeviews::HomePopupsTest {
protected:
    AdjustEntityTest() {
        game::RegisterDevWindows();
        UseDeveloperTemplates();
        UseTexts({});
        // Saves and snapshots use relative paths such as Configs/AdjustEntity.bytes and
        // ScreenShot/cup.png. Without this change of folder they would land wherever the test was
        // started and be seen by the next test.
        fs::current_path(work.Path());
        game::GameLog::SetEnabled(true);
        // The ids are picked to collide: "cup" is contained in "cupcake", which the search test
        // needs. Only cup gives three sizes, and its middle one, 0.7, is the height that the
        // bounds test expects.
        Table("Entity", kEntities);
        light = engine::GameObject::Create("Light");
        // A known pose that differs from zero on two axes, so that the test of the light can tell
        // whether it was put back.
        light->transform()->SetLocalEulerAngles({50, -30, 0});
    }
    // Takes the rig down while the base fixture's app is still alive, then leaves the temporary
    // folder. Members are destroyed after this body, so the folder is no longer the current one
    // when its TempDir goes.
    ~AdjustEntityTest() override {
        AdjustEntityMgr::DestroyCaptureRig();
        fs::current_path(previousDir);
    }
    void TearDown() override {}  // a model that does not load is logged on purpose

    // Registers an encrypted table as the game would load it. The same name goes into the path and
    // into the encryption, so "Entity" ends up under Configs/Entity. Call it before the rig or
    // window that reads the table.
    void Table(const std::string& name, const std::string& text) {
        assets->RegisterBytes("Configs/" + name, game::ConfigCipher::EncryptText(text, name).Bytes);
    }
    void SetupRig() {
        // A snapshot has the size of this texture, so the 512 by 512 expected of the PNG changes
        // with it.
        texture = std::make_shared<engine::RenderTexture>(512, 512, 24);
        AdjustEntityMgr::SetupCaptureRig(0.8f, texture);
    }
    // Loads on a pooled runner, as the window does, and steps until the load has ended.
    void Load(const std::string& name, bool useDefault = false) {
        // The flag is set by the load's own callback, so waiting on it also proves that the
        // callback came, even for a load that fails. A failed assertion here leaves only Load; the
        // calling test goes on.
        bool done = false;
        game::Pool<game::CoroutineRunner>::Get()->Run(AdjustEntityMgr::LoadEntity(name, useDefault, [&] { done = true; }), false);
        ASSERT_TRUE(testkit::StepUntil(app, [&] { return done; })) << name;
    }
    // Blocks are counted, so this turns false only when every block taken has been given back.
    bool InputBlocked() { return game::UIRoot::GetInstance()->GetBlockCount() > 0; }
    engine::Vector3 TrayPosition() { return AdjustEntityMgr::Tray()->LocalPosition(); }
    // Slots count from 1 and the layouts from 0. The tray moves the opposite way to bring a slot
    // to the centre, hence the signs: slot 4 reads layout 3, whose y of -0.21 becomes a tray y of
    // 0.21.
    static engine::Vector3 SlotPosition(int slot) {
        const engine::Vector2 at = game::MatchBoard::SlotLayouts()[static_cast<std::size_t>(slot - 1)].EntityPos;
        return {-at.x, -at.y, 0};
    }
    // The PNG's width and height from its header.
    static std::pair<int, int> PngSize(const std::string& bytes) {
        // A PNG begins with an 8-byte signature holding "PNG" at bytes 1 to 3, then the header
        // chunk's length and type, then width and height of 4 bytes each: 24 bytes in all.
        // Anything shorter or different gives 0 by 0.
        if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
        // Reads 4 bytes with the highest first. The casts keep a byte above 127 from turning
        // negative: 00 00 02 00 gives 2 << 8 = 512.
        auto word = [&](std::size_t at) {
            return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
                   (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
        };
        return {word(16), word(20)};
    }

    testkit::TempDir work;
    // Initialised before the constructor's body runs, so it holds the folder from before the
    // change.
    fs::path previousDir = fs::current_path();
    engine::GameObject* light = nullptr;
    std::shared_ptr<engine::RenderTexture> texture;
};

TEST_F(AdjustEntityTest, ASecondLoadWaitsForTheFirstAndBothCallBack) {
    SetupRig();
    std::vector<std::string> order;
    // Both loads start with no frame between them, so the second really meets a running first. The
    // name is captured by value because the loop variable is gone when the callback runs.
    for (const char* name : {"cup", "Bowl"})
        game::Pool<game::CoroutineRunner>::Get()->Run(AdjustEntityMgr::LoadEntity(name, false, [&order, name] { order.push_back(name); }),
                                                      false);
    EXPECT_TRUE(InputBlocked()) << "a load blocks the input";
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"cup", "Bowl"}));
    ASSERT_NE(AdjustEntityMgr::Entity(), nullptr);
    // The later load replaced the earlier one, so the rig holds a single entity.
    EXPECT_EQ(AdjustEntityMgr::Entity()->EntityName, "Bowl");
    EXPECT_EQ(AdjustEntityMgr::Entity()->transform()->Parent()->gameObject()->Name(), "Root");
    EXPECT_FLOAT_EQ(AdjustEntityMgr::GetScale(), 1) << "no record at all: the fresh default";
    EXPECT_FLOAT_EQ(AdjustEntityMgr::GetPositionX(), 0);
    EXPECT_FALSE(InputBlocked());

    // A model that does not load: logged, no entity, input free, called back.
    logs.Clear();
    // No entity has this id. The log was cleared just before, so the name found in it below comes
    // from this load.
    Load("ghost");
    EXPECT_EQ(AdjustEntityMgr::Entity(), nullptr);
    EXPECT_FALSE(InputBlocked());
    EXPECT_TRUE(logs.Contains("ghost"));
    // A load without a rig ends at once.
    AdjustEntityMgr::DestroyCaptureRig();
    // The callback must come even without a rig, since Load waits for it; a caller that chains
    // work on it is not left hanging.
    Load("cup");
    EXPECT_EQ(AdjustEntityMgr::Entity(), nullptr);
}

TEST_F(AdjustEntityTest, LoadsApplyTheOwnOrTheDefaultPoseAndSavesMakeTheRecord) {
    // Members left out of a record read as 0: cup has no RotY here and must show 0, not the 30 of
    // the default record. A record of its own is therefore used whole and not filled up from the
    // default.
    Table("AdjustEntity", R"({"Default":{"Name":"","PosX":0.2,"RotY":30,"Scale":0.8},"List":[{"Name":"cup","PosX":0.5,"RotX":45,"Scale":0.6}]})");
    SetupRig();
    struct Case {
        const char* name;
        bool useDefault;
        float posX, rotX, rotY, scale;
    };
    // Three ways to a pose: cup with its own record, cup with the default forced, and Bowl, which
    // has no record and falls back to the default without being asked. Bowl comes last on purpose
    // of the steps below, which change and save the entity that is loaded.
    for (const Case& c : {Case{"cup", false, 0.5f, 45, 0, 0.6f}, Case{"cup", true, 0.2f, 0, 30, 0.8f}, Case{"Bowl", false, 0.2f, 0, 30, 0.8f}}) {
        Load(c.name, c.useDefault);
        EXPECT_NEAR(AdjustEntityMgr::GetPositionX(), c.posX, 1e-5) << c.name << c.useDefault;
        EXPECT_FLOAT_EQ(AdjustEntityMgr::GetRotationX(), c.rotX) << c.name << c.useDefault;
        EXPECT_FLOAT_EQ(AdjustEntityMgr::GetRotationY(), c.rotY) << c.name << c.useDefault;
        EXPECT_FLOAT_EQ(AdjustEntityMgr::GetScale(), c.scale) << c.name << c.useDefault;
    }

    // Bowl has no record of its own: saving makes one with what the rig shows.
    ASSERT_EQ(EntityCatalog::GetAdjustData("Bowl", false), nullptr);
    AdjustEntityMgr::SetPositionY(-0.25f);
    AdjustEntityMgr::SetRotationZ(10);
    // A turn leaves the stored angles alone until they are fed back: the save keeps the old ones.
    const engine::Vector3 turned = AdjustEntityMgr::RotateEntity({0, 90, 0});
    EXPECT_NE(turned.y, AdjustEntityMgr::GetRotationY());
    AdjustEntityMgr::SaveEntityPose();
    // With false, a name without a record gives null instead of the default, so a result here can
    // only be the record just saved. It mixes the two values set above with the default's RotY of
    // 30 and Scale of 0.8.
    auto record = EntityCatalog::GetAdjustData("Bowl", false);
    ASSERT_NE(record, nullptr);
    EXPECT_NEAR(record->PosY, -0.25f, 1e-5);
    EXPECT_FLOAT_EQ(record->RotY, 30);
    EXPECT_FLOAT_EQ(record->RotZ, 10);
    EXPECT_FLOAT_EQ(record->Scale, 0.8f);
    EXPECT_TRUE(fs::is_regular_file("Configs/AdjustEntity.bytes"));
    // The notice needs a couple of frames before it can be found.
    app.Step(2);
    EXPECT_TRUE(NoticeShown("保存完成"));
}

TEST_F(AdjustEntityTest, TheLightComesBackTheBoundsFlagHoldsAndSlotsMoveTheTray) {
    // The flag is kept apart from the rig and the box, so it may be set while neither exists.
    AdjustEntityMgr::SetBoundsVisible(true);  // before any rig or load
    SetupRig();
    EXPECT_FLOAT_EQ(AdjustEntityMgr::GetLightAngleX(), 140);
    // Moves the light several times on two axes. What comes back must be the pose from before the
    // rig, not the one before the last change.
    for (float angle : {10.0f, 200.0f, 359.0f}) {
        AdjustEntityMgr::SetLightAngleX(angle);
        AdjustEntityMgr::SetLightAngleZ(angle / 2);
    }
    Load("cup");
    ASSERT_NE(AdjustEntityMgr::BoundsBox(), nullptr);
    EXPECT_TRUE(AdjustEntityMgr::BoundsBox()->gameObject()->ActiveSelf()) << "the flag set before shows the next box";
    // The box is 5 percent larger than the item: cup's height of 0.7 gives 0.7 * 1.05 = 0.735.
    EXPECT_NEAR(AdjustEntityMgr::BoundsBox()->LocalScale().y, 0.7f * 1.05f, 1e-3);
    AdjustEntityMgr::SetBoundsVisible(false);
    EXPECT_FALSE(AdjustEntityMgr::BoundsBox()->gameObject()->ActiveSelf());

    // Slot 4 is where the tray stands before any call to ShowSlot.
    EXPECT_EQ(TrayPosition(), SlotPosition(4));
    EXPECT_NEAR(TrayPosition().y, 0.21f, 1e-4);
    AdjustEntityMgr::ShowSlot(9);
    EXPECT_EQ(TrayPosition(), SlotPosition(4)) << "outside 1..7 nothing moves";

    AdjustEntityMgr::DestroyCaptureRig();
    const engine::Vector3 back = light->transform()->LocalEulerAngles();
    // The expected angles take the same way through a quaternion, because -30 and 330 are the same
    // turn and the two forms would not compare equal.
    const engine::Vector3 before = engine::Quaternion::Euler({50, -30, 0}).EulerAngles();
    EXPECT_NEAR(back.x, before.x, 1e-3);
    EXPECT_NEAR(back.y, before.y, 1e-3);
    EXPECT_NEAR(back.z, before.z, 1e-3);
    app.Step();  // objects go at the end of the frame
    EXPECT_EQ(engine::GameObject::Find("AdjustEntityGo"), nullptr);
}

TEST_F(AdjustEntityTest, ASnapshotWritesTheCameraPictureOnlyWithAnEntity) {
    SetupRig();
    // The pointer leads to a running count, so it is read again after each step and compared with
    // the number of rounds.
    int* captured = CountEvents(game::ZEventType::OnCaptureEntityOver);
    // Without an entity: nothing written, no event, tray and input restored.
    game::Pool<game::CoroutineRunner>::Get()->Run(AdjustEntityMgr::CaptureSnapshotTask(), false);
    EXPECT_FALSE(AdjustEntityMgr::Tray()->gameObject()->ActiveSelf()) << "the tray hides for the picture";
    app.Step(3);
    EXPECT_FALSE(fs::exists("ScreenShot/cup.png"));
    EXPECT_EQ(*captured, 0);
    EXPECT_TRUE(AdjustEntityMgr::Tray()->gameObject()->ActiveSelf());
    EXPECT_FALSE(InputBlocked());

    Load("cup");
    for (int round = 0; round < 2; ++round) {  // the second replaces the first
        AdjustEntityMgr::CaptureSnapshot();
        app.Step(3);
        // The picture is written over the following frames, not inside the call, so it is read
        // only after the steps.
        EXPECT_EQ(PngSize(testkit::ReadFile("ScreenShot/cup.png")), std::make_pair(512, 512));
        EXPECT_EQ(*captured, round + 1);
        EXPECT_TRUE(AdjustEntityMgr::HasSnapshot("cup"));
        EXPECT_TRUE(AdjustEntityMgr::Tray()->gameObject()->ActiveSelf());
        EXPECT_FALSE(InputBlocked());
    }
    EXPECT_FALSE(AdjustEntityMgr::HasSnapshot("Bowl"));
}

// ---- The window ----

class AdjustWindowTest : public AdjustEntityTest {
protected:
    static constexpr const char* Func = "func_rect/";
    // True only when the window is open and its first entity has been loaded. Tests start from
    // here because typing or tapping during a load would meet blocked input.
    bool OpenWindow() {
        if (!Open(UIId::AdjustEntity)) return false;
        return testkit::StepUntil(app, [] { return !AdjustEntityMgr::IsLoading() && AdjustEntityMgr::Entity(); });
    }
    AdjustEntityView* View() { return Windows().GetView<AdjustEntityView>(UIId::AdjustEntity); }
    // Edits a field as a user would: tap for focus, backspace until empty, type, then Return to
    // end the edit. The limit of 40 backspaces keeps a field that does not empty from looping for
    // ever; a longer text needs a higher one.
    void Type(const std::string& path, const std::string& text) {
        engine::GameObject* field = Node(UIId::AdjustEntity, path);
        ASSERT_NE(field, nullptr) << path;
        Tap(field);
        auto* input = field->GetComponent<engine::InputField>();
        for (int i = 0; input && !input->GetText().empty() && i < 40; ++i) Input().TapKey(engine::Key::Backspace);
        Input().TypeText(text);
        Input().TapKey(engine::Key::Return);
        app.Step(2);
    }
    // Gives a marker text when the node or its field is absent, so a wrong path does not pass for
    // an empty field.
    std::string FieldText(const std::string& path) {
        engine::GameObject* node = Node(UIId::AdjustEntity, path);
        auto* input = node ? node->GetComponent<engine::InputField>() : nullptr;
        return input ? input->GetText() : "<none>";
    }
    // Gives -1 for a missing slider, so a wrong path fails the comparison instead of crashing.
    float SliderValue(const std::string& path) {
        engine::GameObject* node = Node(UIId::AdjustEntity, path);
        auto* slider = node ? node->GetComponent<engine::Slider>() : nullptr;
        return slider ? slider->Value() : -1;
    }
    // A tap at `fraction` of the slider's track.
    void TapSlider(const std::string& path, float fraction) {
        engine::GameObject* track = Node(UIId::AdjustEntity, path + "/handle_area");
        ASSERT_NE(track, nullptr);
        const engine::Rect r = engine::RectTransform::Of(track->transform())->ScreenRect();
        // Measured from the left edge at half height: on a track 200 wide that begins at x 100, a
        // fraction of 0.25 taps x 150.
        TapAt({r.x + r.width * fraction, r.y + r.height / 2});
    }
    // Only active rows count, in the order of the list, so a deleted row drops out here even if
    // its object is still held.
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        for (game::AdjustEntityNode* row : View()->Rows())
            if (row->gameObject()->ActiveSelf()) names.push_back(row->EntityName());
        return names;
    }
    // Null when no active row has the name. The tests use the result directly, so they ask only
    // for rows that are shown at that moment.
    game::AdjustEntityNode* Row(const std::string& name) {
        for (game::AdjustEntityNode* row : View()->Rows())
            if (row->EntityName() == name && row->gameObject()->ActiveSelf()) return row;
        return nullptr;
    }
    // Both conditions are needed: the name alone could match while its load is still running. If
    // the name is already current and nothing loads, it returns at once.
    bool WaitLoaded(const std::string& name) {
        return testkit::StepUntil(app, [&] { return !AdjustEntityMgr::IsLoading() && AdjustEntityMgr::CurrentName() == name; });
    }
};

TEST_F(AdjustWindowTest, FieldsAndSlidersSetTheRigAndShowItsValues) {
    ASSERT_TRUE(OpenWindow());
    // Typing 1.5 tests the whole circle: the rig clamps it to 1, the field is rewritten as 1.00
    // and the slider follows.
    Type("func_rect/pos_rect/pos_x_rect/pos_x_input", "1.5");
    EXPECT_FLOAT_EQ(AdjustEntityMgr::GetPositionX(), 1) << "clamped to -1..1";
    EXPECT_EQ(FieldText("func_rect/pos_rect/pos_x_rect/pos_x_input"), "1.00");
    EXPECT_FLOAT_EQ(SliderValue("func_rect/pos_rect/pos_x_rect/pos_x_slider"), 1);

    // The slider runs from 0 to 1 over a full turn, so a quarter of the track is 0.25 * 360 = 90
    // degrees.
    TapSlider("func_rect/rotate_rect/rotate_y_rect/rotate_y_slider", 0.25f);
    EXPECT_FLOAT_EQ(SliderValue("func_rect/rotate_rect/rotate_y_rect/rotate_y_slider"), 0.25f);
    EXPECT_FLOAT_EQ(AdjustEntityMgr::GetRotationY(), 90);
    EXPECT_EQ(FieldText("func_rect/rotate_rect/rotate_y_rect/rotate_y_input"), "90.00");

    // Text that is not a number counts as 0 and the field is rewritten to show that.
    Type("func_rect/light_rotate_rect/light_rotate_x_rect/light_rotate_x_input", "abc");
    EXPECT_FLOAT_EQ(AdjustEntityMgr::GetLightAngleX(), 0);
    EXPECT_EQ(FieldText("func_rect/light_rotate_rect/light_rotate_x_rect/light_rotate_x_input"), "0.00");

    Type("func_rect/scale_rect/scale_entity_rect/scale_entity_input", "0.5");
    EXPECT_FLOAT_EQ(AdjustEntityMgr::GetScale(), 0.5f);
    EXPECT_FLOAT_EQ(SliderValue("func_rect/scale_rect/scale_entity_rect/scale_entity_slider"), 0.5f);

    // The buttons: bounds on, save, and the notice.
    Tap(UIId::AdjustEntity, "func_rect/options_rect/show_bound_btn");
    EXPECT_TRUE(AdjustEntityMgr::BoundsVisible());
    EXPECT_TRUE(Shown(UIId::AdjustEntity, "func_rect/options_rect/show_bound_btn/show_bound_flag_go"));
    Tap(UIId::AdjustEntity, "func_rect/btns_rect/save_btn");
    auto record = EntityCatalog::GetAdjustData(AdjustEntityMgr::CurrentName(), false);
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->PosX, 1);
    EXPECT_FLOAT_EQ(record->RotY, 90);
    EXPECT_FLOAT_EQ(record->Scale, 0.5f);

    // Reset loads the default pose and shows it.
    Tap(UIId::AdjustEntity, "func_rect/btns_rect/reset_btn");
    // The name stays the same over a reset, so it is the end of the loading that this waits for.
    ASSERT_TRUE(WaitLoaded(AdjustEntityMgr::CurrentName()));
    app.Step(2);
    // This test registers no pose table, so the default is position 0 and scale 1, although a
    // record was saved a moment ago.
    EXPECT_EQ(FieldText("func_rect/pos_rect/pos_x_rect/pos_x_input"), "0.00");
    EXPECT_EQ(FieldText("func_rect/scale_rect/scale_entity_rect/scale_entity_input"), "1.00");

    // A drag over the preview turns the item and the angles follow.
    engine::GameObject* preview = Node(UIId::AdjustEntity, "monitor_rect/monitor_raw");
    const engine::Vector2 centre = CentreOf(preview);
    Input().Drag(centre, {centre.x + 60, centre.y}, 6);
    app.Step(2);
    // Only a change is expected, since the exact angle depends on how far a drag of 60 turns the
    // item.
    EXPECT_NE(FieldText("func_rect/rotate_rect/rotate_y_rect/rotate_y_input"), "0.00");

    Tap(UIId::AdjustEntity, "func_rect/btns_rect/exit_btn");
    EXPECT_TRUE(StepUntilClosed(UIId::AdjustEntity));
    EXPECT_EQ(AdjustEntityMgr::Entity(), nullptr) << "closing takes the rig down";
}

TEST_F(AdjustWindowTest, TheListSortsSearchesAndDeletesRows) {
    // Must be there before the window opens. It is no real picture: the presence of the file alone
    // marks Bowl as complete, which makes cup the first item without a snapshot.
    testkit::WriteFile("ScreenShot/Bowl.png", "png");
    ASSERT_TRUE(OpenWindow());
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Bowl", "cup", "cupcake"})) << "case-folded order";
    EXPECT_TRUE(Row("Bowl")->Complete());
    EXPECT_EQ(AdjustEntityMgr::CurrentName(), "cup") << "the first item without a snapshot";

    // Only cupcake contains this text, so a part of a name is enough to select it.
    Type("entities_sr_rect/search_input", "cake");
    ASSERT_TRUE(WaitLoaded("cupcake"));
    EXPECT_TRUE(Row("cupcake")->Selected());
    Type("entities_sr_rect/search_input", "cup");
    ASSERT_TRUE(WaitLoaded("cup")) << "an exact name comes before one that contains it";
    EXPECT_FALSE(Row("cupcake")->Selected());

    // Deleting the loaded item forces a new choice. Bowl is skipped because it has a snapshot,
    // which leaves cupcake.
    Tap(Row("cup")->GetDeleteBtn());
    ASSERT_TRUE(WaitLoaded("cupcake")) << "the selected row went: the first without a snapshot loads";
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Bowl", "cupcake"}));
    EXPECT_EQ(testkit::ReadFile("Configs/DeleteEntity.txt"), "cup");

    // A tap on a row loads it; a snapshot marks it.
    Tap(Row("Bowl")->gameObject());
    ASSERT_TRUE(WaitLoaded("Bowl"));
    // The placeholder goes first, so the file found at the end must come from the capture button.
    fs::remove("ScreenShot/Bowl.png");
    Tap(UIId::AdjustEntity, "func_rect/btns_rect/capture_btn");
    app.Step(3);
    EXPECT_TRUE(Row("Bowl")->Complete());
    EXPECT_TRUE(fs::is_regular_file("ScreenShot/Bowl.png"));
}

TEST_F(AdjustWindowTest, ControlAndADigitShowThatSlotOfTheTray) {
    ASSERT_TRUE(OpenWindow());
    engine::Input* input = engine::Input::Instance();
    struct Case {
        std::vector<engine::Key> digits;
        int slot;
    };
    using engine::Key;
    // When several digits are held, the highest wins, whatever the order of pressing: 3 and 5 give
    // slot 5, and 7, 2 and 6 give slot 7.
    for (const Case& c : {Case{{Key::Alpha3, Key::Alpha5}, 5}, Case{{Key::Alpha1}, 1}, Case{{Key::Alpha7, Key::Alpha2, Key::Alpha6}, 7}}) {
        input->InjectKey(Key::LeftControl, true);
        for (Key key : c.digits) input->InjectKey(key, true);
        app.Step();
        // Releasing all keys and stepping once more keeps a held digit from leaking into the next
        // case.
        input->InjectKey(Key::LeftControl, false);
        for (Key key : c.digits) input->InjectKey(key, false);
        app.Step();
        EXPECT_EQ(TrayPosition(), SlotPosition(c.slot)) << c.slot;
    }
    input->InjectKey(Key::Alpha2, true);  // without Control nothing moves
    app.Step();
    input->InjectKey(Key::Alpha2, false);
    app.Step();
    // Slot 7 is left over from the last case, so a digit that worked without Control would show as
    // slot 2.
    EXPECT_EQ(TrayPosition(), SlotPosition(7));
}

}  // namespace
}  // namespace devtools
