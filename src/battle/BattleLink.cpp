/*
 * Bridges code outside the battle to the battle and picking singletons: it gives friendly units
 * their newly stored inventory records, reads the hero kill bonus and keeps the raid boss record
 * for later.
 */
#include "state/BattleLink.h"

#include <algorithm>

#include "battle/BattleManager.h"
#include "battle/PickingManager.h"
#include "battle/Unit.h"
#include "state/InventoryData.h"
#include "state/RaidInfo.h"

void BattleLink::RefreshFriendInvenData(const std::vector<std::shared_ptr<InventoryData>>& stored) {
    BattleManager::UnitList& friends = BattleManager::GetInstance()->FriendList;
    for (std::size_t i = 0; i < friends.size(); ++i) {
        Unit* unit = friends[i].Get();
        if (!unit || !unit->myInvenData) {
            continue;
        }
        const int armyIdx = unit->myInvenData->army_idx;
        // Null entries are skipped and the first record with the same army_idx wins.
        const auto match = std::find_if(stored.begin(), stored.end(), [armyIdx](const auto& entry) {
            return entry && entry->army_idx == armyIdx;
        });
        // Without a match the unit keeps the record it already holds, so it does not lose its
        // inventory data here.
        if (match != stored.end()) {
            unit->myInvenData = *match;
        }
    }
}

int BattleLink::HeroBuffKillBouns() {
    return BattleManager::GetInstance()->HeroBuffKillBouns;
}

void BattleLink::KeepCurrentBossInfo(const RaidInfo& info) {
    PickingManager::GetInstance()->CurrentBossInfo = info;
}
