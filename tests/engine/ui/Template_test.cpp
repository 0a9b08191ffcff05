/*
 * Builds UI trees from JSON templates in a temporary folder and checks the nodes, component
 * settings, cross-references and log messages that result. The fixture registers a probe
 * component, writes the sample window and points the template library at the folder, so a test can
 * go straight to Instantiate or the validator. Node paths start below the template's root, in the
 * JSON as in FindNode. The log capture lives as long as the fixture, so messages pile up until a
 * test clears them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TemplateLibrary.h"
#include "engine/ui/TemplateProperties.h"
#include "engine/ui/TemplateValidator.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/testkit/TempDir.h"

using namespace engine;

namespace {

// In Awake, looks for a node of its template: the whole tree must exist by then.
class TreeProbe : public Behaviour {
public:
    std::string Path;
    bool FoundInAwake = false;
    bool ButtonInAwake = false;
    void Awake() override {
        // The climb stops at the node holding TemplateInstance, the template's root, and Path is
        // resolved from there, whichever node the probe sits on. If no ancestor has one, it ends
        // at the topmost object.
        GameObject* root = gameObject();
        while (root->Parent() && !root->GetComponent<TemplateInstance>()) root = root->Parent();
        Transform* t = root->transform()->Find(Path);
        FoundInAwake = t != nullptr;
        // A missing node is recorded as false instead of failing here; the test reads both flags
        // once Instantiate has returned.
        ButtonInAwake = t && t->gameObject()->GetComponent<Button>();
    }
};

// The blank at the end of the button's name is part of the name and of the paths to it. The probe
// on the root points at a button two levels down, and the ScrollRect at its own child, so both
// refer to nodes that come later in the text than they do.
const char* MainWindow = R"({
  "name": "main_window",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Image", "sprite": "bg", "color": "#112233FF"},
                 {"type": "TreeProbe", "path": "main_rect/fb_btn "}],
  "children": [
    {"name": "main_rect",
     "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [800, 1200], "anchoredPosition": [0, 100]},
     "children": [
       {"name": "fb_btn ", "rect": {"sizeDelta": [200, 80]},
        "components": [{"type": "Image"}, {"type": "Button", "interactable": true}],
        "children": [{"name": "label", "components": [{"type": "Text", "text": "Connect", "fontSize": 30,
                                                        "alignment": "MiddleCenter", "raycastTarget": false,
                                                        "maskable": false}]}]},
       {"name": "hidden", "active": false,
        "components": [{"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.25}]},
       {"name": "tabs", "rect": {"anchoredPosition": [0, -400]}, "components": [{"type": "ToggleGroup"}],
        "children": [{"name": "a", "components": [{"type": "Image"}, {"type": "Toggle", "group": "main_rect/tabs"}]},
                     {"name": "b", "components": [{"type": "Image"}, {"type": "Toggle", "group": "main_rect/tabs"}]}]},
       {"name": "list", "rect": {"anchoredPosition": [0, 400]}, "components": [{"type": "RectMask2D"},
                                       {"type": "ScrollRect", "content": "main_rect/list/content", "horizontal": false}],
        "children": [{"name": "content"}]}
     ]}
  ]
})";

class TemplateTest : public uitest::UiTest {
protected:
    TemplateTest() {
        // The lambda captures nothing, so the registry holds no reference to this fixture.
        ComponentRegistry::Instance().Register<TreeProbe>(
            "TreeProbe", [](TreeProbe& p, const nlohmann::json& props, TemplateContext&) {
                p.Path = TemplateProperties::String(props, "path").value_or("");
            });
        Write("main_window", MainWindow);
        ui->Templates().SetFolder(dir.Path());
    }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before a template is read from it. A repeated name overwrites the file.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / (name + ".json")) << text; }

    testkit::TempDir dir;
    LogCapture logs;
};

TEST_F(TemplateTest, InstantiatesTheTreeAndFindsNodesByPath) {
    GameObject* root = ui->Templates().Instantiate("main_window", Root());
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->ActiveInHierarchy());
    EXPECT_EQ(root->transform()->Parent(), Root());
    EXPECT_EQ(root->GetComponent<TemplateInstance>()->TemplateName, "main_window");
    EXPECT_EQ(root->GetComponent<Image>()->GetColor(), Color(0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1));

    // A name that ends in a blank is matched exactly.
    GameObject* btn = FindNode(root, "main_rect/fb_btn ");
    ASSERT_NE(btn, nullptr);
    EXPECT_NE(FindComponent<Button>(root, "main_rect/fb_btn "), nullptr);
    EXPECT_EQ(FindComponent<Text>(root, "main_rect/fb_btn /label")->GetText(), "Connect");
    EXPECT_FALSE(FindComponent<Text>(root, "main_rect/fb_btn /label")->IsMaskable());
    EXPECT_TRUE(root->GetComponent<Image>()->IsMaskable());
    // Counted before the lookup below that is meant to miss, as that one adds its own log line.
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
    EXPECT_EQ(FindNode(root, "main_rect/fb_btn"), nullptr);
    EXPECT_TRUE(logs.Contains("UI template 'main_window': no node at path 'main_rect/fb_btn'"));

    // Rects: main_rect is centred and 100 px up on a 1080x1920 canvas.
    auto* mainRect = RectTransform::Of(FindNode(root, "main_rect")->transform());
    // The canvas centre (540, 960) raised by 100 is (540, 1060); half of 800x1200 taken off gives
    // the corner (140, 460).
    EXPECT_EQ(mainRect->ScreenRect(), Rect(140, 460, 800, 1200));
    EXPECT_FALSE(FindNode(root, "main_rect/hidden")->ActiveSelf());
    auto* bar = FindComponent<Image>(root, "main_rect/hidden");
    EXPECT_EQ(bar->Type(), ImageType::Filled) << "the component's own \"type\" key does not hide the image type";
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);

    // References between nodes resolve; groups register their toggles.
    auto* scroll = FindComponent<ScrollRect>(root, "main_rect/list");
    EXPECT_EQ(scroll->Content(), RectTransform::Of(FindNode(root, "main_rect/list/content")->transform()));
    auto* a = FindComponent<Toggle>(root, "main_rect/tabs/a");
    auto* b = FindComponent<Toggle>(root, "main_rect/tabs/b");
    EXPECT_TRUE(a->IsOn()) << "a group that may not be all off turns its first toggle on";
    // Only b is touched; a goes off because the group knows both.
    b->SetIsOn(true);
    EXPECT_FALSE(a->IsOn());

    // Awake ran once the whole tree and its components existed.
    auto* probe = root->GetComponent<TreeProbe>();
    // Nothing has stepped the app since Instantiate, so these flags also show that Awake ran
    // inside that call.
    EXPECT_TRUE(probe->FoundInAwake);
    EXPECT_TRUE(probe->ButtonInAwake);

    // The instance works with the pointer.
    int clicks = 0;
    btn->GetComponent<Button>()->OnClick().AddListener([&] { ++clicks; });
    // This path begins with the window's own name, unlike those given to FindNode.
    EXPECT_TRUE(sim.ClickPath("main_window/main_rect/fb_btn "));
    EXPECT_EQ(clicks, 1);
}

TEST_F(TemplateTest, FailuresGiveNullAndAnErrorNamingTheTemplate) {
    Write("broken", R"({"name": "broken", "children": [)");
    Write("nameless", R"({"name": "root", "children": [{"components": []}]})");
    Write("odd", R"({"name": "odd", "components": [{"type": "NoSuchThing"}, {"type": "Image", "fillAmount": "lots"}]})");
    struct Case {
        const char* name;
        // Tells the faults that stop a template (an unreadable file, bad JSON, a node without a
        // name) from those that cost only one component or property.
        bool builds;
        const char* fragment;
    };
    const Case cases[] = {
        {"missing_window", false, "UI template 'missing_window': cannot read"},
        {"broken", false, "UI template 'broken': parse error"},
        {"nameless", false, "UI template 'nameless': node '.': the node has no name"},
        {"odd", true, "UI template 'odd': node '.': unknown component type 'NoSuchThing'"},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that the failure text below, which prints the first captured
        // line, shows this case's message.
        logs.Clear();
        GameObject* go = ui->Templates().Instantiate(c.name, Root());
        EXPECT_EQ(go != nullptr, c.builds) << c.name;
        EXPECT_TRUE(logs.Contains(c.fragment)) << c.name << ": " << (logs.Lines().empty() ? "" : logs.Lines()[0].text);
    }
    // A mistyped property keeps its default; the rest of the node is built.
    GameObject* odd = FindNode(Root()->gameObject(), "odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_FLOAT_EQ(odd->GetComponent<Image>()->FillAmount(), 1.0f);
    app.Step();  // the game goes on
}

TEST_F(TemplateTest, ValidatorChecksEveryTemplateInAFolder) {
    Write("broken", "{ not json");
    Write("unknown", R"({"name": "u", "children": [{"name": "x", "components": [{"type": "Sparkles"}]}]})");
    auto problems = ValidateTemplateFolder(dir.Path());
    // The fixture's valid main_window.json is in the folder too and adds no problem, so three
    // files give two entries. The size is asserted first because the lines below index the result,
    // and they expect broken.json ahead of unknown.json.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].File, "broken.json");
    EXPECT_NE(problems[0].Message.find("parse error"), std::string::npos);
    EXPECT_EQ(problems[1].File, "unknown.json");
    EXPECT_NE(problems[1].Message.find("node 'x': unknown component type 'Sparkles'"), std::string::npos);
}

// The shipped templates in assets/ui use the game's own components; the game's tests validate them.

}  // namespace
