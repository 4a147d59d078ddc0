/*
 * Finds a stage's reward row through a map from stage to row, built on the first lookup.
 */
#include "tables/StageRewardDatas.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(RewardItem, rewardItem, amount)
ZUG_JSON_DEFINE(StageRewardData, stage, cash, gold, items)
ZUG_JSON_DEFINE(StageRewardDatas, stageRewards)

const StageRewardData* StageRewardDatas::GetStage(int stage) const {
    const auto& index = list.Get([this] {
        return static_table::IndexAdd<int>(
            stageRewards, [](const StageRewardData& row) { return row.stage; }, "stageRewards",
            "stage");
    });
    return static_table::Find(index, stage);
}

int StageRewardDatas::GetStageCount() const {
    // Counts the raw rows without building the index, so a repeated stage counts twice here, while
    // GetStage throws on it.
    return static_cast<int>(stageRewards.size());
}
