#include "battle/Unitbase.h"

#include "battle/UnitManager.h"

void Unitbase::Init() {
    MyObject = GetGameObject();
    unitGUID = UnitManager::GetInstance()->createGUID();
}
