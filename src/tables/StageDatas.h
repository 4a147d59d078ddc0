#pragma once

#include "platform/JsonRecord.h"

#include "tables/StaticTable.h"

#include <map>
#include <string>
#include <vector>

/// One enemy placement of a stage or daily stage.
class NPCData {
public:
    int ID = 0;      // characterIndex of the enemy's character row
    int pos = 0;     // index of the enemy tile
    float def = 0;   // factor on the row's defence and hit points
    float att = 0;   // factor on the row's attack
    float buff = 0;  // 0 takes the unit's buff row away
    int gold = 0;
};
ZUG_JSON_DECLARE(NPCData)

/// One normal stage.
class StageData {
public:
    int stage = 0;
    int battleType = 0;
    std::string sceneData;  // resource path of the stage's map template
    std::vector<NPCData> npcs;
};
ZUG_JSON_DECLARE(StageData)

/// The stage table ("json/newstages").
class StageDatas {
public:
    std::vector<StageData> stages;

    /// The stage's row; a stage without a row is a StaticTableError.
    const StageData& GetStage(int stage) const;
    /// The stage's row, or nullptr.
    const StageData* GetStages(int stage) const;
    /// How many distinct stages the table holds.
    int GetStageCount() const;

private:
    const std::map<int, const StageData*>& List() const;

    LazyCache<std::map<int, const StageData*>> list;
};
ZUG_JSON_DECLARE(StageDatas)

/// One daily-dungeon stage.
class DailyStageData {
public:
    int modeNumber = 0;  // the dungeon kind
    int stage = 0;
    std::string sceneData;
    std::vector<NPCData> npcs;
};
ZUG_JSON_DECLARE(DailyStageData)

/// The daily-dungeon table ("json/dailystages"), indexed by modeNumber, then stage; a repeated
/// pair is a StaticTableError.
class DailyStageDatas {
public:
    std::vector<DailyStageData> dailyStages;

    /// The row; a missing mode or stage is a StaticTableError.
    const DailyStageData& GetDailyStage(int modenumber, int stage) const;
    /// How many stages the mode has; a missing mode is a StaticTableError.
    int GetStageCount(int modenumber) const;

private:
    using StageMap = std::map<int, const DailyStageData*>;
    const std::map<int, StageMap>& List() const;
    const StageMap& Mode(int modenumber) const;

    LazyCache<std::map<int, StageMap>> list;
};
ZUG_JSON_DECLARE(DailyStageDatas)
