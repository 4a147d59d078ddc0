#pragma once

// Pieces that more than one family of rules reads: seasons and ladder standings, guild
// membership, tickets that refill each game day, daily counters and once-only claims.

#include <cstdint>
#include <optional>
#include <string>

#include "server/RuleCall.h"

namespace ruleparts {

/// The two ladders of the arena.
enum class Ladder : int { Arena = 1, Hero = 2 };

/// The score a player starts a season of either ladder with.
inline constexpr int kStartScore = 1000;

/// The running arena season's number (its row's `arena` less 1000, both ladders and the boss
/// raid share the rows), or 0 between seasons.
int CurrentSeason(const RuleCall& call);
/// The end of the running season as a date text, or "" between seasons.
std::string SeasonEndText(const RuleCall& call);
/// The season that ended last (whose rewards are claimed now), or 0 before any ended.
int LastEndedSeason(const RuleCall& call);

/// The player's score on the ladder in the season (kStartScore before a first battle).
int LadderScore(RuleCall& call, std::int64_t user, Ladder ladder, int season);
/// The player's rank on the ladder (1 first; 0 without a battle in the season). Ties are broken
/// by who reached the score first, then by the lower user number.
int LadderRank(RuleCall& call, std::int64_t user, Ladder ladder, int season);
/// How many players are ranked on the ladder in the season.
int LadderCount(RuleCall& call, Ladder ladder, int season);
/// The arena tier of a score: 1 bronze below 1100, 2 silver below 1300, 3 gold below 1600,
/// 4 platinum below 2000, 5 diamond from 2000.
int TierOfScore(int score);

/// The player's boss-raid rank in the season (1 first; 0 without damage). Ties are broken by
/// the lower user number.
int RaidRank(RuleCall& call, std::int64_t user, int season);

/// The player's guild, or no value.
std::optional<std::int64_t> GuildOf(RuleCall& call, std::int64_t user);

/// A ticket of the money record that refills each game day ("pvp_ticket", "pvp_hero_ticket",
/// "raid_ticket"): at a new day a count below the new user's daily amount is raised to it.
/// The count as it stands now (a read computes the refill without storing it).
std::int64_t Tickets(RuleCall& call, std::int64_t user, const char* column);
/// Spends one ticket (after the day's refill); false, nothing spent, with none left.
bool SpendTicket(RuleCall& call, std::int64_t user, const char* column);

/// Today's count of a daily counter.
std::int64_t DailyCount(RuleCall& call, std::int64_t user, const std::string& counter);
/// Adds one to today's count of a daily counter.
void CountToday(RuleCall& call, std::int64_t user, const std::string& counter);
/// Adds to a lasting counter ("merges", "victories"); its value.
std::int64_t Counter(RuleCall& call, std::int64_t user, const std::string& counter);
void AddToCounter(RuleCall& call, std::int64_t user, const std::string& counter,
                  std::int64_t amount);

/// Whether a once-only claim was made.
bool Claimed(RuleCall& call, std::int64_t user, const std::string& kind, std::int64_t code);
/// Records a once-only claim; false when it was made already.
bool Claim(RuleCall& call, std::int64_t user, const std::string& kind, std::int64_t code);

/// Adds progress to today's daily missions of a group (capped at each mission's goal).
void MissionProgress(RuleCall& call, std::int64_t user, int group, std::int64_t amount);

/// The window (start and end, seconds since 1970) of the event of that type that runs at the
/// call's time, from the event's rows; no value while none runs.
struct EventWindow {
    std::int64_t start = 0;
    std::int64_t end = 0;
};
std::optional<EventWindow> RunningEvent(const RuleCall& call, int eventType);
/// The window between two date texts, both ends in it, when it holds the call's time; no value
/// when it does not or either text is not a date.
std::optional<EventWindow> WindowNow(const RuleCall& call, const std::string& startText,
                                     const std::string& endText);

/// A moment as a Windows file time (100-nanosecond ticks since 1601).
std::int64_t FileTime(std::int64_t seconds);

/// The mission groups of the daily missions: what the server counts for each.
inline constexpr int kMissionStageWins = 1;
inline constexpr int kMissionIdleChests = 2;
inline constexpr int kMissionAds = 3;

}  // namespace ruleparts
