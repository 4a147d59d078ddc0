/*
 * Finds the rewards a rank earns in a season. GetReward picks one of two lazy caches by type,
 * BuildList fills it with the season's rows and their reward lists, and the lookup walks the
 * result.
 */
#include "tables/SeasonRewardData.h"

#include "platform/JsonRecordImpl.h"
#include "tables/GameBalance.h"

ZUG_JSON_DEFINE(SeasonReward, id, seasonId, rankHigh, rankLow, rewardItemIndex, amount, addGold,
                addGem)
ZUG_JSON_DEFINE(SeasonRewardData, rewardItems)

std::map<int, SeasonReward*> SeasonRewardData::BuildList(int season) {
    std::map<int, SeasonReward*> positions;
    for (SeasonReward& row : rewardItems) {
        if (row.seasonId != season) {
            continue;
        }
        // Cleared first so that another build does not double the rewards.
        row.rewardItemsList.clear();
        if (row.rewardItemIndex != 0 && row.amount != 0) {
            row.rewardItemsList.emplace_back(row.rewardItemIndex, row.amount);
        }
        if (row.addGem > 0) {
            row.rewardItemsList.emplace_back(GameBalance::ITEMINDEX_CASH, row.addGem);
        }
        if (row.addGold > 0) {
            row.rewardItemsList.emplace_back(GameBalance::ITEMINDEX_COIN, row.addGold);
        }
        // Keys count up from 0, so walking the map keeps file order.
        positions.emplace(static_cast<int>(positions.size()), &row);
    }
    return positions;
}

const std::vector<RewardItem>* SeasonRewardData::GetReward(int rank, int type) {
    if (rewardItems.empty()) {
        return nullptr;  // nothing to index yet
    }
    const bool wave = type == static_cast<int>(SeasonType::seasonWave);
    const auto& list = wave ? rewardDataListWave.Get([this] { return BuildList(seasonIDWave); })
                            : rewardDataListPvP.Get([this] { return BuildList(seasonIDWPvP); });
    for (const auto& [position, row] : list) {
        // Only rankHigh is tested: with bounds 10 and 50 in that order, rank 30 takes the second
        // row.
        if (row->rankHigh >= rank) {
            return &row->rewardItemsList;
        }
    }
    return nullptr;
}
