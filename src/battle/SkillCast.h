#pragma once

#include <string_view>

#include "enums/SkillEnums.h"

class Unit;

/// What the attack and skill states share: the clip windows in which a swing or cast fires, the
/// cast step, and firing a skill (target, facing, effect or projectile, application, cooldown).
class SkillCast {
public:
    /// How one firing differs between the skill states.
    struct Rules {
        /// A raid boss turns toward its target too (only the passive state's step).
        bool faceRaidBoss = false;
        /// The effect made in advance for the slot is replayed when it is idle (active and
        /// automatic skills).
        bool reuseEffect = false;
        /// A skill of the projectile type launches its projectile.
        bool makeBullet = true;
        /// The skill is applied at once whatever its projectile type; otherwise only for the
        /// effect types (a projectile applies it when it touches).
        bool applyEveryType = true;
        /// The slot's cooldown restarts.
        bool restartCooldown = true;
    };

    /// The current clip is `clip`, has not ended, and its normalised time is within `from` to
    /// `to` (both included).
    static bool InWindow(const Unit& unit, std::string_view clip, float from, float to);
    /// The current clip has ended and is `clip`.
    static bool Ended(const Unit& unit, std::string_view clip);

    /// Fires the skill of `slot`: its target (BattleManager::GetSkillTarget); without one
    /// nothing happens and false is returned. Otherwise the unit turns to look at the target
    /// (not at itself, and a raid boss only when the rules say), shows the skill by its
    /// projectile type (an effect at the target, an effect on the unit aimed at the target, or a
    /// piercing projectile), applies it (UnitSkillManager::SkillStart) and restarts the slot's
    /// cooldown, each as the rules say.
    static bool Fire(Unit& unit, ZUG::eSkillSlotType slot, const Rules& rules);

    /// The step of a skill cast playing `clip`: once the clip has ended the unit moves on (to
    /// move with a target, else to search); while it plays, inside the window with `armed` set,
    /// `fire` runs and `armed` is cleared.
    template <class Fire>
    static void CastStep(Unit& unit, std::string_view clip, float from, float to, bool& armed,
                         Fire&& fire) {
        if (Ended(unit, clip)) {
            MoveOn(unit);
            return;
        }
        if (armed && InWindow(unit, clip, from, to)) {
            fire();
            armed = false;
        }
    }

    /// Move when the unit has a target, otherwise search.
    static void MoveOn(Unit& unit);
};
