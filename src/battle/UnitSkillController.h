#pragma once

class Unit;

/// A unit's skill keeper: once per battle frame it runs the four cooldown timers down by the
/// frame's scaled time and sets the unit's four readiness flags. The states read the flags and
/// restart a timer when they fire its skill. A slot without a skill keeps its flag false.
class UnitSkillController {
public:
    explicit UnitSkillController(Unit* _Owner) : Owner(_Owner) {}

    /// The per-frame step, slot by slot when the unit has a skill there: normal, automatic,
    /// passive, active. Called by the unit's frame step only while the battle is in progress.
    void UnitSkillUpdate();
    /// The normal attack: its timer falls (not held at 0); ready at 0 or less. A skill ban does
    /// not touch it.
    void NormalSKillCheck();
    /// The automatic skill: its timer falls (not held at 0); ready at 0 or less unless banned.
    void AutoSkillCheck();
    /// The passive skill: its timer falls; not ready while above 0, banned or used up; once
    /// ready it stays ready until it fired; otherwise ready when its own condition holds.
    void PassiveSkillCheck();
    /// The active skill: its timer falls and is held at 0; not ready while above 0 or banned;
    /// otherwise ready when the unit casts it by itself, else the flag keeps its value.
    void ActiveSkillCheck();
    /// The passive skill's condition by its passiveReq (ZUG::eSkillPassiveRequirement).
    bool PassiveSkillRequirementCheck() const;

    bool UsePassiveSkill() const { return usePassiveSkill; }
    void SetUsePassiveSkill(bool used) { usePassiveSkill = used; }

    /// The unit whose timers and flags it keeps.
    Unit* Owner = nullptr;

private:
    /// Set once an HP-threshold passive has fired; no passive of the unit is ready afterwards.
    bool usePassiveSkill = false;
};
