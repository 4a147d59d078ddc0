/*
 * Builds the two display strings of a season, its label from localized text and its period from
 * the arena table, without keeping any state.
 */
#include "arena/HallofFameSeason.h"

#include "arena/ArenaSeasonRules.h"
#include "platform/DateTime.h"
#include "state/LocalManager.h"
#include "tables/ArenaData.h"
#include "tables/GameBalance.h"

std::string HallofFameSeason::Label(int season) {
    return LocalManager::GetStr("20567") + "_" + std::to_string(season);
}

std::string HallofFameSeason::Period(int season) {
    const ArenaData* table = GameBalance::arenaData.get();
    const int row = season + ArenaSeasonRules::kSeasonRowOffset;
    // Without a table both dates are today's. The end's year is not written, so 1 December 2023 to
    // 5 January 2024 reads "23.12.1~1.5".
    const platform::DateTime start = table ? table->FindStartDate(row) : platform::DateTime::Now();
    const platform::DateTime end = table ? table->FindEndDate(row) : platform::DateTime::Now();
    return std::to_string(start.Year() - 2000) + "." + std::to_string(start.Month()) + "." +
           std::to_string(start.Day()) + "~" + std::to_string(end.Month()) + "." +
           std::to_string(end.Day());
}
