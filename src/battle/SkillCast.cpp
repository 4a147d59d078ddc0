/*
 * Carries out the part of a cast that the skill states have in common. CastStep asks Ended and
 * InWindow about the playing clip, then either moves the unit on or runs the state's callback,
 * which leads to Fire. Fire works in a fixed order of target, facing, visual, application and
 * cooldown, and leaves before changing anything when the slot has no skill or no target is found.
 * Nothing is stored here: the armed flag, the timers and the prepared effects belong to the unit.
 */
#include "battle/SkillCast.h"

#include <glm/geometric.hpp>

#include "battle/AnimationController.h"
#include "battle/BattleManager.h"
#include "battle/ColliderProjectile.h"
#include "battle/EffectManager.h"
#include "battle/State_Move.h"
#include "battle/State_SeachTarget.h"
#include "battle/Unit.h"
#include "battle/UnitSkillManager.h"
#include "engine/core/Transform.h"
#include "tables/UnitSkillData.h"

namespace {

// Points into the unit itself, so that Fire can write the timer of whichever slot it fired. Any
// other slot gives null, and Fire then leaves the timers alone.
float* CooldownOf(Unit& unit, ZUG::eSkillSlotType slot) {
    switch (slot) {
        case ZUG::eSkillSlotType::ActiveSlot:
            return &unit.activeSkillTimer;
        case ZUG::eSkillSlotType::AutoSlot:
            return &unit.autoSkillTimer;
        case ZUG::eSkillSlotType::PassiveSlot:
            return &unit.passiveSkillTimer;
        case ZUG::eSkillSlotType::NormalSlot:
            return &unit.attackTimer;
        default:
            return nullptr;
    }
}

// The effect made in advance for the slot when it can be replayed now.
engine::GameObject* IdleEffect(const Unit& unit, ZUG::eSkillSlotType slot) {
    engine::GameObject* effect = nullptr;
    if (slot == ZUG::eSkillSlotType::ActiveSlot)
        effect = unit.activeSkillEffect.Get();
    else if (slot == ZUG::eSkillSlotType::AutoSlot)
        effect = unit.autoSkillEffect.Get();
    // An effect that is still active is passed over, so Fire creates a new one instead of
    // restarting the one on show.
    return effect != nullptr && !effect->ActiveSelf() ? effect : nullptr;
}

}  // namespace

// The name is compared because another clip may still be current; its time must not trigger this
// cast. With a window of 0.4 to 0.6, a time of 0.4 passes and 0.61 does not.
bool SkillCast::InWindow(const Unit& unit, std::string_view clip, float from, float to) {
    const AnimationController* animation = unit.AniController();
    if (animation == nullptr || animation->AnimationEnd() ||
        animation->GetCurrentAniClipName() != clip)
        return false;
    const float t = animation->NormalizedTime();
    return t >= from && t <= to;
}

// An ended clip of another name does not count, so a cast is not cut off by the end of the clip
// before it.
bool SkillCast::Ended(const Unit& unit, std::string_view clip) {
    const AnimationController* animation = unit.AniController();
    return animation != nullptr && animation->AnimationEnd() &&
           animation->GetCurrentAniClipName() == clip;
}

void SkillCast::MoveOn(Unit& unit) {
    if (unit.targetUnit)
        unit.ChangeState(State_Move::Instance());
    else
        unit.ChangeState(State_SeachTarget::Instance());
}

bool SkillCast::Fire(Unit& unit, ZUG::eSkillSlotType slot, const Rules& rules) {
    const UnitSkill* skill = unit.Skill(slot);
    if (skill == nullptr)
        return false;
    // Chosen by the skill's own target kind, so it can differ from the unit's targetUnit and can
    // be the unit itself.
    Unit* target = BattleManager::GetInstance()->GetSkillTarget(skill->skillTarget, &unit);
    if (target == nullptr)
        return false;

    engine::Transform* self = unit.GetTransform();
    engine::Transform* aim = target->GetTransform();
    // With itself as target the direction would be a zero vector, which gives no way to face.
    if ((rules.faceRaidBoss || !unit.IsRaidBoss()) && target->UnitGUID() != unit.UnitGUID())
        self->SetRotation(engine::Transform::LookRotation(aim->Position() - self->Position()));

    // Ranges are stored in tenths: a skillRange of 25 gives a scale of 2.5.
    const float scale = skill->skillRange * 0.1f;
    EffectManager* effects = EffectManager::GetInstance();
    const auto type = static_cast<ZUG::SkillProjectileType>(skill->projectile_type);
    switch (type) {
        case ZUG::SkillProjectileType::SetTargetPos:
            if (engine::GameObject* effect = rules.reuseEffect ? IdleEffect(unit, slot) : nullptr)
                effects->PlayEffect(effect, aim->Position(), scale);
            else
                effects->CreateEffect(skill->skillEffect, aim->Position(), scale);
            break;
        case ZUG::SkillProjectileType::LookAtTarget:
            if (engine::GameObject* effect = rules.reuseEffect ? IdleEffect(unit, slot) : nullptr)
                effects->PlayLookAtTargetEffect(effect, self, aim, false, 3.0f, scale);
            else
                effects->CreateLookAtTargetEffect(skill->skillEffect, self, aim, false, 3.0f,
                                                  scale);
            break;
        case ZUG::SkillProjectileType::Bullet:
            if (rules.makeBullet) {
                if (engine::GameObject* bullet =
                        effects->TakeBulletEffect(skill->skillEffect, self->Position(), scale)) {
                    // A reused bullet keeps the projectile of its earlier shots.
                    auto* projectile = bullet->GetComponent<ColliderProjectile>();
                    if (projectile == nullptr)
                        projectile = bullet->AddComponent<ColliderProjectile>();
                    // Written on every shot, since a reused projectile still holds the slot of its
                    // earlier one.
                    projectile->ProjectileSkillType = static_cast<int>(slot);
                    projectile->SetProjectile(
                        static_cast<int>(Projectile::ProjectileType::Straight),
                        unit.GetGameObject(), target->GetGameObject(), unit.myUnitData.Bulletspeed,
                        0.0f);
                }
            }
            break;
        default:
            break;
    }

    const bool effectType = type == ZUG::SkillProjectileType::SetTargetPos ||
                            type == ZUG::SkillProjectileType::LookAtTarget;
    // With applyEveryType off, a Bullet skill is not applied here but left to its projectile.
    if (rules.applyEveryType || effectType)
        UnitSkillManager::GetInstance()->SkillStart(&unit, static_cast<int>(slot), target);
    // Reached only with a target, so a cast that found none leaves the timer as it was.
    if (rules.restartCooldown)
        if (float* cooldown = CooldownOf(unit, slot))
            *cooldown = skill->coolTime;
    return true;
}
