#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

/// One row of the battle statistics sheet: a friendly character's name (with " x" and the
/// count when several fought), its kind, its kills and its damage.
class BattleInfoListUnit : public engine::Component {
    ENGINE_COMPONENT(BattleInfoListUnit)
public:
    static void Reflect(engine::TypeBuilder<BattleInfoListUnit>& builder);

    static constexpr const char* kHeroKey = "20408";
    static constexpr const char* kUnitKey = "20409";

    engine::Ref<engine::Image> UnitSprite;
    engine::Ref<engine::Text> UnitName;
    engine::Ref<engine::Text> UnitType;
    engine::Ref<engine::Text> KillCount;
    engine::Ref<engine::Text> DamageCount;
    /// The character's card, shown at scale 0.4.
    engine::Ref<engine::GameObject> BattleInfoArmyUI;

    /// Fills the row for the character `_unitindex`; a character without a table row shows
    /// only its numbers.
    void InitList(int _unitindex, int _Damagecount, int _killcount, int unitcount);
};
