#pragma once

#include "platform/JsonRecord.h"

#include "tables/StageRewardDatas.h"
#include "tables/StaticTable.h"

#include <map>
#include <vector>

enum class SeasonType {
    seasonWave = 1,
    seasonPvP = 2,
};

/// The reward of a rank range in one season.
class SeasonReward {
public:
    int id = 0;
    int seasonId = 0;
    int rankHigh = 0;
    int rankLow = 0;
    int rewardItemIndex = 0;
    int amount = 0;
    int addGold = 0;
    int addGem = 0;

    /// The row's rewards as a list, filled when the table's index of its season is built.
    std::vector<RewardItem> rewardItemsList;
};
ZUG_JSON_DECLARE(SeasonReward)

/// Season rewards; no resource fills this table.
class SeasonRewardData {
public:
    static constexpr int seasonIDWave = 1000;
    static constexpr int seasonIDWPvP = 1100;

    std::vector<SeasonReward> rewardItems;

    /// The rewards of the first row (in file order, among the season's rows) whose rankHigh is at
    /// least `rank`, or nullptr. Type 1 (SeasonType::seasonWave) reads the rows of season 1000,
    /// any other type those of 1100. Fills the rows' rewardItemsList the first time a season is
    /// asked for, so the rows are not changed while the table is read elsewhere.
    const std::vector<RewardItem>* GetReward(int rank, int type);

private:
    std::map<int, SeasonReward*> BuildList(int season);

    LazyCache<std::map<int, SeasonReward*>> rewardDataListWave;
    LazyCache<std::map<int, SeasonReward*>> rewardDataListPvP;
};
ZUG_JSON_DECLARE(SeasonRewardData)
