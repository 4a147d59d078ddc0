/*
 * Looks up normal stages by stage, and daily stages by modeNumber and then stage, through maps
 * that List builds on its first call and keeps. The maps hold pointers into the row vectors, so
 * those vectors must stay unchanged from the first lookup on. A table with a repeated key throws
 * on every lookup, since a failed build leaves nothing cached.
 */
#include "tables/StageDatas.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(NPCData, ID, pos, def, att, buff, gold)
ZUG_JSON_DEFINE(StageData, stage, battleType, sceneData, npcs)
ZUG_JSON_DEFINE(StageDatas, stages)
ZUG_JSON_DEFINE(DailyStageData, modeNumber, stage, sceneData, npcs)
ZUG_JSON_DEFINE(DailyStageDatas, dailyStages)

const std::map<int, const StageData*>& StageDatas::List() const {
    return list.Get([this] {
        return static_table::IndexAdd<int>(
            stages, [](const StageData& row) { return row.stage; }, "stages", "stage");
    });
}

const StageData& StageDatas::GetStage(int stage) const {
    const StageData* row = GetStages(stage);
    if (row == nullptr) {
        throw StaticTableError("stages: no stage " + std::to_string(stage));
    }
    return *row;
}

const StageData* StageDatas::GetStages(int stage) const {
    return static_table::Find(List(), stage);
}

int StageDatas::GetStageCount() const {
    // Counts through the index, so even counting throws when a stage is repeated.
    return static_cast<int>(List().size());
}

const std::map<int, DailyStageDatas::StageMap>& DailyStageDatas::List() const {
    return list.Get([this] {
        std::map<int, StageMap> modes;
        for (const DailyStageData& row : dailyStages) {
            // The subscript creates a mode's map at its first row, and emplace refuses a second
            // row for the same stage. Modes 1 and 2 may both hold stage 5, but two such rows in
            // mode 1 throw.
            if (!modes[row.modeNumber].emplace(row.stage, &row).second) {
                throw StaticTableError("dailyStages: duplicate stage " + std::to_string(row.stage) +
                                       " of modeNumber " + std::to_string(row.modeNumber));
            }
        }
        return modes;
    });
}

const DailyStageDatas::StageMap& DailyStageDatas::Mode(int modenumber) const {
    const auto& modes = List();
    const auto it = modes.find(modenumber);
    if (it == modes.end()) {
        throw StaticTableError("dailyStages: no modeNumber " + std::to_string(modenumber));
    }
    return it->second;
}

const DailyStageData& DailyStageDatas::GetDailyStage(int modenumber, int stage) const {
    // Mode has already thrown for an unknown modenumber, so nullptr here means that the mode
    // exists but lacks the stage.
    const DailyStageData* row = static_table::Find(Mode(modenumber), stage);
    if (row == nullptr) {
        throw StaticTableError("dailyStages: no stage " + std::to_string(stage) +
                               " of modeNumber " + std::to_string(modenumber));
    }
    return *row;
}

int DailyStageDatas::GetStageCount(int modenumber) const {
    return static_cast<int>(Mode(modenumber).size());
}
