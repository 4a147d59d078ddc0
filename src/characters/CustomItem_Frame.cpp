/*
 * Ties the shared cell to frames: the button child "Frame" and GameData's profile_borderline,
 * returned by reference so an equip can write it.
 */
#include "characters/CustomItem_Frame.h"

#include "engine/core/Reflection.h"
#include "state/GameData.h"

ENGINE_REGISTER_COMPONENT(CustomItem_Frame);

void CustomItem_Frame::Reflect(engine::TypeBuilder<CustomItem_Frame>& builder) {
    builder.Base<CustomItem>().Child("_button", &CustomItem_Frame::_button, "Frame");
}

int& CustomItem_Frame::EquippedId() const {
    return GameData::GetInstance()->profile_borderline;
}
