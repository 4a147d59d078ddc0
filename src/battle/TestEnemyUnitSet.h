#pragma once

#include "battle/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// The test scene's dummy target: stands on its tile of the opposing board, turned toward the
/// player, playing "Idle".
class TestEnemyUnitSet : public engine::Component {
    ENGINE_COMPONENT(TestEnemyUnitSet)
public:
    /// Restarts "Idle".
    void SetAni();

    engine::Ref<AnimationController> anicontroller;

protected:
    void Start() override;
    void Update() override;
};
