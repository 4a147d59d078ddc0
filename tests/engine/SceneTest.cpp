#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "support/EngineHarness.h"

using engine::GameObject;
using engine::Object;
using engine::Ref;
using engine::SceneManager;
using enginetest::Log;
using enginetest::Recorder;
using Strings = std::vector<std::string>;

namespace {

class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        enginetest::RegisterTestComponents();
        Log().clear();
    }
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
    EXPECT_EQ(TakeLifecycle(), (Strings{"A.Awake", "A.OnEnable", "Child.Awake", "Child.OnEnable",
                                        "loaded:First", "A.Start", "Child.Start"}));
    // A reference field resolved by path across roots.
    auto* a = h.Find("A")->GetComponent<Recorder>();
    EXPECT_EQ(a->target.Get(), h.Find("B/Child"));
    // The inactive root was built but is not found and did not wake.
    EXPECT_EQ(h.Find("Off"), nullptr);
}

TEST_F(Scenes, LoadReplacesTheSceneButKeepsSurvivorsWithTheirRoutines) {
    h.LoadScene("First");
    GameObject* keeper = GameObject::Create("Keeper");
    auto* kr = keeper->AddComponent<Recorder>();
    Object::DontDestroyOnLoad(keeper);
    int ticks = 0;
    auto body = [&]() -> engine::Routine {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    };
    kr->StartCoroutine(body());
    Ref<GameObject> a = h.Find("A");
    TakeLifecycle();

    SceneManager::LoadScene(1);
    EXPECT_TRUE(a);  // nothing happens before the next frame
    h.StepFrames(1);
    EXPECT_FALSE(a);
    EXPECT_TRUE(Ref<GameObject>(keeper));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Second");
    Strings log = TakeLifecycle();
    // Old scene: all OnDisable, then all OnDestroy; then the new scene wakes.
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(Strings(log.begin(), log.begin() + 4),
              (Strings{"A.OnDisable", "Child.OnDisable", "Child.OnDestroy", "A.OnDestroy"}));
    EXPECT_NE(h.Find("PanelInScene"), nullptr);  // a nested prefab instance keeps its given name
    EXPECT_NE(h.Find("Keeper"), nullptr);
    const int before = ticks;
    h.StepFrames(2);
    EXPECT_EQ(ticks, before + 2);
}

TEST_F(Scenes, ReloadingTheActiveSceneBuildsItAfresh) {
    h.LoadScene("First");
    Ref<GameObject> oldA = h.Find("A");
    h.LoadScene("First");
    EXPECT_FALSE(oldA);
    EXPECT_NE(h.Find("A"), nullptr);
}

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
    EXPECT_EQ(r1->target.Get(), p1->FindChild("Top/Title"));
    EXPECT_EQ(r1->peer.Get(), p1->FindChild("Top/Title")->GetComponent<Recorder>());
    // A reference to "" is the root itself.
    EXPECT_EQ(p1->FindChild("Top/Title")->GetComponent<Recorder>()->peer.Get(), r1);
    EXPECT_FALSE(p1->FindChild("Hidden")->ActiveSelf());

    GameObject* p2 = h.Instantiate("prefab/Panel");
    r1->value = 99;
    EXPECT_EQ(p2->GetComponent<Recorder>()->value, 7);
    EXPECT_NE(p2->FindChild("Top/Title"), p1->FindChild("Top/Title"));
}

TEST_F(Scenes, CopyOfALiveObjectKeepsCurrentValuesAndRemapsInnerReferences) {
    GameObject* p1 = h.Instantiate("prefab/Panel");
    GameObject* outside = GameObject::Create("Outside");
    auto* r1 = p1->GetComponent<Recorder>();
    r1->value = 42;
    p1->FindChild("Top/Title")->GetComponent<Recorder>()->target = outside;
    p1->FindChild("Top")->SetActive(false);
    Log().clear();

    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetLocalPosition({100, 0, 0});
    GameObject* copy = Object::Instantiate(*p1, parent);
    EXPECT_EQ(copy->Name(), "Panel(Clone)(Clone)");
    EXPECT_EQ(copy->Parent(), parent);
    // With a parent, the local values stay.
    EXPECT_EQ(copy->GetTransform()->LocalPosition(), glm::vec3(1, 2, 3));
    auto* c1 = copy->GetComponent<Recorder>();
    EXPECT_EQ(c1->value, 42);
    EXPECT_EQ(c1->target.Get(), copy->FindChild("Top/Title"));  // inside: remapped
    auto* title = copy->FindChild("Top/Title")->GetComponent<Recorder>();
    EXPECT_EQ(title->target.Get(), outside);  // outside: kept
    EXPECT_FALSE(copy->FindChild("Top")->ActiveSelf());
}

TEST_F(Scenes, MissingPrefabIsAnEmptyResult) {
    EXPECT_EQ(h.Instantiate("prefab/Nothing"), nullptr);
    EXPECT_EQ(h.Instantiate("../engine/resources/prefab/Panel"), nullptr);
}
