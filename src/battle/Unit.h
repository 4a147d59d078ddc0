#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/StateMachine.h"
#include "battle/TierStarMarker.h"
#include "battle/Unitbase.h"
#include "battle/ViewRef.h"
#include "engine/scene/Collider.h"
#include "engine/scene/ContactListener.h"
#include "engine/scene/Rigidbody.h"
#include "enums/SkillEnums.h"
#include "enums/UnitEnums.h"
#include "tables/CharacterDatas.h"
#include "tables/SkillBuffData.h"
#include "tables/UnitSkillData.h"

class AnimationController;
class InventoryData;
class RaidBossUnit;
class Tile;
class UnitSkillController;

/// A battle fighter on the model of one army unit, hero or raid boss, on either side. It owns its
/// own copies of its character row, skills and hero-buff row, its target and tile, cooldown timers
/// and readiness flags, HP, control flags, physics body, animation driver and state machine. The
/// battle's main loop drives it each frame (UnitUpdate, UnitLateUpdate, UnitFixedUpdate); what it
/// does comes from the shared unit states, and what a state must remember per unit lives here.
///
/// The battle reads and writes the fields below directly: a field stands for the property of the
/// same meaning. Only the identity, the skill keeper, the state machine and the animation driver
/// are read-only, and the HP changes only through SetCurrentHP.
class Unit : public Unitbase, public engine::ContactListener {
    ENGINE_COMPONENT(Unit)
public:
    Unit();
    ~Unit() override;

    // --- The unit's frame -------------------------------------------------------------------
    /// The frame step, in this order: while the battle is in progress, death when HP is 0 or
    /// less and then the skill cooldowns; in every phase the state's step and each buff's, then
    /// the animation driver's frame counter. A unit that dies here still finishes the step.
    virtual void UnitUpdate();
    /// The state's late step.
    virtual void UnitLateUpdate();
    /// The state's fixed step.
    virtual void UnitFixedUpdate();

    /// Forwards to the state machine's ChangeState.
    virtual void ChangeState(State<Unit>* state);
    /// Sets the target.
    virtual void SetTarget(Unit* _target);
    /// Set-up from a character row: the unit's own copy of it (the row itself is kept as the
    /// default row), its team, HP, melee reach, skills, start timers, effects made in advance, the
    /// hero-buff aura and, before the battle, a friendly army unit's tier stars. With a null row
    /// the unit keeps the rows it had.
    virtual void SetCharacterData(const CharacterData* _characterdata,
                                  ZUG::eUnitTeamType _teamtype);
    /// Animation by state key (ZUG::eUnitStateType): nothing when the key is the last one
    /// chosen; otherwise -1 and 0 "Idle", 1 to 4 "Attack", 5 and 7 "Move" (each with the speed
    /// factor reset to 1), 6 "Idle" keeping the speed factor, other keys no clip. The key is
    /// remembered in every case.
    virtual void ChangeAnimation(int Anistate, float fadeTime, bool IsPlay);
    /// Adds to the HP, capped at the copy's hp; no lower bound, no death check.
    virtual void AddCurrentHP(int AddHp);
    /// The current HP.
    int CurrentHP() const { return cuurrentHP; }
    /// The one way the HP changes: damage, heals, drains, a new maximum, a transfer, a fall.
    /// No bound and no death check here: the frame step notices a death (HP 0 or less) while the
    /// battle is in progress.
    void SetCurrentHP(int hp) { cuurrentHP = hp; }
    /// Animation by clip name, nothing before the driver has a clip. "Attack" is sped up by
    /// |L - A| + 1 when its length L exceeds the attack interval A, so a swing fits the interval;
    /// every other clip plays at factor 1.
    virtual void ChangeAnimation(std::string_view aniClipName, float fadetime, bool IsPlay);
    /// Places the unit on a tile (collider on, tile occupied, a friendly unit's position written
    /// to its inventory record) or, with null, takes it off the tile it has.
    virtual void SetTargetTile(Tile* _TargetTile);

    /// Adds a death action (a hero buff handed out, taken back when this unit dies).
    void AddDieAct(std::function<void()> _act);

    // --- Read-only parts ---------------------------------------------------------------------
    UnitSkillController* GetUnitSkillController() const { return unitskillcontroller.get(); }
    StateMachine<Unit>& StateController() { return stateController; }
    const StateMachine<Unit>& StateController() const { return stateController; }
    AnimationController* AniController() const { return aniController.Get(); }

