/*
 * Builds the test scene in Awake: it places the map, if one is set, then has PickingManager create
 * the tiles and keeps references to both tile parents. The test units read those references in
 * their Start to find the tiles they stand on.
 */
#include "battle/TestSceneController.h"

#include <glm/vec3.hpp>

#include "battle/PickingManager.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(TestSceneController);

void TestSceneController::Reflect(engine::TypeBuilder<TestSceneController>& b) {
    b.Field("BG_Parent", &TestSceneController::BG_Parent)
        .Field("BG", &TestSceneController::BG)
        .Field("FriendTestUnit", &TestSceneController::FriendTestUnit)
        .Field("EnemyTestUnit", &TestSceneController::EnemyTestUnit)
        .Field("FriendUnitPosition", &TestSceneController::FriendUnitPosition)
        .Field("EnemyUnitPosition", &TestSceneController::EnemyUnitPosition);
}

void TestSceneController::Awake() {
    if (BG) {
        if (engine::GameObject* map = Instantiate(BG, BG_Parent.Get())) {
            engine::Transform* t = map->GetTransform();
            // The map is lowered by half a unit from the position its template gives it.
            t->SetPosition(t->Position() - glm::vec3(0.0f, 0.5f, 0.0f));
            t->SetLocalScale(glm::vec3(10.0f));
        }
    }
    PickingManager* picking = PickingManager::GetInstance();
    picking->CreateAllTile();
    // The parents are read after the tiles are created, as the units look up their children by
    // index.
    FriendTile = picking->friendTileParent;
    EnemyUnitTile = picking->enemyTileParent;
}
