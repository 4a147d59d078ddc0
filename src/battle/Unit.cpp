/*
 * Runs one fighter's life from creation to death. Awake builds the body, collider radius, skill
 * keeper and state machine; SetCharacterData then fills in the rows, HP, timers and effects, and
 * needs the radius from Awake for melee reach. After that UnitUpdate drives the frame: it checks
 * for death, lets the skill keeper refresh the readiness flags, and steps the current state and
 * the animation. Other code acts on the unit by changing its fields, its HP or its state, and the
 * next frame picks that up.
 */
#include "battle/Unit.h"

#include "battle/ScreenPrefabs.h"

#include <cmath>

#include "battle/AnimationController.h"
#include "battle/BattleManager.h"
#include "battle/EffectManager.h"
#include "battle/RaidBossUnit.h"
#include "battle/State_Die.h"
#include "battle/State_Idle.h"
#include "battle/State_NormalSkill.h"
#include "battle/Tile.h"
#include "battle/UnitSkillController.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/scene/SphereCollider.h"
#include "state/InventoryData.h"
#include "tables/GameBalance.h"

ENGINE_REGISTER_COMPONENT(Unit);

namespace {

constexpr std::size_t SkillSlotIndex(ZUG::eSkillSlotType slot) {
    return static_cast<std::size_t>(slot);
}

// The skill's start timer: a tenth of its cooldown, or ready at once for a cooldown of 999 or
// more.
float StartTimer(const UnitSkill& skill) {
    // A cooldown of 8 starts at 0.8 seconds, while one of 999 starts at 0.
    return skill.coolTime >= 999.0f ? 0.0f : skill.coolTime * 0.1f;
}

// A missing table or an index without a row gives an empty slot, which Skill reports as null and
// the skill keeper passes over.
std::optional<UnitSkill> SkillCopy(int skillIndex) {
    const UnitSkill* row =
        GameBalance::unitskilldata ? GameBalance::unitskilldata->GetSkillData(skillIndex) : nullptr;
    return row ? std::optional<UnitSkill>(row->Clone()) : std::nullopt;
}

}  // namespace

Unit::Unit() = default;

Unit::~Unit() = default;

void Unit::Awake() {
    Init();
    engine::GameObject* object = GetGameObject();
    aniController = GetComponent<AnimationController>();
    if (!aniController)
        aniController = object->AddComponent<AnimationController>();
    // A body that is already assigned is kept; otherwise the object's own is used, and one is
    // added only when there is none. The settings below apply in each case.
    if (!myRigidBody) {
        myRigidBody = GetComponent<engine::Rigidbody>();
        if (!myRigidBody)
            myRigidBody = object->AddComponent<engine::Rigidbody>();
    }
    engine::Rigidbody* body = myRigidBody.Get();
    body->useGravity = false;
    body->constraints = engine::RigidbodyConstraints::FreezeAll;
    body->drag = 10.0f;
    body->mass = 100.0f;
    body->velocity = glm::vec3(0.0f);
    body->interpolation = engine::RigidbodyInterpolation::None;
    engine::Transform* transform = GetTransform();
    // This multiplies the scale the object already has, so running it twice would enlarge the
    // model a hundredfold.
    transform->SetLocalScale(transform->LocalScale() * 10.0f);
    engine::Collider* collider = GetComponent<engine::Collider>();
    if (collider == nullptr)
        collider = GetComponentInChildren<engine::Collider>(true);
    MyCollider = collider;
    if (collider != nullptr) {
        // The collider's radius is in local units, so it takes the same factor of 10 as the model:
        // 0.5 becomes 5. Without a sphere collider the radius keeps its value of 0 and adds
        // nothing to melee reach.
        if (const auto* sphere = collider->GetComponent<engine::SphereCollider>())
            myCollRadius = sphere->radius * 10.0f;
    }
    unitskillcontroller = std::make_unique<UnitSkillController>(this);
    stateController.InitSetting(this, State_Idle::Instance());
}

void Unit::UnitUpdate() {
    // HP that falls to 0 outside this phase has no effect here until the battle is in progress.
    // The cooldowns run before the state's step, so a state that reads the readiness flags sees
    // this frame's values.
    if (BattleManager::GetInstance()->BattleState == ZUG::eBattleState::BattleInProgress) {
        if (cuurrentHP <= 0)
            ChangeState(State_Die::Instance());
        if (unitskillcontroller)  // made by the creation step
            unitskillcontroller->UnitSkillUpdate();
    }
    stateController.UpdateState();
    if (AnimationController* animation = aniController.Get())
        animation->UpdateFrame();
}

void Unit::UnitLateUpdate() {
    stateController.LateUpdateState();
}

void Unit::UnitFixedUpdate() {
    stateController.FixedUpdateState();
}

void Unit::ChangeState(State<Unit>* state) {
    stateController.ChangeState(state);
}

