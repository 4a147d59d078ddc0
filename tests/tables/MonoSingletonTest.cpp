/*
 * Exercises the lifetime of component singletons and the template cache of ResourceManager inside
 * an engine harness. GetInstance finds a live component, attaches one to an object of the class's
 * name, or creates that object, and two small managers record what they see while being created.
 * Each test builds its harness first, because objects, scenes and resources belong to the engine
 * it runs.
 */
#include <gtest/gtest.h>

#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "services/ResourceManager.h"
#include "support/EngineHarness.h"
#include "tables/MonoSingleton.h"

using engine::GameObject;
using engine::Ref;

namespace {

class SampleManager : public MonoSingleton<SampleManager> {
    ENGINE_COMPONENT(SampleManager)
public:
    SampleManager* selfSeenInAwake = nullptr;

protected:
    // Asking for the instance here works only if it can already be found while Awake runs.
    // Otherwise this call would not return the component being created.
    void Awake() override { selfSeenInAwake = GetInstance(); }
};
ENGINE_REGISTER_COMPONENT(SampleManager);

class OtherManager : public MonoSingleton<OtherManager> {
    ENGINE_COMPONENT(OtherManager)
public:
    SampleManager* other = nullptr;

protected:
    // Creating one manager may create another inside its creation callback.
    void Awake() override { other = SampleManager::GetInstance(); }
};
ENGINE_REGISTER_COMPONENT(OtherManager);

// The macro is a string literal, so the compiler joins it with the path that follows. The harness
// then reads its scenes and prefabs from the tests' own folder.
testsupport::HarnessOptions SingletonResources() {
    testsupport::HarnessOptions o;
    o.resources = ZUG_TESTS_DIR "/tables/resources";
    return o;
}

}  // namespace

TEST(MonoSingleton, CreatesANamedSurvivorOnceAndFindsItselfDuringAwake) {
    testsupport::EngineHarness h(SingletonResources());
    SampleManager* m = SampleManager::GetInstance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->selfSeenInAwake, m);
    EXPECT_EQ(m->GetGameObject()->Name(), "SampleManager");
    EXPECT_EQ(m->GetGameObject()->GetScene(), &h.GetEngine().GetWorld().Survivors());
    EXPECT_EQ(SampleManager::GetInstance(), m);
    // The manager sits in the survivors' scene, so changing scenes must leave the same pointer
    // valid.
    h.LoadScene("Other");
    EXPECT_EQ(SampleManager::GetInstance(), m);
    EXPECT_EQ(OtherManager::GetInstance()->other, m);
}

TEST(MonoSingleton, AttachesToAnExistingObjectOfItsName) {
    testsupport::EngineHarness h(SingletonResources());
    GameObject* host = GameObject::Create("SampleManager");
    SampleManager* m = SampleManager::GetInstance();
    EXPECT_EQ(m->GetGameObject(), host);
    // The host was made as an ordinary object; becoming the manager's home moves it among the
    // survivors.
    EXPECT_EQ(host->GetScene(), &h.GetEngine().GetWorld().Survivors());
}

TEST(MonoSingleton, PlacedComponentDiesWithItsSceneAndIsReplaced) {
    testsupport::EngineHarness h(SingletonResources());
    GameObject* placed = GameObject::Create("Placed");
    SampleManager* inScene = placed->AddComponent<SampleManager>();
    EXPECT_EQ(SampleManager::GetInstance(), inScene);
    h.LoadScene("Other");
    SampleManager* next = SampleManager::GetInstance();
    ASSERT_NE(next, nullptr);
    // The name tells the two apart: the old component sat on "Placed". Comparing addresses would
    // prove little, as freed memory can be reused.
    EXPECT_EQ(next->GetGameObject()->Name(), "SampleManager");
}

TEST(ResourceManagerCache, LoadsATemplateOnceAndHandsOutDistinctCopies) {
    testsupport::EngineHarness h(SingletonResources());
    ResourceManager* rm = ResourceManager::GetInstance();
    auto& resources = h.GetEngine().GetResources();

    const std::size_t before = resources.LoadCount();
    EXPECT_EQ(rm->Instantiate("prefab/Missing"), nullptr);
    EXPECT_EQ(rm->Instantiate("prefab/Missing"), nullptr);
    // A failed load leaves no entry behind, so the container holds nothing after two misses.
    EXPECT_TRUE(rm->ResourceContainer.empty());

    GameObject* a = rm->Instantiate("prefab/Plain");
    // Taken between the two copies, so that the load made for the first can be told from one made
    // for the second.
    const std::size_t afterFirst = resources.LoadCount();
    GameObject* b = rm->Instantiate("prefab/Plain");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(resources.LoadCount(), afterFirst);  // the second copy came from the cache
    EXPECT_GT(afterFirst, before);
    EXPECT_EQ(rm->ResourceContainer.size(), 1u);
    // A text resource is cached but is not an object template.
    EXPECT_EQ(rm->Instantiate("scenes/build.json"), nullptr);
    EXPECT_TRUE(rm->Load("scenes/build.json"));
}
