#pragma once

#include "characters/CustomItem.h"

/// A cell of the customisation's icon tab: its button and picture "Image"; it is equipped
/// when its itemId is GameData::profile_icon, which an equip stores into.
class CustomItem_Icon : public CustomItem {
    ENGINE_COMPONENT(CustomItem_Icon)
public:
    static void Reflect(engine::TypeBuilder<CustomItem_Icon>& builder);

    int ProfileType() const override { return 1; }
    int& EquippedId() const override;
};