void Unit::SetTarget(Unit* _target) {
    targetUnit = _target;
}

void Unit::SetCharacterData(const CharacterData* _characterdata, ZUG::eUnitTeamType _teamtype) {
    if (_characterdata != nullptr) {
        // Two separate copies: myUnitData may be changed during the battle, while defaultUnitData
        // is const and keeps the base values, such as the HP used for the passive skill's
        // threshold.
        myUnitData = _characterdata->Clone();
        defaultUnitData = std::make_shared<const CharacterData>(*_characterdata);
    }
    teamtype = _teamtype;
    SetCurrentHP(myUnitData.hp);
    // Remembers the movement value of the row copy, so that it is still known after
    // myUnitData.movement changes.
    OriginMovement = myUnitData.movement;
    // Melee reach is counted from the unit's edge, so the collider radius is added: a range of 3
    // with a radius of 5 gives 8. A sum of 0 or less becomes 10, so a melee unit always has some
    // reach.
    if (myUnitData.attackType == static_cast<int>(ZUG::eUnitAttackRangeType::MeleeAttack)) {
        myUnitData.attackRange += myCollRadius;
        if (myUnitData.attackRange <= 0.0f)
            myUnitData.attackRange = 10.0f;
    }

    myskillData[SkillSlotIndex(ZUG::eSkillSlotType::NormalSlot)] = SkillCopy(myUnitData.normalSlot);
    myskillData[SkillSlotIndex(ZUG::eSkillSlotType::PassiveSlot)] =
        SkillCopy(myUnitData.passiveSlot);
    myskillData[SkillSlotIndex(ZUG::eSkillSlotType::ActiveSlot)] = SkillCopy(myUnitData.activeSlot);
    myskillData[SkillSlotIndex(ZUG::eSkillSlotType::AutoSlot)] =
        SkillCopy(myUnitData.autoskillSlot);
    const SkillBuff* buffRow =
        GameBalance::skillbuffdata
            ? GameBalance::skillbuffdata->GetSkillBuffData(myUnitData.buffSlot)
            : nullptr;
    myBuffskillData = buffRow ? std::optional<SkillBuff>(buffRow->Clone()) : std::nullopt;

    // The normal attack is ready from the start, while the other skills first wait out their start
    // timer. A slot without a skill leaves its timer untouched.
    if (Skill(ZUG::eSkillSlotType::NormalSlot))
        attackTimer = 0.0f;
    if (const UnitSkill* skill = Skill(ZUG::eSkillSlotType::PassiveSlot))
        passiveSkillTimer = StartTimer(*skill);
    if (const UnitSkill* skill = Skill(ZUG::eSkillSlotType::ActiveSlot))
        activeSkillTimer = StartTimer(*skill);
    if (const UnitSkill* skill = Skill(ZUG::eSkillSlotType::AutoSlot))
        autoSkillTimer = StartTimer(*skill);

    // The active and auto effects are created now and their references kept for later casts; this
    // has to follow the skill copies above, which name the effects.
    EffectManager* effects = EffectManager::GetInstance();
    if (const UnitSkill* skill = Skill(ZUG::eSkillSlotType::ActiveSlot))
        activeSkillEffect = effects->PreCreateEffect(skill->skillEffect, this);
    if (const UnitSkill* skill = Skill(ZUG::eSkillSlotType::AutoSlot))
        autoSkillEffect = effects->PreCreateEffect(skill->skillEffect, this);
    if (myBuffskillData) {
        if (engine::GameObject* aura =
                effects->GetCreateEffectObject(myBuffskillData->PassiveEffect, 10.0f)) {
            // As a child at local zero, the aura moves with the unit.
            aura->SetParent(GetGameObject());
            aura->GetTransform()->SetLocalPosition(glm::vec3(0.0f));
        }
    }

    // Evaluated once, during set-up: a unit set up after the battle has begun gets no stars.
    if (BattleManager::GetInstance()->BattleState == ZUG::eBattleState::BeforeBattle &&
        myUnitData.unitType == 1 && teamtype == ZUG::eUnitTeamType::Friend) {
        if (engine::GameObject* marker =
                ScreenPrefabs::Instantiate("prefab/Ingame/IngameUnitStar")) {
            if (TierStarMarker* star = marker->GetComponent<TierStarMarker>()) {
                FieldPickingStar = star;
                star->SetParentUnit(this);
            }
        }
    }
}

