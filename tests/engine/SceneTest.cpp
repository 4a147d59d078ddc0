/*
 * Exercises scene loading, prefab instantiation, copying of live objects and the errors that bad
 * documents give. Recorder components append their lifecycle calls to one shared log, and tests
 * compare that log with the expected order. The Scenes tests use documents found through the
 * harness, while most Documents tests pass JSON text to Prefab::FromText and instantiate the
 * result. A load takes effect in the next stepped frame, and failed loads are read from
 * SceneManager's error list, whereas a failed instantiation throws. The log outlives a single
 * test, so it has to be cleared before a comparison.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/scene/Rigidbody.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineHarness.h"

using engine::GameObject;
using engine::Object;
using engine::Ref;
using engine::SceneManager;
using enginetest::Log;
using enginetest::Recorder;
using Strings = std::vector<std::string>;

namespace {

// Fixture for tests that need one engine and an empty log at the start.
class Scenes : public ::testing::Test {
protected:
    void SetUp() override { Log().clear(); }
    // Drains the log, so each call returns only what happened since the previous one. Entries
    // containing Update are left out, which covers FixedUpdate and LateUpdate too; an object with
    // that word in its name would vanish from the result as well.
    Strings TakeLifecycle() {
        Strings out;
        for (auto& s : Log())
            if (s.find("Update") == std::string::npos)
                out.push_back(s);
        Log().clear();
        return out;
    }
    testsupport::EngineHarness h;
};

}  // namespace

TEST_F(Scenes, LoadRunsAwakeAndEnableOfAllThenTheEventThenStarts) {
    SceneManager::SceneLoaded().AddListener(
        [](engine::Scene& s) { Log().push_back("loaded:" + s.Name()); });
    h.LoadScene("First");
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "First");
    EXPECT_EQ(SceneManager::GetActiveScene().BuildIndex(), 0);
    // Awake and OnEnable come as a pair for one object before the next object's turn. No Start may
    // run before the loaded event, so listeners see objects that are awake but not started.
    EXPECT_EQ(TakeLifecycle(), (Strings{"A.Awake", "A.OnEnable", "Child.Awake", "Child.OnEnable",
                                        "loaded:First", "A.Start", "Child.Start"}));
    // A reference field resolved by path across roots.
    auto* a = h.Find("A")->GetComponent<Recorder>();
    // The field belongs to A while the object lies under another root, so paths can be resolved
    // only when all roots have been built.
    EXPECT_EQ(a->target.Get(), h.Find("B/Child"));
    // The inactive root was built but is not found and did not wake.
    EXPECT_EQ(h.Find("Off"), nullptr);
}

TEST_F(Scenes, LoadReplacesTheSceneButKeepsSurvivorsWithTheirRoutines) {
    h.LoadScene("First");
    GameObject* keeper = GameObject::Create("Keeper");
    auto* kr = keeper->AddComponent<Recorder>();
    // Has to be set before the load is asked for, as the keeper was created in the scene that is
    // about to go.
    Object::DontDestroyOnLoad(keeper);
    int ticks = 0;
    auto body = [](int* count) -> engine::Routine {
        for (;;) {
            ++*count;
            co_await engine::NextFrame();
        }
    };
    kr->StartCoroutine(body(&ticks));
    Ref<GameObject> a = h.Find("A");
    // Throws away the entries of the first load so that the log taken later begins with the old
    // scene going.
    TakeLifecycle();

    // Only requests the load; the swap happens in the next StepFrames.
    SceneManager::LoadScene(1);
    EXPECT_TRUE(a);  // nothing happens before the next frame
    h.StepFrames(1);
    EXPECT_FALSE(a);
    EXPECT_TRUE(Ref<GameObject>(keeper));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Second");
    Strings log = TakeLifecycle();
    // Old scene: all OnDisable, then all OnDestroy; then the new scene wakes.
    ASSERT_GE(log.size(), 6u);
    // OnDisable runs from parent to child and OnDestroy from child to parent. The size check
    // before it keeps the iterator range within the log.
    EXPECT_EQ(Strings(log.begin(), log.begin() + 4),
              (Strings{"A.OnDisable", "Child.OnDisable", "Child.OnDestroy", "A.OnDestroy"}));
    EXPECT_NE(h.Find("PanelInScene"), nullptr);  // a nested prefab instance keeps its given name
    EXPECT_NE(h.Find("Keeper"), nullptr);
    const int before = ticks;
    h.StepFrames(2);
    // One tick per frame: the survivor's routine was neither stopped by the load nor started a
    // second time.
    EXPECT_EQ(ticks, before + 2);
}

TEST_F(Scenes, ReloadingTheActiveSceneBuildsItAfresh) {
    h.LoadScene("First");
    Ref<GameObject> oldA = h.Find("A");
    h.LoadScene("First");
    // The Ref reads false once its object is destroyed, so this shows that the old A is gone and
    // the A found next is a new object, although both have the same name.
    EXPECT_FALSE(oldA);
    EXPECT_NE(h.Find("A"), nullptr);
}

// Covers a name and a build index that match no scene. In both cases the request is dropped with
// the current scene still loaded, so A can be found afterwards.
TEST_F(Scenes, MissingSceneOrIndexLeavesTheLoadedSceneInPlace) {
    h.LoadScene("First");
    h.LoadScene("NoSuchScene");
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "First");
    SceneManager::LoadScene(99);
    h.StepFrames(1);
    EXPECT_NE(h.Find("A"), nullptr);
}

TEST_F(Scenes, TimeScaleSurvivesLoads) {
    engine::Time::SetTimeScale(0.5f);
    h.LoadScene("First");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
}

TEST_F(Scenes, PrefabInstantiationIsADeepIndependentCopy) {
    GameObject* p1 = h.Instantiate("prefab/Panel");
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->Name(), "Panel(Clone)");
    EXPECT_EQ(p1->GetTransform()->LocalPosition(), glm::vec3(1, 2, 3));
    auto* r1 = p1->GetComponent<Recorder>();
    EXPECT_EQ(r1->value, 7);
    // The prefab stores paths, and each instance turns them into its own objects and components,
    // so the result lies inside p1.
    EXPECT_EQ(r1->target.Get(), p1->FindChild("Top/Title"));
    EXPECT_EQ(r1->peer.Get(), p1->FindChild("Top/Title")->GetComponent<Recorder>());
    // A reference to "" is the root itself.
    EXPECT_EQ(p1->FindChild("Top/Title")->GetComponent<Recorder>()->peer.Get(), r1);
    EXPECT_FALSE(p1->FindChild("Hidden")->ActiveSelf());

    GameObject* p2 = h.Instantiate("prefab/Panel");
    // Changed after p2 was made, so a component shared between the two instances would show 99 in
    // p2 as well.
    r1->value = 99;
    EXPECT_EQ(p2->GetComponent<Recorder>()->value, 7);
    EXPECT_NE(p2->FindChild("Top/Title"), p1->FindChild("Top/Title"));
}

TEST_F(Scenes, CopyOfALiveObjectKeepsCurrentValuesAndRemapsInnerReferences) {
    GameObject* p1 = h.Instantiate("prefab/Panel");
    GameObject* outside = GameObject::Create("Outside");
    auto* r1 = p1->GetComponent<Recorder>();
    r1->value = 42;
    // Gives one reference a target outside the copied tree, while the root's target stays inside
    // it. The two must be treated differently in the copy.
    p1->FindChild("Top/Title")->GetComponent<Recorder>()->target = outside;
    p1->FindChild("Top")->SetActive(false);
    Log().clear();

    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetLocalPosition({100, 0, 0});
    GameObject* copy = Object::Instantiate(p1, parent);
    // The suffix is added to the current name, so copying an instance that already carries it
    // gives it twice.
    EXPECT_EQ(copy->Name(), "Panel(Clone)(Clone)");
    EXPECT_EQ(copy->Parent(), parent);
    // With a parent, the local values stay.
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), glm::vec3(1, 2, 3));
    auto* c1 = copy->GetComponent<Recorder>();
    EXPECT_EQ(c1->value, 42);
    // Still pointing into p1 here would tie the copy to its template. The child is found even
    // though Top is inactive.
    EXPECT_EQ(c1->target.Get(), copy->FindChild("Top/Title"));  // inside: remapped
    auto* title = copy->FindChild("Top/Title")->GetComponent<Recorder>();
    EXPECT_EQ(title->target.Get(), outside);  // outside: kept
    EXPECT_FALSE(copy->FindChild("Top")->ActiveSelf());
}

TEST_F(Scenes, MissingPrefabIsAnEmptyResult) {
    EXPECT_EQ(h.Instantiate("prefab/Nothing"), nullptr);
    // A path that climbs with .. gives the same empty result as a prefab that does not exist, not
    // an exception.
    EXPECT_EQ(h.Instantiate("../engine/resources/prefab/Panel"), nullptr);
}

TEST_F(Scenes, ListenersSubscribedInOnEnableHearTheLoadAndStartsPrecedeTheFirstFixedStep) {
    SceneManager::LoadScene("Listener");  // the first scene of the run
    h.StepFrames(1, 0.02);                // a frame with one fixed step
    // Read straight from the log, because the order of the update calls matters here and
    // TakeLifecycle would remove them. All Start calls come before the first FixedUpdate, though
    // the load and the fixed step share a frame.
    EXPECT_EQ(Log(),
              (Strings{"L.Awake", "L.OnEnable", "M.Awake", "M.OnEnable", "L.loaded:Listener",
                       "M.loaded:Listener", "L.Start", "M.Start", "L.FixedUpdate", "M.FixedUpdate",
                       "L.Update", "M.Update", "L.LateUpdate", "M.LateUpdate"}));
    Log().clear();
    // A reload goes the same way; the old scene is gone to completion first (OnDestroy in
    // reverse order), and only the new listeners hear the event.
    SceneManager::LoadScene("Listener");
    h.StepFrames(1, 0.01);
    // Each object has just one loaded entry. A listener left over from the old scene would add a
    // second one.
    EXPECT_EQ(TakeLifecycle(),
              (Strings{"L.OnDisable", "M.OnDisable", "M.OnDestroy", "L.OnDestroy", "L.Awake",
                       "L.OnEnable", "M.Awake", "M.OnEnable", "L.loaded:Listener",
                       "M.loaded:Listener", "L.Start", "M.Start"}));
}

TEST_F(Scenes, ObjectsCreatedOrDestroyedWhileTheOldSceneGoesAreHandled) {
    h.LoadScene("First");
    GameObject* keeper = GameObject::Create("Keeper");
    Object::DontDestroyOnLoad(keeper);
    Ref<GameObject> keeperRef = keeper, spawned;
    auto* a = h.Find("A")->GetComponent<Recorder>();
    // The hook runs inside StepFrames and refers to locals of this test, which are alive then. It
    // creates and destroys objects in the middle of the unload, when the engine is walking through
    // the old scene.
    a->on["OnDestroy"] = [&] {
        // Created in the scene that is going: it goes too, nothing of it stays findable.
        GameObject* s = GameObject::Create("Spawned");
        s->AddComponent<Recorder>();
        spawned = s;
        // Destroying a survivor from here takes effect at the end of the frame as usual.
        Object::Destroy(keeper);
    };
    SceneManager::LoadScene("Second");
    h.StepFrames(1);
    EXPECT_FALSE(spawned);
    EXPECT_EQ(h.Find("Spawned"), nullptr);
    // The survivor outlasts the load itself but not the frame, as the request made in the hook is
    // carried out when that frame ends.
    EXPECT_FALSE(keeperRef);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Second");
    h.StepFrames(2);  // nothing dangling is stepped
}

TEST_F(Scenes, MalformedSceneLeavesTheLoadedOneAndReportsWhy) {
    struct Case {
        const char* scene;
        const char* reason;  // part of the reported error
    };
    const Case cases[] = {
        {"Broken", "not a JSON object"},
        {"UnknownType", "unknown component type \"NoSuchComponent\""},
        {"BadField", "field \"value\" of Recorder"},
        {"BadReference", "no object at path \"Nowhere/Child\""},
    };
    h.LoadScene("First");
    Ref<GameObject> a = h.Find("A");
    // Reading the errors also removes them. Starting from an empty list lets each case expect
    // exactly one error of its own.
    EXPECT_TRUE(SceneManager::TakeLoadErrors().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Log().clear();
        h.LoadScene(c.scene);
        EXPECT_EQ(SceneManager::GetActiveScene().Name(), "First");
        EXPECT_TRUE(a);
        // A document is checked completely before the old scene is touched. If unloading came
        // first, OnDisable and OnDestroy entries would show up here.
        EXPECT_EQ(TakeLifecycle(), Strings{});  // nothing of the old scene went, nothing new woke
        auto errors = SceneManager::TakeLoadErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.scene), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    }
    EXPECT_TRUE(SceneManager::TakeLoadErrors().empty());
}

TEST_F(Scenes, InstantiateKeepsActiveAndEnabledFlagsAndWakesOnlyWhatIsActive) {
    GameObject* t = h.Instantiate("prefab/Toggled");
    ASSERT_NE(t, nullptr);
    // The copy is named before it wakes.
    EXPECT_EQ(TakeLifecycle(), (Strings{"Toggled(Clone).Awake", "On.Awake", "On.OnEnable"}));
    EXPECT_FALSE(t->GetComponent<Recorder>()->Enabled());
    // A copy of the live object: same flags, current values, the same wake-up.
    t->GetComponent<Recorder>()->value = 11;
    GameObject* copy = Object::Instantiate(t);
    EXPECT_EQ(copy->Name(), "Toggled(Clone)(Clone)");
    EXPECT_EQ(TakeLifecycle(), (Strings{"Toggled(Clone)(Clone).Awake", "On.Awake", "On.OnEnable"}));
    EXPECT_FALSE(copy->GetComponent<Recorder>()->Enabled());
    EXPECT_EQ(copy->GetComponent<Recorder>()->value, 11);
    EXPECT_FALSE(copy->FindChild("Off")->ActiveSelf());
    copy->FindChild("Off")->SetActive(true);
    // The Awake that was held back comes with the first activation, followed by OnEnable, just as
    // for an object that was active from the start.
    EXPECT_EQ(TakeLifecycle(), (Strings{"Off.Awake", "Off.OnEnable"}));
}

TEST_F(Scenes, InstantiatePlacesTheCopyByItsTemplate) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetLocalPosition({100, 0, 0});
    // A prefab under a parent keeps its local values.
    GameObject* underParent = h.Instantiate("prefab/Panel", parent);
    EXPECT_EQ(underParent->Parent(), parent);
    EXPECT_EQ(underParent->GetTransform()->LocalPosition(), glm::vec3(1, 2, 3));
    // The local position (1, 2, 3) under a parent at (100, 0, 0) gives (101, 2, 3) in the world.
    EXPECT_EQ(underParent->GetTransform()->Position(), glm::vec3(101, 2, 3));
    // A copy of a live child without a parent: a root at the template's world pose.
    GameObject* title = underParent->FindChild("Top/Title");
    title->GetTransform()->SetLocalPosition({0, 1, 0});
    // Without a parent the copy cannot simply keep its local values: they were relative to Top and
    // the panel. It takes over the world position, and the scale of 2 that came from above becomes
    // its own.
    GameObject* copy = Object::Instantiate(title);
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_EQ(copy->GetTransform()->Position(), title->GetTransform()->Position());
    EXPECT_EQ(copy->GetTransform()->LocalScale(), glm::vec3(2, 2, 2));  // the panel's scale
    // The explicit position and rotation overload sets the world pose.
    GameObject* placed =
        Object::Instantiate(title, glm::vec3(5, 6, 7), glm::quat(1, 0, 0, 0), parent);
    EXPECT_EQ(placed->Parent(), parent);
    // The position given is a world position even though a parent is passed too. Under the parent
    // at x = 100, the local x has to be -95 to arrive at 5.
    EXPECT_EQ(placed->GetTransform()->Position(), glm::vec3(5, 6, 7));
}

// Each row is valid JSON with an object at the top, so FromText accepts it and the error appears
// only on instantiation. Text that is not an object, or not JSON, already fails in FromText, as
// the last two checks show.
TEST(Documents, MalformedPrefabGivesAClearErrorAndBuildsNothing) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each reason is a part of the expected message, so the wording around it may change without
    // breaking the test.
    const Case cases[] = {
        {R"({"name": 5})", "\"name\" is not a text"},
        {R"({"active": "yes"})", "\"active\" is not true or false"},
        {R"({"layer": 1.5})", "\"layer\" is not a whole number"},
        {R"({"layer": 3000000000})", "\"layer\" is 3000000000, beyond the int range"},
        {R"({"components": {}})", "\"components\" is not an array"},
        {R"({"components": [7]})", "component entry is not a JSON object"},
        {R"({"components": [{"value": 1}]})", "has no \"type\""},
        {R"({"components": [{"type": "Nope"}]})", "unknown component type \"Nope\""},
        {R"({"components": [{"type": "Recorder", "enabled": 1}]})", "\"enabled\""},
        {R"({"components": [{"type": "Recorder", "value": "x"}]})", "field \"value\" of Recorder"},
        {R"({"components": [{"type": "Recorder", "target": "No/Such"}]})", "no object at path"},
        {R"({"components": [{"type": "Transform", "position": [1, 2]}]})", "field \"position\""},
        {R"({"children": [5]})", "object entry is not a JSON object"},
        {R"({"children": {}})", "\"children\" is not an array"},
        {R"({"children": [{"prefab": 3}]})", "\"prefab\" is not a path"},
        {R"({"children": [{"prefab": "prefab/Nothing"}]})", "missing prefab \"prefab/Nothing\""},
        {R"({"children": [{"prefab": "prefab/Loop"}]})", "nested too deeply"},
        {R"({"children": [{"prefab": "prefab/Panel", "position": [1]}]})", "\"position\""},
    };
    testsupport::EngineHarness h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Log().clear();
        auto prefab = engine::Prefab::FromText(c.json);
        // Written out instead of using EXPECT_THROW because the message has to be examined too.
        try {
            Object::Instantiate(prefab);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        // Neither objects nor log entries are left, so an error deep in the document must not
        // leave behind the parts read before it.
        EXPECT_TRUE(SceneManager::GetActiveScene().RootObjects().empty());
        EXPECT_TRUE(Log().empty());
    }
    EXPECT_THROW(engine::Prefab::FromText("[1]"), std::runtime_error);
    EXPECT_THROW(engine::Prefab::FromText("{oops"), std::runtime_error);
}

// A number is checked against its field before it is converted: one past the field's range, or
// a fraction in a whole-number field, is a load error naming the field and the document.
TEST(Documents, NumbersMustFitTheirField) {
    struct Case {
        const char* component;  // a component entry
        const char* reason;     // empty: the entry reads
    };
    // The int rows sit on both sides of the limits: 2147483647 reads and 2147483648 does not. The
    // row with 2^64 - 1 would turn into a plausible -1 if it were narrowed before the check, and
    // 1e39 fits a double but not a float.
    const Case cases[] = {
        {R"({"type": "Recorder", "value": 3e9})", "field \"value\" of Recorder"},
        {R"({"type": "Recorder", "value": -3e9})", "from -2147483648 to 2147483647"},
        {R"({"type": "Recorder", "value": 2147483648})", "from -2147483648 to 2147483647"},
        {R"({"type": "Recorder", "value": 18446744073709551615})", "field \"value\""},
        {R"({"type": "Recorder", "value": 1e300})", "field \"value\""},
        {R"({"type": "Recorder", "value": 1.5})", "expected a whole number, found 1.5"},
        {R"({"type": "Recorder", "value": true})", "expected a whole number"},
        {R"({"type": "Text", "fontSize": 3e9})", "field \"fontSize\" of Text"},
        {R"({"type": "Text", "alignment": 3e9})", "field \"alignment\" of Text"},
        {R"({"type": "Text", "alignment": -1.5})", "field \"alignment\" of Text"},
        {R"({"type": "Transform", "position": [1e300, 0, 0]})", "field \"position\""},
        {R"({"type": "Text", "color": [1, 1, 1e39]})", "field \"color\""},
        {R"({"type": "Recorder", "value": 2147483647})", ""},
        {R"({"type": "Recorder", "value": -2147483648})", ""},
        {R"({"type": "Recorder", "value": 2.0})", ""},
    };
    testsupport::EngineHarness h;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        auto prefab = engine::Prefab::FromText(std::string(R"({"name": "Probe", "components": [)") +
                                               c.component + "]}");
        try {
            GameObject* built = Object::Instantiate(prefab);
            // Reached when the entry was read, which is right only for rows with an empty reason.
            // The catch branch checks the opposite, so each row is tested in one of the two ways.
            EXPECT_EQ(std::string(c.reason), "") << "read without an error";
            Object::DestroyImmediate(built);
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(std::string(c.reason), "") << what;
            // A reverse search from position 0 can match only at the very start, so this tests for
            // a prefix.
            EXPECT_EQ(what.rfind("prefab: ", 0), 0u) << what;  // the document comes first
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
        }
    }
    // Whole numbers written with a fraction part read as the number.
    auto two = engine::Prefab::FromText(R"({"components": [{"type": "Recorder", "value": 2.0}]})");
    EXPECT_EQ(Object::Instantiate(two)->GetComponent<Recorder>()->value, 2);
}

// Enumeration fields read the name of a value as well as its number.
TEST(Documents, EnumerationsReadByNameOrNumber) {
    testsupport::EngineHarness h;
    // Wraps a list of component entries into a document with a single object and returns that
    // object.
    auto build = [](const std::string& components) {
        return Object::Instantiate(
            engine::Prefab::FromText(R"({"components": [)" + components + "]}"));
    };
    GameObject* named = build(R"({"type": "RectTransform"},
        {"type": "Text", "alignment": "LowerRight"},
        {"type": "GridLayoutGroup", "startCorner": "LowerLeft", "constraint": "FixedRowCount"})");
    EXPECT_EQ(named->GetComponent<engine::Text>()->alignment, engine::TextAnchor::LowerRight);
    auto* grid = named->GetComponent<engine::GridLayoutGroup>();
    EXPECT_EQ(grid->startCorner, engine::GridLayoutGroup::Corner::LowerLeft);
    EXPECT_EQ(grid->constraint, engine::GridLayoutGroup::Constraint::FixedRowCount);
    // The key is imageType because type already names the component class; the value ends up in
    // the member called type.
    GameObject* numbered = build(R"({"type": "RectTransform"}, {"type": "Image", "imageType": 3})");
    EXPECT_EQ(numbered->GetComponent<engine::Image>()->type, engine::Image::Type::Filled);
    // Uses the name Extrapolate to reach an enumeration in a different module and checks that it
    // is read from the name, not a number.
    GameObject* lastName = build(R"({"type": "Rigidbody", "interpolation": "Extrapolate"})");
    EXPECT_EQ(lastName->GetComponent<engine::Rigidbody>()->interpolation,
              engine::RigidbodyInterpolation::Extrapolate);

    // A name is matched exactly; the error lists the names there are.
    try {
        // Differs from a valid name only in the case of its first letter, so a comparison that
        // ignores case would let it through.
        build(R"({"type": "Text", "alignment": "middleCenter"})");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("field \"alignment\" of Text"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("\"middleCenter\" names no value (UpperLeft, "
                                             "UpperCenter, UpperRight, MiddleLeft, MiddleCenter"),
                  std::string::npos)
            << e.what();
    }
}

namespace {
// Component classes without a registered type of their own.
class Bare : public engine::Component {};
// Looked up by its registered type it would pass for a Recorder, and a copy would silently become
// one. The test below expects a refusal that names this class.
class Unlisted : public Recorder {};  // answers with its base's type
}  // namespace

// A live copy reproduces every component or refuses, naming the class it cannot reproduce;
// a document cannot place a base of other types.
TEST(Documents, WhatCannotBeReproducedIsAnErrorNamingIt) {
    testsupport::EngineHarness h;
    struct Case {
        std::function<void(GameObject*)> add;
        const char* named;
    };
    // The expected texts include the enclosing unnamed namespace, so moving or renaming these
    // classes changes them.
    const Case cases[] = {
        {[](GameObject* o) { o->AddComponent<Bare>(); },
         "its component (anonymous namespace)::Bare"},
        {[](GameObject* o) { o->AddComponent<Unlisted>(); }, "(anonymous namespace)::Unlisted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        GameObject* original = GameObject::Create("Original");
        original->AddComponent<Recorder>();
        GameObject::Create("Child")->SetParent(original);
        // The component goes on the child while the root holds only a Recorder that can be copied.
        // The refusal must therefore come before the root is built, not on reaching the child.
        c.add(original->FindChild("Child"));
        // Counted with the original already in the scene; a half-built copy would raise the
        // number.
        const auto roots = SceneManager::GetActiveScene().RootObjects().size();
        try {
            Object::Instantiate(original);
            ADD_FAILURE() << "copied";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("cannot copy \"Child\""), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
        EXPECT_EQ(SceneManager::GetActiveScene().RootObjects().size(), roots);  // nothing built
        Object::DestroyImmediate(original);
    }
    auto base = engine::Prefab::FromText(R"({"components": [{"type": "Graphic"}]})");
    EXPECT_THROW(
        {
            try {
                Object::Instantiate(base);
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("\"Graphic\" is a base of other types"),
                          std::string::npos)
                    << e.what();
                // Passes the same exception on to EXPECT_THROW, so that both its text and its type
                // are checked.
                throw;
            }
        },
        std::runtime_error);
}

// A nested prefab instance overrides any field of any object in it; reference fields of an
// override are paths of the document that nests it.
TEST(Documents, NestedPrefabOverridesAnyField) {
    testsupport::EngineHarness h;
    // An override without an object key applies to the root of the nested prefab, and object paths
    // start at that root. The target P/Top, however, starts at Holder and so contains the name P
    // given to the instance.
    auto holder = engine::Prefab::FromText(R"({"name": "Holder", "children": [
        {"prefab": "prefab/Panel", "name": "P", "overrides": [
            {"type": "Recorder", "value": 70, "label": "over", "target": "P/Top"},
            {"object": "Top/Title", "type": "Recorder", "value": 10, "enabled": false},
            {"object": "Hidden", "name": "Shown", "active": true, "tag": "Player", "layer": 5}
        ]}]})");
    GameObject* built = Object::Instantiate(holder);
    GameObject* panel = built->FindChild("P");
    ASSERT_NE(panel, nullptr);
    auto* root = panel->GetComponent<Recorder>();
    EXPECT_EQ(root->value, 70);
    EXPECT_EQ(root->label, "over");
    EXPECT_EQ(root->target.Get(), panel->FindChild("Top"));
    EXPECT_EQ(root->peer.Get(), panel->FindChild("Top/Title")->GetComponent<Recorder>());  // kept
    auto* title = panel->FindChild("Top/Title")->GetComponent<Recorder>();
    EXPECT_EQ(title->value, 10);
    EXPECT_FALSE(title->Enabled());
    // The override also renames Hidden, so the object can be found only under its new name
    // afterwards.
    GameObject* shown = panel->FindChild("Shown");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->ActiveInHierarchy());
    EXPECT_EQ(shown->Tag(), "Player");
    EXPECT_EQ(shown->Layer(), 5);
    EXPECT_EQ(shown->GetComponent<Recorder>()->label, "hidden");  // fields not overridden stay

    struct Case {
        const char* overrides;
        const char* reason;
    };
    // In the last row, Top exists inside the panel but not directly under the nesting document's
    // root, where reference paths begin, so it is not found.
    const Case cases[] = {
        {R"({})", "\"overrides\" of \"Panel\" is not an array"},
        {R"([3])", "an override of \"Panel\" is not a JSON object"},
        {R"([{"object": "Nope", "active": false}])", "names no object \"Nope\""},
        {R"([{"object": "Top", "type": "Recorder"}])", "names no Recorder on \"Top\""},
        {R"([{"type": "Nothing"}])", "unknown component type \"Nothing\""},
        {R"([{"type": "Recorder", "value": "x"}])", "field \"value\" of Recorder"},
        {R"([{"type": "Recorder", "target": "Top"}])", "no object at path \"Top\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overrides);
        auto prefab = engine::Prefab::FromText(
            std::string(R"({"children": [{"prefab": "prefab/Panel", "overrides": )") + c.overrides +
            "}]}");
        try {
            Object::Instantiate(prefab);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

// The bound must count objects across nested prefabs, not files or children of one document, since
// a few small files can multiply into a huge tree.
TEST(Documents, OneInstantiationCreatesAtMostTenThousandObjects) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "prefab");
    // Seventeen small files, each holding two copies of the next: 131071 objects.
    for (int level = 0; level < 16; ++level) {
        const std::string next = "\"prefab/p" + std::to_string(level + 1) + "\"";
        std::ofstream(dir.Path() / "prefab" / ("p" + std::to_string(level) + ".prefab"))
            << R"({"children": [{"prefab": )" << next << R"(}, {"prefab": )" << next << "}]}";
    }
    // The last file holds no children and ends the chain. Level n appears 2^n times, so levels 0
    // to 16 add up to 2^17 - 1 = 131071.
    std::ofstream(dir.Path() / "prefab" / "p16.prefab") << "{}";
    // Flat documents on both sides of the bound.
    const auto flat = [&](const std::string& name, int children) {
        // Closed when the lambda returns, so the text is on disk before the harness loads it.
        std::ofstream file(dir.Path() / "prefab" / (name + ".prefab"));
        file << R"({"children": [)";
        for (int i = 0; i < children; ++i)
            file << (i ? ",{}" : "{}");
        file << "]}";
    };
    // The root counts too: 9999 children make exactly 10000 objects, which is allowed, and 10000
    // children make 10001, which is not.
    flat("Largest", 9999);
    flat("TooLarge", 10000);
    testsupport::HarnessOptions options;
    // Set before the harness is built from these options. The directory is declared earlier still,
    // so it outlives the engine that reads from it.
    options.resources = dir.Path();
    testsupport::EngineHarness h(options);

    for (const char* path : {"prefab/p0", "prefab/TooLarge"}) {
        SCOPED_TRACE(path);
        const auto prefab = engine::Resources::Load<engine::Prefab>(path);
        // Loading the prefab succeeds; the bound applies only when it is instantiated.
        ASSERT_TRUE(prefab);
        try {
            Object::Instantiate(prefab);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + path +
                                                 "\" would create more "
                                                 "than 10000 objects"),
                      std::string::npos)
                << e.what();
        }
        EXPECT_TRUE(SceneManager::GetActiveScene().RootObjects().empty());
    }
    GameObject* largest =
        Object::Instantiate(engine::Resources::Load<engine::Prefab>("prefab/Largest"));
    EXPECT_EQ(largest->ChildCount(), 9999);
}

TEST_F(Scenes, TheWholeSceneIsInPlaceBeforeTheFirstAwake) {
    h.LoadScene("Census");
    // The first root's Awake finds itself and the active later root (not yet awake), not
    // the inactive one.
    EXPECT_TRUE(enginetest::Census::foundItself);
    // Waking each root as soon as it was built would give 0 here, because the later root would not
    // exist yet.
    EXPECT_EQ(enginetest::Census::seen, 1);
}
