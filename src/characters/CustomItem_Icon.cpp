/*
 * Ties the shared cell to icons: the button child "Image" and GameData's profile_icon, returned by
 * reference so an equip can write it.
 */
#include "characters/CustomItem_Icon.h"

#include "engine/core/Reflection.h"
#include "state/GameData.h"

ENGINE_REGISTER_COMPONENT(CustomItem_Icon);

void CustomItem_Icon::Reflect(engine::TypeBuilder<CustomItem_Icon>& builder) {
    builder.Base<CustomItem>().Child("_button", &CustomItem_Icon::_button, "Image");
}

int& CustomItem_Icon::EquippedId() const {
    return GameData::GetInstance()->profile_icon;
}
