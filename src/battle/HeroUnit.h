#pragma once

#include "battle/HpBarMarker.h"
#include "battle/Unit.h"
#include "battle/ViewRef.h"

/// A hero: a unit with a world-space HP bar and a selection flag.
class HeroUnit : public Unit {
    ENGINE_COMPONENT(HeroUnit)
public:
    /// The unit's set-up, then its HP bar ("prefab/Ingame/HeroUnitHpBar"), attached to it.
    void SetCharacterData(const CharacterData* _characterdata,
                          ZUG::eUnitTeamType _teamtype) override;

    /// Selected by the pointer.
    bool isSelect = false;
    /// Its HP bar, or none when the resource is missing.
    ViewRef<HpBarMarker> HeroUnithpbarUI;
};
