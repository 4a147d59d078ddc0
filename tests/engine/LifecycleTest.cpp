#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "support/EngineHarness.h"

using engine::GameObject;
using engine::Object;
using engine::Ref;
using enginetest::Log;
using enginetest::Recorder;
using Strings = std::vector<std::string>;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override {
        enginetest::RegisterTestComponents();
        Log().clear();
    }
    testsupport::EngineHarness h;
};

Strings Take() {
    Strings s = Log();
    Log().clear();
    return s;
}

// Update/LateUpdate/FixedUpdate lines are dropped to keep the expectations readable.
Strings TakeLifecycle() {
    Strings out;
    for (auto& s : Take())
        if (s.find("Update") == std::string::npos)
            out.push_back(s);
    return out;
}

}  // namespace

TEST_F(Lifecycle, AddComponentOnActiveObjectRunsAwakeAndOnEnableAtOnceAndStartNextFrame) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (Strings{"A.Awake", "A.OnEnable"}));
    h.StepFrames(1);
    // 60 fps: no fixed step in the first frame (0.0167 < 0.02).
    EXPECT_EQ(Take(), (Strings{"A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectAwakesOnFirstActivationJustBeforeOnEnable) {
    GameObject* a = GameObject::Create("A");
    a->SetActive(false);
    auto* r = a->AddComponent<Recorder>();
    h.StepFrames(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(r->HasStarted());
    a->SetActive(true);
    EXPECT_EQ(Take(), (Strings{"A.Awake", "A.OnEnable"}));
    a->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(Take(), (Strings{"A.OnDisable", "A.OnEnable"}));
}

TEST_F(Lifecycle, SetActiveWalksSubtreeParentBeforeChildrenAndSkipsInactiveChildren) {
    GameObject* p = GameObject::Create("P");
    GameObject* c1 = GameObject::Create("C1");
    GameObject* c2 = GameObject::Create("C2");
    GameObject* g = GameObject::Create("G");
    c1->SetParent(p);
    c2->SetParent(p);
    g->SetParent(c1);
    c2->SetActive(false);
    for (GameObject* o : {p, c1, c2, g})
        o->AddComponent<Recorder>();
    Take();
    p->SetActive(false);
    EXPECT_EQ(Take(), (Strings{"P.OnDisable", "C1.OnDisable", "G.OnDisable"}));
    p->SetActive(true);
    EXPECT_EQ(Take(), (Strings{"P.OnEnable", "C1.OnEnable", "G.OnEnable"}));
    c2->SetActive(true);
    EXPECT_EQ(Take(), (Strings{"C2.Awake", "C2.OnEnable"}));
}

TEST_F(Lifecycle, StartRunsOnlyInAFrameThatBeginsEnabledAndActive) {
    GameObject* a = GameObject::Create("A");
    auto* r = a->AddComponent<Recorder>();
    r->SetEnabled(false);
    h.StepFrames(2);
    EXPECT_FALSE(r->HasStarted());
    r->SetEnabled(true);
    EXPECT_FALSE(r->HasStarted());  // not before the next frame's start phase
    h.StepFrames(1);
    EXPECT_TRUE(r->HasStarted());
    Strings log = TakeLifecycle();
    EXPECT_EQ(log, (Strings{"A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable", "A.Start"}));
}

TEST_F(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrameNotThisOne) {
    struct Spawner : engine::Component {
        Recorder* made = nullptr;
        void Update() override {
            if (!made)
                made = GameObject::Create("Late")->AddComponent<Recorder>();
        }
    };
    auto* s = GameObject::Create("S")->AddComponent<Spawner>();
    h.StepFrames(1);
    ASSERT_NE(s->made, nullptr);
    EXPECT_FALSE(s->made->HasStarted());
    EXPECT_EQ(Take(), (Strings{"Late.Awake", "Late.OnEnable"}));
    h.StepFrames(1);  // 2/60 s accumulated: one fixed step this frame
    EXPECT_EQ(Take(),
              (Strings{"Late.Start", "Late.FixedUpdate", "Late.Update", "Late.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdatesButStaysFindable) {
    GameObject* a = GameObject::Create("A");
    auto* r = a->AddComponent<Recorder>();
    h.StepFrames(1);
    r->SetEnabled(false);
    Take();
    h.StepFrames(3);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), r);
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameChildrenDestroyedBeforeParent) {
    GameObject* p = GameObject::Create("P");
    GameObject* c = GameObject::Create("C");
    c->SetParent(p);
    p->AddComponent<Recorder>();
    c->AddComponent<Recorder>();
    Ref<GameObject> pr = p, cr = c;
    h.StepFrames(1);
    Take();

    struct Killer : engine::Component {
        GameObject* victim = nullptr;
        bool sawAlive = false;
        void Update() override {
            if (!victim)
                return;
            Object::Destroy(victim);
            // Until the end of the frame it is still there and still found.
            sawAlive = GameObject::Find("P") == victim && victim->ChildCount() == 1;
            victim = nullptr;
        }
    };
    auto* k = GameObject::Create("K")->AddComponent<Killer>();
    k->victim = p;
    h.StepFrames(1);  // K starts
    EXPECT_TRUE(k->sawAlive);
    EXPECT_FALSE(pr);
    EXPECT_FALSE(cr);
    EXPECT_TRUE(pr.IsDestroyed());
    Strings life = TakeLifecycle();
    EXPECT_EQ(life, (Strings{"P.OnDisable", "C.OnDisable", "C.OnDestroy", "P.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("P"), nullptr);
}

TEST_F(Lifecycle, DestroyedObjectStillReceivesCallbacksUntilEndOfFrame) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    h.StepFrames(1);
    Take();
    Object::Destroy(a);
    EXPECT_TRUE(a->IsDestroyMarked());
    EXPECT_EQ(GameObject::Find("A"), a);
    h.StepFrames(1);
    // This frame's updates still ran, then it went.
    EXPECT_EQ(Take(),
              (Strings{"A.FixedUpdate", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
    GameObject* a = GameObject::Create("A");
    auto* r = a->AddComponent<Recorder>();
    Ref<Recorder> rr = r;
    Object::Destroy(r);
    EXPECT_TRUE(rr);
    h.StepFrames(1);
    EXPECT_FALSE(rr);
    EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(a));
}

TEST_F(Lifecycle, NeverActiveComponentGetsNoOnDestroy) {
    GameObject* a = GameObject::Create("A");
    a->SetActive(false);
    a->AddComponent<Recorder>();
    Object::Destroy(a);
    h.StepFrames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, ComponentIsFindableDuringItsOwnAwake) {
    struct SelfFinder : engine::Component {
        SelfFinder* found = nullptr;
        void Awake() override { found = Object::FindObjectOfType<SelfFinder>(); }
    };
    auto* s = GameObject::Create("S")->AddComponent<SelfFinder>();
    EXPECT_EQ(s->found, s);
}

TEST_F(Lifecycle, FindsSkipInactiveObjectsButChildLookupsSeeThem) {
    GameObject* root = GameObject::Create("Root");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetParent(root);
    GameObject* deep = GameObject::Create("Deep");
    deep->SetParent(hidden);
    hidden->SetActive(false);
    deep->AddComponent<Recorder>();
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("Root/Hidden"), nullptr);
    EXPECT_EQ(root->FindChild("Hidden/Deep"), deep);
    EXPECT_EQ(root->GetChild(0), hidden);
    EXPECT_EQ(root->GetChild(1), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_TRUE(Object::FindObjectsOfType<Recorder>().empty());
    hidden->SetActive(true);
    EXPECT_EQ(GameObject::Find("Root/Hidden/Deep"), deep);
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(deep->GetComponentInParent<engine::Transform>(), deep->GetTransform());
}

TEST_F(Lifecycle, SetParentKeepsWorldPoseByDefaultOrLocalValuesWhenAsked) {
    GameObject* p = GameObject::Create("P");
    p->GetTransform()->SetLocalPosition({10, 0, 0});
    p->GetTransform()->SetLocalScale({2, 2, 2});
    GameObject* a = GameObject::Create("A");
    a->GetTransform()->SetLocalPosition({12, 0, 0});
    a->SetParent(p);
    EXPECT_NEAR(a->GetTransform()->LocalPosition().x, 1.0f, 1e-5);
    EXPECT_NEAR(a->GetTransform()->Position().x, 12.0f, 1e-5);
    GameObject* b = GameObject::Create("B");
    b->GetTransform()->SetLocalPosition({1, 0, 0});
    b->SetParent(p, false);
    EXPECT_NEAR(b->GetTransform()->Position().x, 12.0f, 1e-5);
    b->SetAsFirstSibling();
    EXPECT_EQ(p->GetChild(0), b);
    b->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(1), b);
}

TEST_F(Lifecycle, ReparentingUnderInactiveParentDisables) {
    GameObject* off = GameObject::Create("Off");
    off->SetActive(false);
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    Take();
    a->SetParent(off);
    EXPECT_EQ(Take(), (Strings{"A.OnDisable"}));
    EXPECT_FALSE(a->ActiveInHierarchy());
}

TEST_F(Lifecycle, PauseAndQuitReachEveryLiveComponentBeforeTeardown) {
    GameObject::Create("A")->AddComponent<Recorder>();
    Take();
    h.Engine().SetPaused(true);
    h.Engine().SetPaused(false);
    h.Engine().Shutdown();
    EXPECT_EQ(Take(), (Strings{"A.Pause", "A.Resume", "A.Quit", "A.OnDisable", "A.OnDestroy"}));
}