    /// The unit's position: that of its rigid body (the object's world position).
    glm::vec3 Position() const;
    /// Non-null when the unit is a raid boss.
    RaidBossUnit* AsRaidBoss();
    bool IsRaidBoss() const { return isRaidBoss_; }
    /// The skill copy of a slot, or null when the slot has none.
    const UnitSkill* Skill(ZUG::eSkillSlotType slot) const;

    // --- Rows ---------------------------------------------------------------------------------
    /// The inventory record of a friendly unit placed from the player's deck; null otherwise.
    std::shared_ptr<InventoryData> myInvenData;
    /// The unit's own copy of its character row; buffs change it.
    CharacterData myUnitData;
    /// The row passed at set-up, unchanged: base values for reverts, resurrection and thresholds.
    std::shared_ptr<const CharacterData> defaultUnitData;
    /// Own copies of the skills by slot (ZUG::eSkillSlotType); empty where the row names none.
    std::array<std::optional<UnitSkill>, 4> myskillData;
    /// Own copy of the hero-buff row, or empty.
    std::optional<SkillBuff> myBuffskillData;

    // --- Target, timers, flags ----------------------------------------------------------------
    /// The current target; a destroyed unit counts as none.
    engine::Ref<Unit> targetUnit;
    bool checkAttackSpeed = true;
    /// Seconds until the slot's skill is ready (0 or less: ready).
    float attackTimer = 0.0f;
    float autoSkillTimer = 0.0f;
    float passiveSkillTimer = 0.0f;
    float activeSkillTimer = 0.0f;
    ZUG::eUnitTeamType teamtype = ZUG::eUnitTeamType::Non;
    ZUG::eUnitAttackRangeType attackRangeType = ZUG::eUnitAttackRangeType::Non;
    /// The key of the last animation chosen by state key.
    int AniType = -1;
    /// Readiness flags, computed every frame of the battle by the skill keeper.
    bool normalAttackChecker = false;
    bool passiveSkillChecker = false;
    bool activeSkillChecker = false;
    bool autoSkillChecker = false;
    /// The active skill is cast by itself when ready.
    bool useAutoSkill = true;
    int normalattackcount = 0;
    int normalhitcount = 0;
    int skillattackcount = 0;
    bool vampireattack = false;
    bool skillBan = false;
    bool heallBan = false;
    float OriginMovement = 0.0f;
    /// The board cell the unit stands on, or none.
    engine::Ref<Tile> targetTile;
    /// Armed when a swing or cast starts and cleared when it fired, so each fires once.
    bool normalSkillFrameEvent = false;
    bool activeSkillFrameEvent = false;
    bool passiveSkillFrameEvent = false;
    bool autoskillframeEvent = false;
    bool damageimmune = false;
    /// The unit rises again instead of dying.
    bool isresurrection = false;
    /// Death actions added by AddDieAct.
    std::vector<std::function<void()>> DeleteHeroBuffAction;
    int HeroBuffID = 0;
    /// Radius of the unit's sphere collider x 10.
    float myCollRadius = 0.0f;
    /// Where the unit last entered idle, search, the normal attack, stun or a flight.
    glm::vec3 Attackstartpos{0.0f};
    engine::Ref<engine::Rigidbody> myRigidBody;
    engine::Ref<engine::Collider> MyCollider;
    int unitTeamType = 0;
    bool attackCollExitTartget = false;
    bool BattlePause = false;
    bool AttackAniEventCheck = false;
    /// Seconds since the last target search while moving.
    float TargetSeachTimer = 0.0f;
    glm::vec3 MovePos{0.0f};
    /// The tier stars of a friendly army unit placed before the battle; none without the
    /// resource.
    ViewRef<TierStarMarker> FieldPickingStar;
    glm::vec3 AirMoveEndPos{0.0f};
    float AirMoveEacapeTime = 0.0f;
    engine::Ref<engine::GameObject> autoSkillEffect;
    engine::Ref<engine::GameObject> activeSkillEffect;
    bool isSkillCreateUnit = false;

protected:
    /// The creation step: identity, animation driver, rigid body (no gravity, all frozen, drag
    /// 10, mass 100), model scale x 10, collider and reach radius, skill keeper, and the idle
    /// state.
    void Awake() override;
    /// Contact begins: a moving unit that touches its own target of the other team while its
    /// normal attack is ready starts the attack at once.
    void OnCollisionEnter(engine::Collision& collision) override;

    /// Set by the raid boss's constructor.
    bool isRaidBoss_ = false;
    /// The current HP (CurrentHP, SetCurrentHP).
    int cuurrentHP = 0;

    StateMachine<Unit> stateController;
    std::unique_ptr<UnitSkillController> unitskillcontroller;
    engine::Ref<AnimationController> aniController;
};