// The early return keeps a state that asks for the same key each frame from restarting its clip.
// AniType starts at -1, so a first request for -1 also does nothing. The overload that takes a
// clip name leaves AniType unchanged.
void Unit::ChangeAnimation(int Anistate, float fadeTime, bool IsPlay) {
    if (Anistate == AniType)
        return;
    AnimationController* animation = aniController.Get();
    const char* clip = nullptr;
    bool resetSpeed = true;
    switch (static_cast<ZUG::eUnitStateType>(Anistate)) {
        case ZUG::eUnitStateType::Non:
        case ZUG::eUnitStateType::Idle:
            clip = "Idle";
            break;
        case ZUG::eUnitStateType::NormalSkill:
        case ZUG::eUnitStateType::ActiveSkill:
        case ZUG::eUnitStateType::PassiveSkill:
        case ZUG::eUnitStateType::AutoSkill:
            clip = "Attack";
            break;
        case ZUG::eUnitStateType::Move:
        case ZUG::eUnitStateType::FixedMove:
            clip = "Move";
            break;
        case ZUG::eUnitStateType::SeachAttackTarget:
            clip = "Idle";
            // The search state plays "Idle" at whatever speed factor was set last.
            resetSpeed = false;
            break;
        default:
            break;
    }
    if (clip != nullptr && animation != nullptr) {
        if (resetSpeed)
            animation->SetCustomAniSpeed(1.0f);
        animation->SetAnimation(clip, fadeTime, IsPlay);
    }
    AniType = Anistate;
}

// With a maximum of 100 and 90 HP left, adding 30 gives 100, and adding -120 gives -30.
void Unit::AddCurrentHP(int AddHp) {
    const int sum = cuurrentHP + AddHp;
    SetCurrentHP(sum >= myUnitData.hp ? myUnitData.hp : sum);
}

void Unit::ChangeAnimation(std::string_view aniClipName, float fadetime, bool IsPlay) {
    AnimationController* animation = aniController.Get();
    if (animation == nullptr || !animation->CurClip())
        return;
    float factor = 1.0f;
    if (aniClipName == "Attack") {
        // attackSpeed is compared with a clip length, so it is a duration: a larger value means
        // slower attacks. A clip of 1.5 with an interval of 1.0 plays at factor 1.5 and so lasts
        // 1.0.
        if (const auto attack = animation->GetAniClip("Attack");
            attack && attack->length > myUnitData.attackSpeed)
            factor = std::fabs(attack->length - myUnitData.attackSpeed) + 1.0f;
    }
    // Set on each call, so a faster "Attack" does not carry over to the next clip.
    animation->SetCustomAniSpeed(factor);
    animation->SetAnimation(aniClipName, fadetime, IsPlay);
}

// Placing touches only the new tile; a tile held before is freed only by a call with null. The
// team must be set beforehand, since only a friendly unit's inventory record is written.
void Unit::SetTargetTile(Tile* _TargetTile) {
    const bool friendly = teamtype == ZUG::eUnitTeamType::Friend;
    if (_TargetTile != nullptr) {
        targetTile = _TargetTile;
        if (engine::Collider* collider = MyCollider.Get())
            collider->SetEnabled(true);
        _TargetTile->SetOnTile(GetGameObject());
        if (friendly && myInvenData)
            myInvenData->char_pos = _TargetTile->index_;
        return;
    }
    Tile* tile = targetTile.Get();
    if (tile == nullptr)
        return;
    if (engine::Collider* collider = MyCollider.Get())
        collider->SetEnabled(false);
    tile->ResetTile();
    targetTile = nullptr;
    // -1 marks the record as standing on no tile.
    if (friendly && myInvenData)
        myInvenData->char_pos = -1;
}

void Unit::AddDieAct(std::function<void()> _act) {
    DeleteHeroBuffAction.push_back(std::move(_act));
}

glm::vec3 Unit::Position() const {
    const engine::Rigidbody* body = myRigidBody.Get();
    return body ? body->Position() : GetTransform()->Position();
}

// The cast is unchecked and relies on the flag alone, so isRaidBoss_ may be true only on objects
// that really are a RaidBossUnit.
RaidBossUnit* Unit::AsRaidBoss() {
    return isRaidBoss_ ? static_cast<RaidBossUnit*>(this) : nullptr;
}

// The pointer leads into this unit's own array, so it must not be held across another
// SetCharacterData, which may empty the slot.
const UnitSkill* Unit::Skill(ZUG::eSkillSlotType slot) const {
    const auto& skill = myskillData[SkillSlotIndex(slot)];
    return skill ? &*skill : nullptr;
}

// The rigid body's object is preferred because the touched collider may sit on a child without a
// Unit. Requiring the Move state keeps contact from interrupting an attack or a FixedMove.
void Unit::OnCollisionEnter(engine::Collision& collision) {
    engine::GameObject* other =
        collision.rigidbody ? collision.rigidbody->GetGameObject() : collision.gameObject;
    const Unit* touched = other ? other->GetComponent<Unit>() : nullptr;
    const Unit* target = targetUnit.Get();
    if (target == nullptr || touched == nullptr || touched->teamtype == teamtype ||
        !normalAttackChecker || touched->UnitGUID() != target->UnitGUID() ||
        stateController.GetCurrentState() != static_cast<int>(ZUG::eUnitStateType::Move))
        return;
    ChangeState(State_NormalSkill::Instance());
}
