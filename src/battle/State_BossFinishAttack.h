#pragma once

#include "battle/State.h"
#include "engine/core/Ref.h"

class RaidBossUnit;
class Unit;

/// The raid boss's finishing attack: "Finish" plays and, once between 0.4 and 0.6 of whatever
/// clip plays, fells every friendly unit; then the boss idles for the rest of the battle.
/// Sets no reported value.
class State_BossFinishAttack : public State<Unit> {
public:
    /// The one instance every unit shares.
    static State_BossFinishAttack* Instance();

    /// Remembers the boss and starts "Finish".
    void EnterState(Unit* Owner) override;
    /// An ended clip restarts "Idle"; otherwise the boss's finishing blow inside its window:
    /// every unit of the friendly list, from the last to the first, dies; it fires once per boss.
    void UpdateState(Unit* Owner) override;

    /// The raid boss that entered the state last.
    engine::Ref<RaidBossUnit> OwnerBossUnit;
};
