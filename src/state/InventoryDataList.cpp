#include "state/InventoryDataList.h"

#include "foundation/CharacterDatas.h"
#include "foundation/GameBalance.h"
#include "platform/JsonRecordImpl.h"

#include <utility>

ZUG_JSON_DEFINE(InventoryDataList, invendatas)

const InventoryArray* InventoryDataList::GetInvenData(ZUG::eDeckIndex InvenIndex) const {
    const auto it = invenList.find(InvenIndex);
    return it == invenList.end() ? nullptr : &it->second;
}

void InventoryDataList::RefreshInvenData(ZUG::eDeckIndex InvenIndex, InventoryArray invendata) {
    invenList[InvenIndex] = std::move(invendata);
}

bool InventoryDataList::IsHaveCharacter(int unit_gourp, bool heroOnly) {
    const InventoryArray* normal = GetInvenData(ZUG::eDeckIndex::Normal);
    invendatas = normal ? std::optional<InventoryArray>(*normal) : std::nullopt;
    if (!normal || !GameBalance::characterData) {
        return false;
    }
    for (const auto& entry : *normal) {
        const CharacterData* row = GameBalance::characterData->GetCharacter(entry->char_code);
        if (row && row->unitGroup == unit_gourp && (!heroOnly || row->unitType == 2)) {
            return true;
        }
    }
    return false;
}
