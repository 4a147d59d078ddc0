/*
 * Binds a unit to its object and numbers it; calling Init again renumbers it.
 */
#include "battle/Unitbase.h"

#include "battle/UnitManager.h"
#include "engine/core/Reflection.h"

ENGINE_REGISTER_BASE_COMPONENT(Unitbase);

void Unitbase::Init() {
    MyObject = GetGameObject();
    unitGUID = UnitManager::GetInstance()->createGUID();
}
