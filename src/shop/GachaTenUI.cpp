/*
 * Fills the ten-pull grid from the pulled codes. GachaInfoSet collects the table rows, sorts them
 * and hands one to each card in list order, while the cards do their own drawing through
 * SetHeroInfo.
 */
#include "shop/GachaTenUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

ENGINE_REGISTER_COMPONENT(GachaTenUI);

void GachaTenUI::Reflect(engine::TypeBuilder<GachaTenUI>& builder) {
    builder.Field("_gachaInfoList", &GachaTenUI::_gachaInfoList);
}

void GachaTenUI::GachaInfoSet(const std::vector<int>& codes) {
    std::vector<const CharacterData*> rows;
    for (std::size_t i = 0; i < codes.size() && i < 10; ++i) {
        const CharacterData* row = GameBalance::characterData
                                       ? GameBalance::characterData->GetCharacter(codes[i])
                                       : nullptr;
        if (row) {
            rows.push_back(row);
        }
    }
    // Two full stable sorts, the second on rarity: rarity first, then type, then the server's
    // order.
    std::stable_sort(rows.begin(), rows.end(), [](const CharacterData* a, const CharacterData* b) {
        return a->unitType < b->unitType;
    });
    // Stability keeps the type order within a rarity: (type 2, rarity 1), (1, 2), (1, 1) becomes
    // (1, 2), (1, 1), (2, 1) after the first sort and (1, 1), (2, 1), (1, 2) after this one.
    std::stable_sort(rows.begin(), rows.end(), [](const CharacterData* a, const CharacterData* b) {
        return a->rarity < b->rarity;
    });
    for (std::size_t i = 0; i < _gachaInfoList.size(); ++i) {
        GachaTenInfoSet* card = _gachaInfoList[i].Get();
        if (!card) {
            continue;
        }
        const bool filled = i < rows.size();
        card->GetGameObject()->SetActive(filled);
        if (filled) {
            card->SetHeroInfo(rows[i]);
        }
    }
}
