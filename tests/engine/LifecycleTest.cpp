/*
 * Pins down when the engine calls a component's callbacks and what objects look like at that
 * moment: showing and hiding, starting, destruction, lookups and reparenting. Most tests attach
 * Recorder components, which add lines such as "A.Awake" to one shared log, then act, step frames
 * through the harness and compare the log with an exact list. Taking the log also empties it, so a
 * Take whose result is ignored throws away the setup's lines and the next one shows only the step
 * under test. Recorder's `on` table runs a test's own code inside a callback, which is how a tree
 * is changed in the middle of a walk or a frame.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TeardownHook.h"
#include "engine/core/Transform.h"
#include "support/EngineHarness.h"

using engine::GameObject;
using engine::Object;
using engine::Ref;
using enginetest::Log;
using enginetest::Recorder;
using Strings = std::vector<std::string>;

namespace {

// Googletest builds a new fixture for each test, so each gets its own engine. The log outlives
// them, and objects left to an engine's teardown still write to it, hence the clearing in SetUp,
// which runs after `h` is built.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { Log().clear(); }
    testsupport::EngineHarness h;
};

Strings Take() {
    Strings s = Log();
    Log().clear();
    return s;
}

// Update/LateUpdate/FixedUpdate lines are dropped to keep the expectations readable.
Strings TakeLifecycle() {
    // Matches "Update" anywhere in the line, so an object with that word in its name would vanish
    // from the result altogether.
    Strings out;
    for (auto& s : Take())
        if (s.find("Update") == std::string::npos)
            out.push_back(s);
    return out;
}

// Only the callbacks of showing, hiding and destruction.
Strings TakeTransitions() {
    // Filters what TakeLifecycle leaves, so the log is emptied here as well.
    Strings out;
    for (auto& s : TakeLifecycle())
        if (!s.ends_with(".Start"))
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
    // Awake belongs to the first showing only; a later one brings just OnEnable.
    a->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(Take(), (Strings{"A.OnDisable", "A.OnEnable"}));
}

TEST_F(Lifecycle, CreatedHiddenUnderAParentInOneCallNothingRunsUntilShown) {
    // In each case exactly one of the two flags is false, which is enough to keep the popup and
    // its child silent.
    struct Case {
        const char* name;
        bool popupActive;  // the popup's own flag at creation
        bool hubActive;    // its parent's
    } cases[] = {{"created inactive", false, true}, {"created under a hidden parent", true, false}};
    for (const Case& c : cases) {
        GameObject* hub = GameObject::Create("Hub");
        // Takes sibling index 0, so the popup's index 1 shows that a new child is added last.
        GameObject::Create("Earlier", hub);
        hub->SetActive(c.hubActive);
        // An offset and scale on the hub tell the two ways of placing a child apart. The popup
        // must start at local 0, which is world 5; keeping a world position of 0 would instead
        // have given it local (0 - 5) / 2 = -2.5.
        hub->GetTransform()->SetLocalPosition({5, 0, 0});
        hub->GetTransform()->SetLocalScale({2, 2, 2});
        Take();

        GameObject* popup = GameObject::Create("Popup", hub, c.popupActive);
        popup->AddComponent<Recorder>();
        GameObject::Create("Body", popup)->AddComponent<Recorder>();
        h.StepFrames(1);
        EXPECT_TRUE(Take().empty()) << c.name;
        EXPECT_EQ(popup->Parent(), hub) << c.name;
        EXPECT_EQ(popup->GetSiblingIndex(), 1) << c.name;
        EXPECT_EQ(popup->ActiveSelf(), c.popupActive) << c.name;
        EXPECT_EQ(popup->GetTransform()->LocalPosition(), glm::vec3(0)) << c.name;
        EXPECT_EQ(popup->GetTransform()->LocalScale(), glm::vec3(1)) << c.name;
        EXPECT_EQ(popup->GetTransform()->Position(), glm::vec3(5, 0, 0)) << c.name;

        (c.popupActive ? hub : popup)->SetActive(true);
        // Each object gets Awake and OnEnable together before the walk goes down to its child, so
        // Body's Awake may rely on Popup being enabled.
        EXPECT_EQ(Take(), (Strings{"Popup.Awake", "Popup.OnEnable", "Body.Awake", "Body.OnEnable"}))
            << c.name;
        Object::DestroyImmediate(hub);
        Take();
    }
    // Without a parent the object is a root of the active scene.
    GameObject* root = GameObject::Create("Root", nullptr, false);
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(root->GetScene(), &engine::SceneManager::GetActiveScene());
    EXPECT_FALSE(root->ActiveSelf());
}

TEST_F(Lifecycle, SetActiveWalksSubtreeParentBeforeChildrenAndSkipsInactiveChildren) {
    GameObject* p = GameObject::Create("P");
    GameObject* c1 = GameObject::Create("C1");
    GameObject* c2 = GameObject::Create("C2");
    GameObject* g = GameObject::Create("G");
    c1->SetParent(p);
    c2->SetParent(p);
    g->SetParent(c1);
    // Hidden before its Recorder is added, so C2's Awake is still owed when it is shown at the end
    // of the test.
    c2->SetActive(false);
    for (GameObject* o : {p, c1, c2, g})
        o->AddComponent<Recorder>();
    Take();
    p->SetActive(false);
    // Depth first: G, a child of C1, follows C1 directly. C2 was already inactive by its own flag,
    // so hiding P changes nothing for it, and showing P does not bring it back.
    EXPECT_EQ(Take(), (Strings{"P.OnDisable", "C1.OnDisable", "G.OnDisable"}));
    p->SetActive(true);
    EXPECT_EQ(Take(), (Strings{"P.OnEnable", "C1.OnEnable", "G.OnEnable"}));
    c2->SetActive(true);
    EXPECT_EQ(Take(), (Strings{"C2.Awake", "C2.OnEnable"}));
}

TEST_F(Lifecycle, StartRunsOnlyInAFrameThatBeginsEnabledAndActive) {
    GameObject* a = GameObject::Create("A");
    auto* r = a->AddComponent<Recorder>();
    // AddComponent has already run Awake and OnEnable, so this logs an OnDisable.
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
    // S updates in its very first frame and creates Late there. Late gets Awake and OnEnable
    // inside AddComponent, but no Start, Update or LateUpdate until the next frame.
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
    // Handles rather than raw pointers, because they turn false once the object is gone and can
    // still be asked afterwards.
    Ref<GameObject> pr = p, cr = c;
    h.StepFrames(1);
    Take();

    struct Killer : engine::Component {
        GameObject* victim = nullptr;
        bool sawAlive = false;
        void Update() override {
            if (!victim)
                return;
            // Only marks the victim; the next check runs in the same Update and must still see P
            // with its child.
            Object::Destroy(victim);
            // Until the end of the frame it is still there and still found.
            sawAlive = GameObject::Find("P") == victim && victim->ChildCount() == 1;
            // Keeps a later Update from using a pointer to an object that is gone by then.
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
    // Two passes in opposite directions: the whole subtree is disabled from the top down, then
    // destroyed from the bottom up. A child's OnDestroy can therefore still use its parent.
    EXPECT_EQ(life, (Strings{"P.OnDisable", "C.OnDisable", "C.OnDestroy", "P.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("P"), nullptr);
}

TEST_F(Lifecycle, DestroyedObjectStillReceivesCallbacksUntilEndOfFrame) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    h.StepFrames(1);
    Take();
    // Called between two frames, so the mark lasts through the whole of the next one, not just the
    // rest of the current one.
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
    // Like an object, a single component is only marked here and goes at the end of the frame.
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
    // OnDestroy is the counterpart of Awake: a component that never awoke gets neither it nor
    // OnDisable.
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, ComponentIsFindableDuringItsOwnAwake) {
    struct SelfFinder : engine::Component {
        SelfFinder* found = nullptr;
        // Awake runs inside AddComponent, so the component must be registered for lookups before
        // that call; otherwise `found` would stay null.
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
    // GameObject::Find passes over inactive objects, whether given a name or a path.
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::Find("Root/Hidden"), nullptr);
    // Lookups that start from a parent ignore activity, and an index past the last child gives
    // null.
    EXPECT_EQ(root->FindChild("Hidden/Deep"), deep);
    EXPECT_EQ(root->GetChild(0), hidden);
    EXPECT_EQ(root->GetChild(1), nullptr);
    // Deep's own flag is still true; it is left out because its parent is hidden. Passing true
    // takes inactive objects in.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_TRUE(Object::FindObjectsOfType<Recorder>().empty());
    hidden->SetActive(true);
    EXPECT_EQ(GameObject::Find("Root/Hidden/Deep"), deep);
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>().size(), 1u);
    // The search upwards begins at the object itself, so this is Deep's own Transform and not that
    // of Hidden.
    EXPECT_EQ(deep->GetComponentInParent<engine::Transform>(), deep->GetTransform());
}

TEST_F(Lifecycle, SetParentKeepsWorldPoseByDefaultOrLocalValuesWhenAsked) {
    GameObject* p = GameObject::Create("P");
    p->GetTransform()->SetLocalPosition({10, 0, 0});
    p->GetTransform()->SetLocalScale({2, 2, 2});
    GameObject* a = GameObject::Create("A");
    a->GetTransform()->SetLocalPosition({12, 0, 0});
    // The world position stays at 12, so the local one becomes (12 - 10) / 2 = 1.
    a->SetParent(p);
    EXPECT_NEAR(a->GetTransform()->LocalPosition().x, 1.0f, 1e-5);
    EXPECT_NEAR(a->GetTransform()->Position().x, 12.0f, 1e-5);
    GameObject* b = GameObject::Create("B");
    b->GetTransform()->SetLocalPosition({1, 0, 0});
    // With false the local value 1 is kept and the object moves in the world to 10 + 1 * 2 = 12.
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
    // Nobody touches A's own flag: losing an active parent is enough for OnDisable, at once and
    // not at the next frame.
    a->SetParent(off);
    EXPECT_EQ(Take(), (Strings{"A.OnDisable"}));
    EXPECT_FALSE(a->ActiveInHierarchy());
}

TEST_F(Lifecycle, PauseAndQuitReachEveryLiveComponentBeforeTeardown) {
    GameObject::Create("A")->AddComponent<Recorder>();
    Take();
    h.GetEngine().SetPaused(true);
    h.GetEngine().SetPaused(false);
    // Quit comes while the component is still enabled; only then is it disabled and destroyed.
    h.GetEngine().Shutdown();
    EXPECT_EQ(Take(), (Strings{"A.Pause", "A.Resume", "A.Quit", "A.OnDisable", "A.OnDestroy"}));
}

TEST_F(Lifecycle, SetActiveFinishesTheWalkWhenCallbacksChangeTheTree) {
    // P (inactive) with C1, C2, C3; callbacks change the tree while SetActive walks it.
    struct Case {
        const char* name;
        // Runs inside C1's OnEnable, when the walk over P's children has reached the first of
        // them.
        std::function<void(GameObject* c1, GameObject* c2, GameObject* c3)> hookOnC1Enable;
        Strings expected;
    };
    // The walk goes by the children P had when it began, in that order, and passes over those that
    // are destroyed or hidden by the time it reaches them. When C1 leaves, C2 drops to index 0 and
    // C3 to 1; a walk that simply went on to index 1 would miss C2. When C3 moves ahead of C2, the
    // old order still holds and neither is visited twice.
    const Case cases[] = {
        {"C1 moves itself out",
         [](GameObject* c1, GameObject*, GameObject*) { c1->SetParent(nullptr); },
         {"P.Awake", "P.OnEnable", "C1.Awake", "C1.OnEnable", "C2.Awake", "C2.OnEnable", "C3.Awake",
          "C3.OnEnable"}},
        {"C1 hides a later sibling",
         [](GameObject*, GameObject* c2, GameObject*) { c2->SetActive(false); },
         {"P.Awake", "P.OnEnable", "C1.Awake", "C1.OnEnable", "C3.Awake", "C3.OnEnable"}},
        {"C1 destroys a later sibling at once",
         [](GameObject*, GameObject* c2, GameObject*) { Object::DestroyImmediate(c2); },
         {"P.Awake", "P.OnEnable", "C1.Awake", "C1.OnEnable", "C3.Awake", "C3.OnEnable"}},
        {"C1 destroys itself at once",
         [](GameObject* c1, GameObject*, GameObject*) { Object::DestroyImmediate(c1); },
         {"P.Awake", "P.OnEnable", "C1.Awake", "C1.OnEnable", "C1.OnDisable", "C1.OnDestroy",
          "C2.Awake", "C2.OnEnable", "C3.Awake", "C3.OnEnable"}},
        {"C1 moves C3 before C2",
         [](GameObject*, GameObject*, GameObject* c3) { c3->SetSiblingIndex(1); },
         {"P.Awake", "P.OnEnable", "C1.Awake", "C1.OnEnable", "C2.Awake", "C2.OnEnable", "C3.Awake",
          "C3.OnEnable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* p = GameObject::Create("P");
        p->SetActive(false);
        p->AddComponent<Recorder>();
        GameObject* kids[3];
        for (int i = 0; i < 3; ++i) {
            kids[i] = GameObject::Create("C" + std::to_string(i + 1));
            kids[i]->SetParent(p);
            kids[i]->AddComponent<Recorder>();
        }
        // An init-capture of an array holds a pointer to its first element, so `k` refers to the
        // local `kids` and the hook is good only within this pass of the loop.
        kids[0]->GetComponent<Recorder>()->on["OnEnable"] = [&, k = kids] {
            c.hookOnC1Enable(k[0], k[1], k[2]);
        };
        Take();
        p->SetActive(true);
        EXPECT_EQ(Take(), c.expected);
        Object::DestroyImmediate(p);
        // A C1 that moved out did not go with P. It has to be removed here, before the next case
        // creates objects of the same name.
        if (GameObject* moved = GameObject::Find("C1"))
            Object::DestroyImmediate(moved);
        Take();
    }
}

TEST_F(Lifecycle, AwakeRunsForADisabledComponentButOnEnableDoesNot) {
    GameObject* a = GameObject::Create("A");
    a->SetActive(false);
    auto* r = a->AddComponent<Recorder>();
    r->SetEnabled(false);
    a->SetActive(true);
    // Awake needs only an active object; OnEnable needs the component to be enabled as well, and
    // Start waits for that too.
    EXPECT_EQ(Take(), (Strings{"A.Awake"}));
    h.StepFrames(1);
    EXPECT_FALSE(r->HasStarted());
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Strings{"A.OnEnable"}));
}

TEST_F(Lifecycle, ParentAndChildDestroyedInOneFrameGoTogetherWhateverTheOrder) {
    // Every way of destroying P's subtree in one frame gives the same callbacks.
    struct Case {
        const char* name;
        std::function<void(GameObject* p, GameObject* c)> destroy;
    };
    const Case cases[] = {
        {"parent only", [](GameObject* p, GameObject*) { Object::Destroy(p); }},
        {"child, then parent",
         [](GameObject* p, GameObject* c) {
             Object::Destroy(c);
             Object::Destroy(p);
         }},
        {"parent, then child",
         [](GameObject* p, GameObject* c) {
             Object::Destroy(p);
             Object::Destroy(c);
         }},
        {"child's component, then parent",
         [](GameObject* p, GameObject* c) {
             // Marks the component alone. It must not be torn down ahead of the rest, or
             // C.OnDestroy would come before P.OnDisable.
             Object::Destroy(c->GetComponent<Recorder>());
             Object::Destroy(p);
         }},
        {"parent twice",
         [](GameObject* p, GameObject*) {
             Object::Destroy(p);
             Object::Destroy(p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* p = GameObject::Create("P");
        GameObject* child = GameObject::Create("C");
        child->SetParent(p);
        p->AddComponent<Recorder>();
        child->AddComponent<Recorder>();
        Ref<GameObject> pr = p, cr = child;
        c.destroy(p, child);
        Take();
        h.StepFrames(1);
        // Further marks on the same subtree neither change the order nor repeat a callback.
        // TakeTransitions drops any start and update lines of the frame.
        EXPECT_EQ(TakeTransitions(),
                  (Strings{"P.OnDisable", "C.OnDisable", "C.OnDestroy", "P.OnDestroy"}));
        EXPECT_FALSE(pr);
        EXPECT_FALSE(cr);
    }
}

TEST_F(Lifecycle, DestroyTakesTheChildrenTheObjectHasAtTheEndOfTheFrame) {
    GameObject* p = GameObject::Create("P");
    GameObject* leaving = GameObject::Create("Leaving");
    leaving->SetParent(p);
    p->AddComponent<Recorder>();
    Ref<GameObject> pr = p;
    Object::Destroy(p);
    // After the mark: one child joins, one leaves.
    GameObject* joining = GameObject::Create("Joining");
    joining->AddComponent<Recorder>();
    // What goes with P is settled at the end of the frame and not at the mark, so Joining is
    // destroyed and Leaving, now a root, stays.
    joining->SetParent(p);
    leaving->SetParent(nullptr);
    Ref<GameObject> jr = joining, lr = leaving;
    // Handles stay set (and the object findable) until the end of the frame.
    bool aliveInLateUpdate = false;
    auto* watcher = GameObject::Create("W")->AddComponent<Recorder>();
    // LateUpdate runs after Update and before marked objects are destroyed, so it is a late point
    // at which all must still be there.
    watcher->on["LateUpdate"] = [&] {
        aliveInLateUpdate = pr && jr && GameObject::Find("P/Joining") == joining;
    };
    Take();
    h.StepFrames(1);
    EXPECT_TRUE(aliveInLateUpdate);
    EXPECT_FALSE(pr);
    EXPECT_FALSE(jr);
    EXPECT_TRUE(lr);
    Strings life;
    for (const auto& s : TakeTransitions())
        if (!s.starts_with("W."))
            life.push_back(s);
    EXPECT_EQ(life,
              (Strings{"P.OnDisable", "Joining.OnDisable", "Joining.OnDestroy", "P.OnDestroy"}));
}

TEST_F(Lifecycle, DestructionStartedFromOnDestroyCompletesInTheSameFrame) {
    GameObject* p = GameObject::Create("P");
    auto* pr = p->AddComponent<Recorder>();
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Recorder>();
    Ref<GameObject> otherRef = other, spawnedRef;
    pr->on["OnDestroy"] = [&] {
        // Asked for while destruction is already under way; it must still be carried out in this
        // frame, not left over for the next.
        Object::Destroy(other);
        Object::Destroy(p);  // already going: ignored
        // A child added to the dying object from its own OnDestroy goes with it.
        GameObject* spawned = GameObject::Create("Spawned");
        // Spawned is still an active root at this point, so it gets Awake and OnEnable at once,
        // and only then is put under the dying P.
        spawned->AddComponent<Recorder>();
        spawned->SetParent(p);
        spawnedRef = spawned;
    };
    Object::Destroy(p);
    Take();
    h.StepFrames(1);
    EXPECT_FALSE(otherRef);
    EXPECT_FALSE(spawnedRef);
    // Spawned goes as part of P's subtree, so it is finished before Other, although Other was
    // marked first.
    EXPECT_EQ(
        TakeTransitions(),
        (Strings{"P.OnDisable", "P.OnDestroy", "Spawned.Awake", "Spawned.OnEnable",
                 "Spawned.OnDisable", "Spawned.OnDestroy", "Other.OnDisable", "Other.OnDestroy"}));
    h.StepFrames(2);  // nothing of it is stepped any more
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, FindOrderIsSceneRootsThenSurvivorsDepthFirst) {
    // Created first but expected last: objects kept across scene loads come after all roots of the
    // active scene.
    GameObject* survivor = GameObject::Create("X");
    survivor->SetTag("T");
    Object::DontDestroyOnLoad(survivor);
    GameObject* r = GameObject::Create("R");
    GameObject* rx = GameObject::Create("X");
    rx->SetParent(r);
    GameObject* rootX = GameObject::Create("X");
    for (GameObject* o : {survivor, rx, rootX}) {
        o->SetTag("T");
        o->AddComponent<Recorder>();
    }
    // R stands before the root X, and the search goes down into R's children before it moves on to
    // the next root.
    EXPECT_EQ(GameObject::Find("X"), rx);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("T"),
              (std::vector<GameObject*>{rx, rootX, survivor}));
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>(),
              (std::vector<Recorder*>{rx->GetComponent<Recorder>(), rootX->GetComponent<Recorder>(),
                                      survivor->GetComponent<Recorder>()}));
    // Hiding rx takes it out of the global searches by name and by path, while FindChild from its
    // parent still sees it.
    rx->SetActive(false);
    EXPECT_EQ(GameObject::Find("X"), rootX);
    EXPECT_EQ(GameObject::Find("R/X"), nullptr);
    EXPECT_EQ(r->FindChild("X"), rx);
    rootX->GetComponent<Recorder>()->SetEnabled(false);  // disabled components still count
    // Left are rootX, whose component is disabled but whose object is active, and the survivor.
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>().size(), 2u);
    // In-parents: the object itself first, inactive ones only when asked.
    GameObject* deep = GameObject::Create("Deep");
    deep->SetParent(rx);
    EXPECT_EQ(deep->GetComponentInParent<Recorder>(), nullptr);
    EXPECT_EQ(deep->GetComponentInParent<Recorder>(true), rx->GetComponent<Recorder>());
    EXPECT_EQ(rx->GetComponentInParent<Recorder>(true), rx->GetComponent<Recorder>());
    EXPECT_EQ(r->GetComponentsInChildren<Recorder>(true).size(), 1u);
    EXPECT_TRUE(r->GetComponentsInChildren<Recorder>().empty());
}

TEST_F(Lifecycle, DontDestroyOnLoadOfAChildKeepsItsWholeRoot) {
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    child->SetParent(root);
    Object::DontDestroyOnLoad(child);
    EXPECT_EQ(child->Parent(), root);
    // The child cannot move alone without losing its parent, so the root is moved and takes it
    // along.
    EXPECT_EQ(root->GetScene()->Name(), "DontDestroyOnLoad");
}

TEST_F(Lifecycle, SetParentKeepsWorldRotationAndScaleAndSetsSiblingIndex) {
    GameObject* p = GameObject::Create("P");
    p->GetTransform()->SetLocalEulerAngles({0, 90, 0});
    p->GetTransform()->SetLocalScale({2, 4, 2});
    GameObject* a = GameObject::Create("A");
    a->GetTransform()->SetLocalEulerAngles({0, 30, 0});
    a->GetTransform()->SetLocalScale({4, 4, 4});
    // World values are kept, so the local ones absorb the parent's: the angle becomes 30 - 90 =
    // -60, read back as 300, and the y scale becomes 4 / 4 = 1.
    a->SetParent(p);
    EXPECT_NEAR(a->GetTransform()->EulerAngles().y, 30.0f, 1e-3);
    EXPECT_NEAR(a->GetTransform()->LocalEulerAngles().y, 300.0f, 1e-3);
    EXPECT_NEAR(a->GetTransform()->LossyScale().y, 4.0f, 1e-5);
    EXPECT_NEAR(a->GetTransform()->LocalScale().y, 1.0f, 1e-5);
    GameObject* b = GameObject::Create("B");
    b->SetParent(p);
    GameObject* c = GameObject::Create("C");
    c->SetParent(p);
    // C was added third, at index 2. Moving it to 1 pushes B to 2 and leaves A in place.
    c->SetSiblingIndex(1);
    EXPECT_EQ(p->GetChild(0), a);
    EXPECT_EQ(p->GetChild(1), c);
    EXPECT_EQ(p->GetChild(2), b);
    EXPECT_EQ(b->GetSiblingIndex(), 2);
    c->SetSiblingIndex(99);  // clamped to the last place
    EXPECT_EQ(p->GetChild(2), c);
}

TEST_F(Lifecycle, StartWaitsForAFrameThatBeginsWithTheComponentEnabled) {
    // X's Start enables Y (earlier in order) and Z (later), and hides W: none of them starts
    // in this frame.
    Recorder* r[4];
    const char* names[] = {"Y", "X", "Z", "W"};
    for (int i = 0; i < 4; ++i)
        r[i] = GameObject::Create(names[i])->AddComponent<Recorder>();
    r[0]->SetEnabled(false);
    r[2]->SetEnabled(false);
    r[1]->on["Start"] = [&] {
        r[0]->SetEnabled(true);
        r[2]->SetEnabled(true);
        // W was ready to start in this frame and comes after X; hiding it before its turn takes
        // the Start away.
        r[3]->GetGameObject()->SetActive(false);
    };
    Take();
    h.StepFrames(1);
    EXPECT_TRUE(r[1]->HasStarted());
    EXPECT_FALSE(r[0]->HasStarted());
    EXPECT_FALSE(r[2]->HasStarted());
    EXPECT_FALSE(r[3]->HasStarted());
    h.StepFrames(1);
    EXPECT_TRUE(r[0]->HasStarted());
    EXPECT_TRUE(r[2]->HasStarted());
    EXPECT_FALSE(r[3]->HasStarted());  // never while inactive
    Strings starts;
    for (const auto& s : Take())
        if (s.ends_with(".Start") || s.ends_with("Y.Update") || s.ends_with("Z.Update"))
            starts.push_back(s);
    // Y and Z both start before either of them updates: the start phase is over for all before
    // updates begin. The filter leaves out the updates of X and W.
    EXPECT_EQ(starts, (Strings{"X.Start", "Y.Start", "Z.Start", "Y.Update", "Z.Update"}));
}

namespace {
// Process-wide state of the kind the game keeps, owned by the engine's teardown.
int g_processState = 0;
// Registered once for the whole process, yet it must run for each engine: the test below builds
// two in turn and expects the value to be cleared both times.
const engine::TeardownHook kForgetProcessState([] { g_processState = 0; });
}  // namespace

TEST(Teardown, HooksRunWhenTheEngineGoesAfterItsObjects) {
    for (bool shutDownFirst : {false, true}) {
        SCOPED_TRACE(shutDownFirst ? "after Shutdown" : "without Shutdown");
        // Stays -1 if OnDestroy never runs, which neither 5 nor 0 could show.
        int seenInOnDestroy = -1;
        {
            // The inner scope destroys the harness, and the engine with it, before the final
            // checks.
            testsupport::EngineHarness h;
            g_processState = 5;
            auto* r = GameObject::Create("Keeper")->AddComponent<Recorder>();
            r->on["OnDestroy"] = [&] { seenInOnDestroy = g_processState; };
            if (shutDownFirst)
                h.GetEngine().Shutdown();
            // Shutdown by itself destroys the objects but does not run the hooks, so the value is
            // still there.
            EXPECT_EQ(g_processState, 5);
        }
        EXPECT_EQ(seenInOnDestroy, 5);  // the objects went first, with the state still there
        EXPECT_EQ(g_processState, 0);
    }
}

TEST_F(Lifecycle, FindOrderFollowsTheHierarchyNotTheOrderOfCreation) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    // Components join in the opposite order of where their objects end up.
    for (GameObject* o : {c, b, a})
        o->AddComponent<Recorder>();
    c->SetAsFirstSibling();  // C, A, B
    a->SetParent(b);         // C, B, B/A
    GameObject* survivor = GameObject::Create("S");
    survivor->AddComponent<Recorder>();
    Object::DontDestroyOnLoad(survivor);
    // Added last of all, yet it is listed second on its object's place in the tree: the order of
    // creation counts only among the components of one object.
    Recorder* second = b->AddComponent<Recorder>();  // after B's first, before its children's
    const auto rec = [](GameObject* o) { return o->GetComponent<Recorder>(); };
    EXPECT_EQ(Object::FindObjectsOfType<Recorder>(),
              (std::vector<Recorder*>{rec(c), rec(b), second, rec(a), rec(survivor)}));
    // The single lookup must agree with the head of the list, and move on to B once C is hidden.
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), rec(c));
    c->SetActive(false);
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), rec(b));
}

TEST_F(Lifecycle, StartFollowsRegistrationOrderWhateverOrderComponentsWereEnabledIn) {
    GameObject* go = GameObject::Create("First");
    auto* first = go->AddComponent<Recorder>();
    first->SetEnabled(false);
    GameObject::Create("Second")->AddComponent<Recorder>();
    first->SetEnabled(true);  // enabled after the second one
    Take();
    h.StepFrames(1);
    // First was created earlier, so it starts earlier, even though Second was enabled before it.
    EXPECT_EQ(TakeLifecycle(), (Strings{"First.Start", "Second.Start"}));
}

TEST_F(Lifecycle, DestroyingManySiblingsInOneFrameKeepsTheRestInOrder) {
    GameObject* parent = GameObject::Create("P");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 6; ++i) {
        kids.push_back(GameObject::Create("K" + std::to_string(i)));
        kids.back()->SetParent(parent);
    }
    // Roots go too: the scene's list of roots loses two in the same frame.
    GameObject* r1 = GameObject::Create("R1");
    GameObject* r2 = GameObject::Create("R2");
    GameObject* r3 = GameObject::Create("R3");
    // Takes the first child, two neighbours in the middle, and the roots on both sides of R2.
    // Removing one of a pair shifts the other, so a slip in the indices would spare or drop the
    // wrong object.
    for (GameObject* o : {kids[0], kids[2], kids[3], r1, r3})
        Object::Destroy(o);
    h.StepFrames(1);
    ASSERT_EQ(parent->ChildCount(), 3);
    EXPECT_EQ(parent->GetChild(0), kids[1]);
    EXPECT_EQ(parent->GetChild(1), kids[4]);
    EXPECT_EQ(parent->GetChild(2), kids[5]);
    // The stored sibling indices must be renumbered too: K1, K4 and K5 are now 0, 1 and 2, so K5
    // went from 5 to 2.
    EXPECT_EQ(kids[5]->GetSiblingIndex(), 2);
    kids[5]->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), kids[5]);
    // Moving K5 to the front shifts K1 from 0 to 1.
    EXPECT_EQ(kids[1]->GetSiblingIndex(), 1);
    EXPECT_EQ(r2->GetSiblingIndex(), 1);  // after P
    EXPECT_EQ(engine::SceneManager::GetActiveScene().RootObjects(),
              (std::vector<GameObject*>{parent, r2}));
}

TEST_F(Lifecycle, IsAliveAnswersForARawPointerWithoutReadingTheObject) {
    GameObject* go = GameObject::Create("Gone");
    Recorder* rec = go->AddComponent<Recorder>();
    EXPECT_TRUE(engine::IsAlive(go));
    EXPECT_TRUE(engine::IsAlive(rec));
    Object::Destroy(go);
    EXPECT_TRUE(engine::IsAlive(go));  // until the end of the frame
    h.StepFrames(1);
    // Both are freed now: the answer comes from the engine's table, not from their memory.
    EXPECT_FALSE(engine::IsAlive(go));
    EXPECT_FALSE(engine::IsAlive(rec));
    EXPECT_FALSE(engine::IsAlive(nullptr));
    // The operations that take raw pointers are safe on them too.
    Object::Destroy(go);
    Object::DestroyImmediate(rec);
}

namespace {

struct Speaker {
    virtual ~Speaker() = default;
    virtual std::string Say() const = 0;
};
struct Counter {
    virtual ~Counter() = default;
    virtual int Count() const = 0;
    // Makes Counter larger, which pushes Speaker, the base after it, further into Talker.
    int padding[3] = {1, 2, 3};
};
// Both interfaces stand after the component part, at different places in the object.
class Talker final : public engine::Component, public Counter, public Speaker {
    ENGINE_COMPONENT(Talker)
public:
    std::string word;
    std::string Say() const override { return word; }
    int Count() const override { return static_cast<int>(word.size()); }
};
ENGINE_REGISTER_COMPONENT(Talker);

}  // namespace

// A component asked for as an interface it implements is found on every object of its type,
// at every ask (the answer is remembered per type), and not on a type that lacks it.
TEST_F(Lifecycle, InterfacesAreFoundOnEveryObjectOfATypeAtEveryAsk) {
    std::vector<Talker*> talkers;
    // Words of different lengths (1, 3 and 2), so that an answer from the wrong object shows in
    // both Say and Count.
    for (const char* word : {"a", "bcd", "ef"}) {
        GameObject* go = GameObject::Create(word);
        // Put ahead of the Talker, so the lookup has to pass over a component that does not
        // implement the interface.
        go->AddComponent<Recorder>();
        talkers.push_back(go->AddComponent<Talker>());
        talkers.back()->word = word;
    }
    GameObject* plain = GameObject::Create("plain");
    plain->AddComponent<Recorder>();
    // The first round makes the engine work out its answer for each type; the later ones have to
    // get the same from what it remembered.
    for (int round = 0; round < 3; ++round) {
        for (Talker* t : talkers) {
            const GameObject* go = t->GetGameObject();
            Speaker* speaker = go->GetComponent<Speaker>();
            Counter* counter = go->GetComponent<Counter>();
            // The cast shifts the pointer to where this base lies in the Talker, so equality shows
            // that the lookup applied the same shift. It is an ASSERT because calling Say or Count
            // through a misplaced pointer would be undefined.
            ASSERT_EQ(speaker, static_cast<Speaker*>(t));
            ASSERT_EQ(counter, static_cast<Counter*>(t));
            EXPECT_EQ(speaker->Say(), t->word);
            EXPECT_EQ(counter->Count(), static_cast<int>(t->word.size()));
        }
        // Asked in each round too: a hit remembered for Talker must not leak to an object that has
        // only a Recorder.
        EXPECT_EQ(plain->GetComponent<Speaker>(), nullptr);
    }
}
