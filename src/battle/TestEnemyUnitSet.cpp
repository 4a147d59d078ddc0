/*
 * Places and animates the test scene's dummy opponent: Start scales, turns and positions it, and
 * Update only advances the clip. The boards must already exist when Start runs, since
 * TestSceneController fills in their references in its Awake.
 */
#include "battle/TestEnemyUnitSet.h"

#include <glm/vec3.hpp>

#include "battle/TestSceneController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(TestEnemyUnitSet);

namespace {

// Child `index` of the board of the scene's controller, or null.
engine::GameObject* BoardTile(bool friendly, int index) {
    engine::GameObject* holder = engine::GameObject::Find("TestSceneController");
    const TestSceneController* scene =
        holder ? holder->GetComponent<TestSceneController>() : nullptr;
    engine::GameObject* board =
        scene ? (friendly ? scene->FriendTile.Get() : scene->EnemyUnitTile.Get()) : nullptr;
    // An index outside the board gives null instead of a tile; index 45 needs at least 46
    // children.
    return board && index >= 0 && index < board->ChildCount() ? board->GetChild(index) : nullptr;
}

}  // namespace

void TestEnemyUnitSet::Start() {
    engine::Transform* t = GetTransform();
    t->SetLocalScale(t->LocalScale() * 10.0f);
    t->SetEulerAngles(t->EulerAngles() + glm::vec3(0.0f, 180.0f, 0.0f));
    // A controller already on the object is reused, and one is added only when there is none.
    anicontroller = GetComponent<AnimationController>();
    if (!anicontroller)
        anicontroller = GetGameObject()->AddComponent<AnimationController>();
    engine::GameObject* holder = engine::GameObject::Find("TestSceneController");
    const TestSceneController* scene =
        holder ? holder->GetComponent<TestSceneController>() : nullptr;
    // The fallback 45 has no effect on the result, because without a scene controller BoardTile
    // returns null and the dummy stays where it was.
    if (engine::GameObject* tile = BoardTile(false, scene ? scene->EnemyUnitPosition : 45))
        t->SetPosition(tile->GetTransform()->Position());
    SetAni();
}

void TestEnemyUnitSet::SetAni() {
    if (AnimationController* controller = anicontroller.Get())
        controller->SetAnimation("Idle", 0.0f, true);
}

void TestEnemyUnitSet::Update() {
    if (AnimationController* controller = anicontroller.Get())
        controller->UpdateFrame();
}
