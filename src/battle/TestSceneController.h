#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Resources.h"

/// The developer test scene's controller: places the map template and builds both boards with
/// the real board builder, for one unit to try its clips, bullets and skills on a dummy target.
/// Nothing in the game leads to this scene.
class TestSceneController : public engine::Component {
    ENGINE_COMPONENT(TestSceneController)
public:
    static void Reflect(engine::TypeBuilder<TestSceneController>& builder);

    engine::Ref<engine::GameObject> BG_Parent;
    /// The map template.
    std::shared_ptr<engine::Prefab> BG;
    /// Set in the scene; not read.
    engine::Ref<engine::GameObject> FriendTestUnit;
    engine::Ref<engine::GameObject> EnemyTestUnit;
    /// The tiles (child indexes of the two boards) the two units stand on.
    int FriendUnitPosition = 45;
    int EnemyUnitPosition = 45;
    /// The two boards, found when the scene is created.
    engine::Ref<engine::GameObject> FriendTile;
    engine::Ref<engine::GameObject> EnemyUnitTile;

protected:
    void Awake() override;
};
