#pragma once

#include "characters/CustomItem.h"

/// A cell of the customisation's frame tab: its button and picture "Frame"; it is equipped
/// when its itemId is GameData::profile_borderline, which an equip stores into.
class CustomItem_Frame : public CustomItem {
    ENGINE_COMPONENT(CustomItem_Frame)
public:
    static void Reflect(engine::TypeBuilder<CustomItem_Frame>& builder);

    int ProfileType() const override { return 2; }
    int& EquippedId() const override;
};
