/*
 * Gives a hero its unit set-up and then its HP bar, each linked to the other.
 */
#include "battle/HeroUnit.h"

#include "battle/ScreenPrefabs.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(HeroUnit);

void HeroUnit::SetCharacterData(const CharacterData* _characterdata, ZUG::eUnitTeamType _teamtype) {
    Unit::SetCharacterData(_characterdata, _teamtype);
    engine::GameObject* bar = ScreenPrefabs::Instantiate("prefab/Ingame/HeroUnitHpBar");
    // Without the bar's resource the hero stays set up and HeroUnithpbarUI unset.
    if (bar == nullptr)
        return;
    if (HpBarMarker* hpBar = bar->GetComponent<HpBarMarker>()) {
        HeroUnithpbarUI = hpBar;
        hpBar->SetParentUnitdata(this);
    }
}
