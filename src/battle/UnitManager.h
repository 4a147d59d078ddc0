#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "tables/MonoSingleton.h"

class Unitbase;

/// Issues the identifiers of the battle units: 1, 2, 3, ... from the last reset (the battle reset
/// calls ResetGUID). It also offers a registry of units by identifier, which no unit joins.
class UnitManager : public MonoSingleton<UnitManager> {
    ENGINE_COMPONENT(UnitManager)
public:
    /// The next identifier.
    std::int64_t createGUID();
    /// Identifiers start again at 1.
    void ResetGUID();

    /// Adds the unit under the identifier; false when the identifier is already registered.
    bool Register(std::int64_t _guid, Unitbase* _go);
    /// Removes the identifier's entry; false when there was none.
    bool UnRegister(std::int64_t _guid);
    /// True when a registered unit's object has that name; removes nothing.
    bool UnRegister(std::string_view _findName) const;
    /// The registered unit on that object, or null.
    Unitbase* FindObject(const engine::GameObject* _findObj) const;
    /// The first registered unit (identifier order) whose object has that name, or null.
    Unitbase* FindObject(std::string_view _name) const;
    /// The first registered unit whose identifier is `_guid`, found by walking the entries.
    Unitbase* FindObject(std::int64_t _guid) const;

    /// The last identifier issued.
    int registerIssueIndex = 0;
    std::map<std::int64_t, engine::Ref<Unitbase>> _objects;
};
