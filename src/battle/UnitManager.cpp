/*
 * Issues rising identifiers from one counter and keeps a map from identifier to unit, whose
 * lookups walk the entries in key order and skip units that no longer exist.
 */
#include "battle/UnitManager.h"

#include "battle/Unitbase.h"
#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(UnitManager);

std::int64_t UnitManager::createGUID() {
    // Raised before it is returned, so 0 is never issued after a reset.
    registerIssueIndex += 1;
    return registerIssueIndex;
}

void UnitManager::ResetGUID() {
    registerIssueIndex = 0;
}

bool UnitManager::Register(std::int64_t _guid, Unitbase* _go) {
    // An existing entry is kept, not replaced, even when its unit has been destroyed.
    return _objects.try_emplace(_guid, _go).second;
}

bool UnitManager::UnRegister(std::int64_t _guid) {
    return _objects.erase(_guid) > 0;
}

bool UnitManager::UnRegister(std::string_view _findName) const {
    return FindObject(_findName) != nullptr;
}

Unitbase* UnitManager::FindObject(const engine::GameObject* _findObj) const {
    for (const auto& [guid, unit] : _objects)
        if (unit && unit->GetGameObject() == _findObj)
            return unit.Get();
    return nullptr;
}

Unitbase* UnitManager::FindObject(std::string_view _name) const {
    for (const auto& [guid, unit] : _objects)
        if (unit && unit->GetGameObject()->Name() == _name)
            return unit.Get();
    return nullptr;
}

Unitbase* UnitManager::FindObject(std::int64_t _guid) const {
    // Compares the unit's own identifier, not the map key it was registered under.
    for (const auto& [guid, unit] : _objects)
        if (unit && unit->UnitGUID() == _guid)
            return unit.Get();
    return nullptr;
}
