#pragma once

// How skills are slotted, what their abilities do, how an ability's number is read and whom a
// skill reaches. The skill, hero-buff and formation tables store these as integers.

namespace ZUG {

/// The four skill slots of a unit.
enum class eSkillSlotType : int {
    Non = -1,
    NormalSlot = 0,
    ActiveSlot = 1,
    AutoSlot = 2,
    PassiveSlot = 3,
    MAX = 4,
};

/// What one ability of a skill, hero buff or formation does.
enum class eSkillAbilityType : int {
    Non = 0,
    Damage = 1001,
    Teleport = 1002,
    Vampire = 1003,
    Heal = 1004,
    DotHeal = 1005,
    DotDamage = 1006,
    CreateObject = 1007,
    AttackSpeed = 1008,
    Push = 1009,
    Stun = 1010,
    AddAttackDamage = 1011,
    AirMove = 1020,
    SkillBan = 1021,
    HealBan = 1022,
    AddAvoid = 1023,
    AddMaxHp = 1024,
    AddDefense = 1025,
    AddCritical = 1026,
    AddCriticalDamage = 1027,
    Resurrection = 1028,
    MoveSpeed = 1029,
    AddGold = 1030,
    DamageDecrease = 1031,
    AddProperty = 1032,
    Fascination = 1033,
    WaterPrison = 1034,
    MesmerizeImmune = 1035,
    DamageImmune = 1036,
    TargetJump = 1037,
    Changeweapon = 1038,
    MAX = 1039,
};

/// Whether an ability's number is an amount or a percentage.
enum class eSkillAbilityValueType : int {
    Non = -1,
    Integer = 1,
    Percent = 2,
    MAX = 3,
};

/// Whether an ability's number is added or taken away.
enum class eSKillValueVariation : int {
    Non = 0,
    Add = 1,
    Remove = 2,
    MAX = 3,
};

/// Which units an ability reaches, seen from the caster.
enum class eSkillApplyDistinguish : int {
    Non = 0,
    Friend = 1,
    Enemy = 2,
    All = 3,
    Self = 4,
    MAX = 5,
};

/// How a skill's first target is chosen.
enum class eSkillTargetType : int {
    Non = -1,
    Self = 1,
    NearEnemy = 2,
    FarEnemy = 3,
    NearFriend = 4,
    Hero = 5,
};

/// The condition a passive skill waits for before it becomes ready (the skill table's passiveReq).
enum class eSkillPassiveRequirement : int {
    Non = -1,
    NoCondition = 0,
    NormalAttackCount = 1,
    UnderHp = 2,
    Die = 3,
    NormalHitCount = 4,
    MAX = 5,
};

/// How a list of candidate targets is ordered or narrowed to one.
enum class eSkillTargetSortType : int {
    Non = -1,
    Self = 0,
    HightHp = 1,
    LowHp = 2,
    HightAttackDamage = 3,
    LowAttackDamage = 4,
    HighDistance = 5,
    LowDistance = 6,
};

/// How a skill shows its cast (the skill table's projectile_type): an effect where the target
/// stands, an effect on the caster aimed at the target, or a projectile that carries the skill.
enum class SkillProjectileType : int {
    Non = -1,
    SetTargetPos = 0,
    LookAtTarget = 1,
    Bullet = 2,
    MAX = 3,
};

/// Where an area ability is centred.
enum class eSkillTartgetSeachType : int {
    Non = 0,
    My = 1,
    Target = 2,
};

}  // namespace ZUG
