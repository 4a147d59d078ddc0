#pragma once

#include "characters/CustomItem.h"

/// A cell of the customisation's mark tab: its button and picture "Mark"; it is equipped
/// when its itemId is GameData::profile_mark, which an equip stores into.
class CustomItem_Mark : public CustomItem {
    ENGINE_COMPONENT(CustomItem_Mark)
public:
    static void Reflect(engine::TypeBuilder<CustomItem_Mark>& builder);

    int ProfileType() const override { return 3; }
    int& EquippedId() const override;
};
