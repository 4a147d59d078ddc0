#pragma once

// What a battle unit is doing, which side it fights on and its element.

namespace ZUG {

/// The state a unit's state machine is in.
enum class eUnitStateType : int {
    Non = -1,
    Idle = 0,
    NormalSkill = 1,
    ActiveSkill = 2,
    PassiveSkill = 3,
    AutoSkill = 4,
    Move = 5,
    SeachAttackTarget = 6,
    FixedMove = 7,
    Stun = 8,
    Poision = 9,
    Burn = 10,
    Die = 11,
    Fascination = 12,
    IsResurrected = 13,
    AirMove = 14,
    MAX = 15,
};

/// The side a unit fights on.
enum class eUnitTeamType : int {
    Non = -1,
    Friend = 0,
    Enemy = 1,
    MAX = 2,
};

/// Whether a unit fights at close quarters or from afar; the character table's attackType.
enum class eUnitAttackRangeType : int {
    Non = -1,
    MeleeAttack = 1,
    RangeAttack = 2,
    MAX = 3,
};

/// A unit's element, as the character table gives it.
enum class eUnitPropertyType : int {
    Non = 0,
    flame = 1,
    Water = 2,
    Earth = 3,
    MAX = 4,
};

/// The entries of an element bonus: added to 1 as the attack multiplier, added to the critical
/// rate, added to the avoid rate.
enum class eUnitPropertyValueType : int {
    DamageVariable = 0,
    CriticalRate = 1,
    AvoidRate = 2,
};

}  // namespace ZUG
