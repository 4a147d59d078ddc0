#include "battle/HeroUnit.h"

#include "engine/core/Reflection.h"
#include "services/ResourceManager.h"

ENGINE_REGISTER_COMPONENT(HeroUnit);

void HeroUnit::SetCharacterData(const CharacterData* _characterdata, ZUG::eUnitTeamType _teamtype) {
    Unit::SetCharacterData(_characterdata, _teamtype);
    engine::GameObject* bar =
        ResourceManager::GetInstance()->Instantiate("prefab/Ingame/HeroUnitHpBar");
    if (bar == nullptr)
        return;
    if (HpBarMarker* hpBar = bar->GetComponent<HpBarMarker>()) {
        HeroUnithpbarUI = hpBar;
        hpBar->SetParentUnitdata(this);
    }
}
