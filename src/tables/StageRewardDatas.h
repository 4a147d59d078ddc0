#pragma once

#include "platform/JsonRecord.h"

#include "tables/StaticTable.h"

#include <map>
#include <vector>

/// One reward: an item code and an amount.
class RewardItem {
public:
    RewardItem() = default;
    RewardItem(int itemCode, int itemAmount) : rewardItem(itemCode), amount(itemAmount) {}

    int rewardItem = 0;  // item code
    int amount = 0;

    bool operator==(const RewardItem&) const = default;
};
ZUG_JSON_DECLARE(RewardItem)

/// The reward of clearing one stage.
class StageRewardData {
public:
    int stage = 0;
    int cash = 0;  // gems
    int gold = 0;
    std::vector<RewardItem> items;
};
ZUG_JSON_DECLARE(StageRewardData)

/// The stage reward table ("json/newstagerewards"), by stage; a repeated stage is a
/// StaticTableError.
class StageRewardDatas {
public:
    std::vector<StageRewardData> stageRewards;

    /// The stage's reward row, or nullptr.
    const StageRewardData* GetStage(int stage) const;
    /// The number of rows.
    int GetStageCount() const;

private:
    LazyCache<std::map<int, const StageRewardData*>> list;
};
ZUG_JSON_DECLARE(StageRewardDatas)
