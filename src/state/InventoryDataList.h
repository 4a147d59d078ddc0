#pragma once

#include "enums/ModeEnums.h"
#include "platform/JsonRecord.h"
#include "state/InventoryData.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

/// One deck's entries. Entries are shared objects: whoever holds an entry (a listing, a battle
/// unit) sees the positions written into it.
using InventoryArray = std::vector<std::shared_ptr<InventoryData>>;

/// The unit inventory, seen once per deck, and also the JSON shape of a one-deck inventory reply
/// (a bare array read under the key "invendatas") and of the deck save. Only `invendatas` is part
/// of the JSON form.
class InventoryDataList {
public:
    /// In a reply: the deck's entries. In the holder: the current array, the stored array of the
    /// deck that was last listed; absent when there is none.
    std::optional<InventoryArray> invendatas;
    /// The stored array of each deck; a deck without an array has no key.
    std::map<ZUG::eDeckIndex, InventoryArray> invenList;

    /// The stored array of the deck, or nullptr when the deck has none.
    const InventoryArray* GetInvenData(ZUG::eDeckIndex InvenIndex) const;
    /// Stores the array as the deck's array, replacing any.
    void RefreshInvenData(ZUG::eDeckIndex InvenIndex, InventoryArray invendata);
    /// Whether the player owns a unit of the group (a hero of it, with `heroOnly`): looks at the
    /// Normal deck, which becomes the current array as it does for every listing; false when that
    /// deck has no array, and for entries whose character has no row.
    bool IsHaveCharacter(int unit_gourp, bool heroOnly);
};
ZUG_JSON_DECLARE(InventoryDataList)
