#pragma once

#include "battle/BuffState.h"
#include "engine/core/GameObject.h"

class Unit;

/// The change a skill buff or a hero buff makes on its owner by ability code, and its undoing.
/// Stat codes add to the owner's own stat copy (integer stats add the value truncated toward
/// zero); flag codes set a flag; control codes send the owner into a control state (never a
/// raid boss). Entering names the buff's effect where the code has one (`EffectName`).
class BuffAbilityChange {
public:
    /// What an entry remembers for its revert: the value a negative attack-speed or move-speed
    /// change would have brought the stat to (0 or below) when the floor was applied instead.
    struct Floor {
        bool applied = false;
        float NavApplyValue = 0.0f;
    };

    /// Applies the change of `buff.AbilityIndex` with `buff.ApplyValue` to `owner`.
    static void Enter(Unit& owner, BuffState<Unit>& buff, Floor& floor);
    /// The stat change of an additive code (IsAdditive), on the owner's own stat copy: `v` is
    /// added (integer stats add it truncated toward zero) and a new maximum HP fills the HP to it.
    /// With `floor`, the attack interval and the movement keep their floors (0.3 s, 0) and
    /// `floor` remembers where a change would have brought them; without (the formation bonus)
    /// they take the plain sum. False, with nothing changed, for any other code.
    static bool AddToStat(Unit& owner, int code, float v, Floor* floor);
    /// Undoes it. An attack-speed or move-speed change that hit its floor restores the value
    /// the stat had before the buff (less any change made meanwhile). A Stun revert also
    /// destroys `effectobj` when there is one.
    static void Revert(Unit& owner, const BuffState<Unit>& buff, const Floor& floor,
                       engine::GameObject* effectobj);
    /// Whether the code adds to a stat, so that each buff of it undoes exactly its own share;
    /// the other codes are on/off and stay on until the last buff of the code has ended.
    static bool IsAdditive(int code);

    /// The interval between normal attacks never drops below this.
    static constexpr float kAttackSpeedFloor = 0.3f;
};
