/*
 * Ties the shared cell to marks: the button child "Mark" and GameData's profile_mark, returned by
 * reference so an equip can write it.
 */
#include "characters/CustomItem_Mark.h"

#include "engine/core/Reflection.h"
#include "state/GameData.h"

ENGINE_REGISTER_COMPONENT(CustomItem_Mark);

void CustomItem_Mark::Reflect(engine::TypeBuilder<CustomItem_Mark>& builder) {
    builder.Base<CustomItem>().Child("_button", &CustomItem_Mark::_button, "Mark");
}

int& CustomItem_Mark::EquippedId() const {
    return GameData::GetInstance()->profile_mark;
}
