/*
 * Fills one statistics row from a character index and its battle totals. The name, the kind and
 * the embedded card come from the character table, while damage and kills are written whether or
 * not the character is found there.
 */
#include "battle_ui/BattleInfoListUnit.h"

#include <string>

#include "battle_ui/ArmyUIUnit.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "platform/Format.h"
#include "state/LocalManager.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

ENGINE_REGISTER_COMPONENT(BattleInfoListUnit);

void BattleInfoListUnit::Reflect(engine::TypeBuilder<BattleInfoListUnit>& b) {
    b.Field("UnitSprite", &BattleInfoListUnit::UnitSprite)
        .Field("UnitName", &BattleInfoListUnit::UnitName)
        .Field("UnitType", &BattleInfoListUnit::UnitType)
        .Field("KillCount", &BattleInfoListUnit::KillCount)
        .Field("DamageCount", &BattleInfoListUnit::DamageCount)
        .Field("BattleInfoArmyUI", &BattleInfoListUnit::BattleInfoArmyUI);
}

void BattleInfoListUnit::InitList(int _unitindex, int _Damagecount, int _killcount, int unitcount) {
    const CharacterData* character =
        GameBalance::characterData ? GameBalance::characterData->GetCharacter(_unitindex) : nullptr;
    if (character != nullptr) {
        std::string name = LocalManager::GetStr(character->stringIndex);
        // Three fighters give the name followed by " x3"; a single one gets no suffix.
        if (unitcount >= 2)
            name += " x" + std::to_string(unitcount);
        if (engine::Text* text = UnitName.Get())
            text->text = name;
        if (engine::Text* kind = UnitType.Get()) {
            // Just the hero kind sets a colour. The unit kind keeps the label's present one, so
            // refilling a hero's row with a unit would leave the hero colour in place.
            if (character->unitType == 2) {
                kind->text = LocalManager::GetStr(kHeroKey);
                kind->color = engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f);
            } else if (character->unitType == 1) {
                kind->text = LocalManager::GetStr(kUnitKey);
            }
        }
    }
    if (engine::GameObject* card = BattleInfoArmyUI.Get()) {
        // The card gets no element icon this way. A null character makes the call return at once,
        // leaving the card's template look.
        if (ArmyUIUnit* unitCard = card->GetComponent<ArmyUIUnit>())
            unitCard->SetArmyUnitCollection(character, false, nullptr);
        // An absolute scale, so filling the row again does not shrink the card further.
        card->GetTransform()->SetLocalScale(glm::vec3(0.4f));
    }
    if (engine::Text* damage = DamageCount.Get())
        damage->text = platform::Format("{0:#,##0}", _Damagecount);
    if (engine::Text* kills = KillCount.Get())
        kills->text = platform::Format("{0:#,##0}", _killcount);
}
