#pragma once

#include <memory>

#include "battle/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Resources.h"
#include "enums/UnitEnums.h"

/// The test scene's controllable unit: W, A, S and D walk it, Space attacks, F casts; a ranged
/// attack fires test bullets and a cast makes the skill effect, each at its moment of the clip.
class TestUnit : public engine::Component {
    ENGINE_COMPONENT(TestUnit)
public:
    static void Reflect(engine::TypeBuilder<TestUnit>& builder);

    /// Shows the clip of a state, only when the state differs from the one shown.
    void ChangeAnimation(ZUG::eUnitStateType state, float fade, bool play);

    engine::Ref<engine::GameObject> TempTarget;
    float movespeed = 50.0f;
    engine::Ref<AnimationController> AniController;
    ZUG::eUnitStateType AniType = ZUG::eUnitStateType::Non;
    bool AniEventCheck = false;
    /// 1 melee, 2 ranged.
    int AttackRangeType = 1;
    std::shared_ptr<engine::Prefab> BulletModel;
    std::shared_ptr<engine::Prefab> SkillModel;
    int BulletCount = 1;
    /// 0 the effect at the target, 1 a moving effect.
    int skilltype = 0;
    float skillMoveSpeed = 30.0f;

protected:
    void Start() override;
    void Update() override;

private:
    void FaceTarget();
    void FireBullets();
    void CreateSkillEffect();
};
