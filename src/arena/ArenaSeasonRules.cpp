/*
 * Works out season dates for the ladder screens: the time left, the settlement pause and the next
 * opening. The current time is passed in by the caller, except in Countdown, which reads the
 * server clock on each pass.
 */
#include "arena/ArenaSeasonRules.h"

#include "arena/HallofFameUI.h"
#include "engine/ui/Text.h"
#include "state/GameData.h"
#include "tables/ArenaData.h"
#include "tables/GameBalance.h"

std::string ArenaSeasonRules::LeftTimeText(platform::DateTime end, platform::DateTime now) {
    // An end 49 hours, 5 minutes and 30 seconds ahead reads "2d 1h 5m".
    const platform::TimeSpan left = end - now;
    return std::to_string(left.Days()) + "d " + std::to_string(left.Hours()) + "h " +
           std::to_string(left.Minutes()) + "m";
}

bool ArenaSeasonRules::InSettlementWindow(int season, platform::DateTime now) {
    const ArenaData* table = GameBalance::arenaData.get();
    const platform::DateTime start =
        table ? table->FindStartDate(season + kSeasonRowOffset) : platform::DateTime::Now();
    // Only the date of the start counts, not its hour: on that day 05:59 is inside and 06:00 is
    // outside.
    return now.Year() == start.Year() && now.Month() == start.Month() && now.Day() == start.Day() &&
           now.Hour() >= 1 && now.Hour() <= 5;
}

std::string ArenaSeasonRules::NextOpeningText(platform::DateTime now) {
    const ArenaData* table = GameBalance::arenaData.get();
    const platform::DateTime opening =
        table ? table->FindCloseDate(now) : platform::DateTime::Now();
    return opening.ToString("MM-dd HH:mm");
}

engine::Routine ArenaSeasonRules::Countdown(engine::Ref<engine::Text> label,
                                            platform::DateTime end) {
    // The handle is tested again after each wait, and the time left is worked out afresh, so late
    // waits do not add up.
    while (label) {
        label->text = LeftTimeText(end, GameData::GetInstance()->ServerTime());
        co_await engine::WaitForSeconds(kCountdownSeconds);
    }
}

void ArenaSeasonRules::SeasonPopup(HallofFameUI* hallOfFame) {
    GameData* data = GameData::GetInstance();
    if (data->IsSawSeasonPopup()) {
        return;
    }
    if (hallOfFame) {
        hallOfFame->OpenHoF();
    }
    // Marked even when there is no hall of fame to open, so later calls return early.
    data->SetIsSawSeasonPopup(true);
}
