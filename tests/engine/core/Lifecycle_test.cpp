/*
 * Verifies the order and timing of component hooks, object destruction, cloning and the transform
 * hierarchy. A recording component appends "tag:hook" to a list that the fixture publishes through
 * a global pointer; tests change objects, step frames and take the list to compare it with the
 * expected sequence. Taking the list empties it, so a comparison covers what happened since the
 * previous take. Weak references show when destroyed objects are really gone. The transform tests
 * use an app of their own and no recorder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "tests/testkit/TestApp.h"

using namespace engine;

namespace {

// Null outside a running test. The recorder has no other path to the fixture's list.
std::vector<std::string>* g_events = nullptr;

// Cloneable because templates carrying this component are instantiated below; the tag tells
// several recorders apart.
class Recorder : public Cloneable<Recorder> {
public:
    std::string tag;
    explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void FixedUpdate() override { Log("FixedUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool p) override { Log(p ? "Pause" : "Resume"); }

private:
    void Log(const char* hook) {
        // TearDown clears the pointer before the app member is destroyed, so hooks that run at
        // shutdown are dropped here.
        if (g_events) g_events->push_back(tag + ":" + hook);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_events = &events; }
    void TearDown() override { g_events = nullptr; }
    // Returns the events so far and leaves an empty list behind.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    // Declared before the app, so it is destroyed after it.
    std::vector<std::string> events;
    testkit::TestApp app{0.02f};  // one fixed step per frame
};

using Events = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInEngineOrderAcrossActivateDeactivateDestroy) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    // Both hooks run inside AddComponent; Start waits for the first frame.
    EXPECT_EQ(Take(), (Events{"r:Awake", "r:OnEnable"}));

    app.Step();
    EXPECT_EQ(Take(), (Events{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));

    go->SetActive(false);
    app.Step();
    // OnDisable comes from SetActive itself, and the frame that follows adds nothing.
    EXPECT_EQ(Take(), (Events{"r:OnDisable"}));

    go->SetActive(true);
    app.Step();  // no second Awake or Start
    EXPECT_EQ(Take(), (Events{"r:OnEnable", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));

    Object::Destroy(go);
    EXPECT_TRUE(Take().empty()) << "destroy is deferred to the end of the frame";
    app.Step();
    // The object still gets its full frame before it is disabled and destroyed.
    EXPECT_EQ(Take(), (Events{"r:FixedUpdate", "r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
    app.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, InactiveParentDefersAwakeUntilActivated) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c", parent->transform());
    // The argument goes to the recorder's constructor as its tag.
    child->AddComponent<Recorder>("c");
    app.Step();
    EXPECT_TRUE(Take().empty());

    // The whole branch becomes active here, so the postponed Awake runs at once, without a frame.
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Events{"c:Awake", "c:OnEnable"}));

    // Moving under an inactive parent disables; destroying a never-awoken component calls nothing.
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    child->transform()->SetParent(off->transform());
    EXPECT_EQ(Take(), (Events{"c:OnDisable"}));
    GameObject* sleeper = GameObject::Create("s", off->transform());
    sleeper->AddComponent<Recorder>("s");
    // This one never woke up, so it gets neither OnDisable nor OnDestroy.
    Object::Destroy(sleeper);
    app.Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DisabledBehaviourGetsNoFrameHooks) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    // Drops the events from adding and disabling the component.
    Take();
    app.Step(2);
    EXPECT_TRUE(Take().empty());
    // Start had not run before the component was disabled, so it is still due and comes after
    // OnEnable.
    r->SetEnabled(true);
    app.Step();
    EXPECT_EQ(Take(), (Events{"r:OnEnable", "r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, WeakRefsReadNullOnceDestroyedWithChildren) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform());
    auto* comp = child->AddComponent<Recorder>();
    WeakRef<GameObject> p(parent), c(child);
    WeakRef<Recorder> rc(comp);
    WeakRef<Transform> t(child->transform());

    Object::Destroy(parent);
    // Until the frame ends a destroyed object is still alive in memory but already counts as
    // unusable.
    EXPECT_TRUE(p.IsAlive());
    EXPECT_FALSE(p.IsUsable());
    app.Step();
    // Destroying the parent also takes its child, the child's component and its transform.
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(t);
    EXPECT_EQ(p.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyComponentLeavesObject) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    WeakRef<Recorder> ref(r);
    app.Step();
    Take();
    Object::Destroy(r);
    app.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(go->transform(), nullptr);
    Object::Destroy(go->transform());  // refused: a transform goes with its object
    app.Step();
    EXPECT_NE(go->transform(), nullptr);
}

// Destroys (and creates) objects from inside Update.
class Killer : public Behaviour {
public:
    // Raw pointers, valid until the victims are destroyed, so the list is meant for a single
    // Update.
    std::vector<GameObject*> victims;
    bool immediate = false;
    int spawned = 0;
    void Update() override {
        for (GameObject* v : victims) {
            if (immediate) Object::DestroyImmediate(v);
            else Object::Destroy(v);
        }
        // Without this the next Update would destroy through dangling pointers.
        victims.clear();
        // Adds an object while the update walk is running, to cover growth as well as removal.
        GameObject::Create("spawn")->AddComponent<Recorder>("spawn");
        ++spawned;
    }
};

TEST_F(LifecycleTest, DestroyAndCreateDuringUpdateWalkIsSafe) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        Take();
        // Created before the victims so that its Update runs ahead of theirs; the expected count
        // of zero for immediate destruction depends on that.
        GameObject* killerObject = GameObject::Create("killer");
        auto* killer = killerObject->AddComponent<Killer>();
        killer->immediate = immediate;
        std::vector<WeakRef<GameObject>> refs;
        for (int i = 0; i < 5; ++i) {
            GameObject* v = GameObject::Create("victim" + std::to_string(i));
            v->AddComponent<Recorder>("v" + std::to_string(i));
            killer->victims.push_back(v);
            refs.emplace_back(v);
        }
        app.Step();
        for (auto& r : refs) EXPECT_FALSE(r);
        int victimUpdates = 0;
        // Counts Update events whose tag starts with "v", which leaves out the spawned recorders.
        for (auto& e : Take())
            if (e.rfind("v", 0) == 0 && e.find(":Update") != std::string::npos) ++victimUpdates;
        // Deferred: victims listed after the killer still update this frame; immediate: none do.
        EXPECT_EQ(victimUpdates, immediate ? 0 : 5);
        app.Step();
        // One spawn per frame: the killer keeps running after its victims are gone.
        EXPECT_EQ(killer->spawned, 2);
        // Removes this round's killer so that it doesn't go on spawning in the next round.
        Object::Destroy(killerObject);
        app.Step();
    }
}

TEST_F(LifecycleTest, ThrowingHookIsLoggedAndOthersStillRun) {
    struct Thrower : Behaviour {
        void Update() override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("good")->AddComponent<Recorder>();
    app.Step(3);
    // One error per frame: a throwing component is logged and called again in the next frame.
    EXPECT_EQ(log.Count(LogLevel::Error, "boom"), 3);
    int updates = 0;
    for (auto& e : Take()) updates += e == "r:Update";
    EXPECT_EQ(updates, 3);
}

TEST_F(LifecycleTest, PauseAndResumeAreBroadcast) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>("a");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Recorder>("b");
    b->SetActive(false);
    // Discards the hooks from setup, including b's OnDisable.
    Take();
    app.App().SetPaused(true);
    app.App().SetPaused(false);
    // The inactive object hears nothing of either change.
    EXPECT_EQ(Take(), (Events{"a:Pause", "a:Resume"}));
}

TEST_F(LifecycleTest, InstantiateClonesTreeAndAwakesAfterTreeExists) {
    struct ChildCounter : Cloneable<ChildCounter> {
        // -1 means that Awake has not run, which differs from having found no children.
        int childrenAtAwake = -1;
        void Awake() override { childrenAtAwake = transform()->ChildCount(); }
    };
    GameObject* tpl = GameObject::Create("tpl");
    // The template is active here, so its own Awake runs now and counts 0 children. The 1 expected
    // on the clone can therefore not be a copied value.
    tpl->AddComponent<ChildCounter>();
    GameObject* kid = GameObject::Create("kid ", tpl->transform());  // trailing blank is part of the name
    kid->transform()->SetLocalPosition({1, 2, 3});
    kid->AddComponent<Recorder>("kid");
    tpl->SetActive(false);
    Take();

    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* clone = GameObject::Instantiate(*tpl, parent->transform());
    EXPECT_TRUE(Take().empty()) << "the template was inactive, so is the clone";
    clone->SetActive(true);
    // Awake saw the child, so the clone's tree is complete before its hooks run.
    EXPECT_EQ(clone->GetComponent<ChildCounter>()->childrenAtAwake, 1);
    Transform* k = clone->transform()->Find("kid ");
    ASSERT_NE(k, nullptr);
    // Names are compared exactly, including blanks.
    EXPECT_EQ(clone->transform()->Find("kid"), nullptr);
    EXPECT_EQ(k->LocalPosition(), (Vector3{1, 2, 3}));
    // The clone sits at its parent's origin of x = 10, so the child's local x of 1 becomes 11.
    EXPECT_EQ(k->Position(), (Vector3{11, 2, 3}));
    EXPECT_EQ(Take(), (Events{"kid:Awake", "kid:OnEnable"}));
    // The clone owns a component of its own instead of sharing the template's.
    EXPECT_NE(k->GetComponent<Recorder>(), tpl->transform()->Find("kid ")->GetComponent<Recorder>());
}

TEST(TransformTest, WorldPoseAndReparenting) {
    testkit::TestApp app;
    GameObject* parent = GameObject::Create("p");
    parent->transform()->SetPosition({1, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("c");
    child->transform()->SetPosition({0, 0, 5});

    // Keeping the world pose means computing a new local one. The offset (-1, 0, 5), turned back
    // by 90 degrees and divided by the scale of 2, gives (-2.5, 0, -0.5); the local scale becomes
    // 0.5.
    child->transform()->SetParent(parent->transform(), true);
    Vector3 p = child->transform()->Position();
    EXPECT_NEAR(p.x, 0, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    EXPECT_NEAR(child->transform()->LossyScale().x, 1, 1e-5);

    // The unchanged local pose now counts as the world pose, so the child moves to (-2.5, 0,
    // -0.5). Attaching it again the same way must give back these local values.
    child->transform()->SetParent(nullptr, false);  // keeps local pose
    Vector3 local = child->transform()->Position();
    child->transform()->SetParent(parent->transform(), false);
    EXPECT_NEAR(child->transform()->LocalPosition().x, local.x, 1e-5);
    EXPECT_NEAR(child->transform()->LocalPosition().z, local.z, 1e-5);

    // +Z rotated 90 degrees about Y points to +X.
    Vector3 f = parent->transform()->Forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);

    LogCapture log;
    // The child is below the parent at this point, so the call would close a loop; the parent
    // stays a root.
    parent->transform()->SetParent(child->transform());  // a cycle is refused
    EXPECT_EQ(parent->transform()->Parent(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "SetParent"), 1);
}

TEST(TransformTest, SiblingOrderAndPathLookup) {
    testkit::TestApp app;
    GameObject* root = GameObject::Create("root");
    for (const char* n : {"a", "b", "c"}) GameObject::Create(n, root->transform());
    Transform* c = root->transform()->Find("c");
    // The order changes from a, b, c to c, a, b.
    c->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0)->gameObject()->Name(), "c");
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    // Child 1 is now "a". An index past the end is clamped to the last place, giving c, b, a.
    root->transform()->GetChild(1)->SetSiblingIndex(99);
    EXPECT_EQ(root->transform()->GetChild(2)->gameObject()->Name(), "a");

    GameObject::Create("deep", root->transform()->Find("b"))->SetActive(false);
    EXPECT_NE(root->transform()->Find("b/deep"), nullptr) << "inactive children are found by path";
    // Empty segments are not skipped: a leading, trailing or doubled slash fails like an unknown
    // name.
    for (const char* bad : {"", "b/", "/b", "b//deep", "x/deep"}) EXPECT_EQ(root->transform()->Find(bad), nullptr) << bad;
    EXPECT_EQ(GameObject::Find("deep"), nullptr) << "global find skips inactive objects";
    EXPECT_EQ(GameObject::Find("b"), root->transform()->Find("b")->gameObject());
}

}  // namespace
