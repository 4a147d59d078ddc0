/*
 * Looks up season dates in the arena rows, whose dates stay text until a lookup parses them. The
 * start and end lookups take the first row of a season number, while FindCloseDate compares the
 * starts of all rows.
 */
#include "tables/ArenaData.h"

#include "platform/JsonRecordImpl.h"
#include "tables/StaticTable.h"

#include <cstdint>
#include <limits>

ZUG_JSON_DEFINE(Arena, arenaId, tier, arena, start, end, minPoint, maxPoint, addGem, addGold,
                rewardItem, itemCount, stringIndex)
ZUG_JSON_DEFINE(ArenaData, arena)

namespace {

// The error names the field, the text and the season, so the faulty table row can be found.
platform::DateTime ParseDate(const std::string& text, const char* field, int arenaNum) {
    const auto date = platform::DateTime::Parse(text);
    if (!date) {
        throw StaticTableError("arena: " + std::string(field) + " \"" + text + "\" of arena " +
                               std::to_string(arenaNum) + " is not a date");
    }
    return *date;
}

const Arena* FirstOfSeason(const std::vector<Arena>& rows, int arenaNum) {
    for (const Arena& row : rows) {
        if (row.arena == arenaNum) {
            return &row;
        }
    }
    return nullptr;
}

// |a - b| in ticks without overflow for any two valid dates.
std::uint64_t Distance(platform::DateTime a, platform::DateTime b) {
    const auto x = a.Ticks();
    const auto y = b.Ticks();
    // Subtracts the smaller from the larger, so the result is never negative: 10 and 25 give 15 in
    // either order.
    return x >= y ? static_cast<std::uint64_t>(x - y) : static_cast<std::uint64_t>(y - x);
}

}  // namespace

platform::DateTime ArenaData::FindStartDate(int arenaNum) const {
    const Arena* row = FirstOfSeason(arena, arenaNum);
    return row == nullptr ? platform::DateTime::Now() : ParseDate(row->start, "start", row->arena);
}

platform::DateTime ArenaData::FindEndDate(int arenaNum) const {
    const Arena* row = FirstOfSeason(arena, arenaNum);
    return row == nullptr ? platform::DateTime::Now() : ParseDate(row->end, "end", row->arena);
}

platform::DateTime ArenaData::FindCloseDate(platform::DateTime currentTime) const {
    if (arena.empty()) {
        return platform::DateTime::Now();
    }
    std::uint64_t best = std::numeric_limits<std::uint64_t>::max();
    platform::DateTime closest;
    bool found = false;
    for (const Arena& row : arena) {
        // Each row is parsed, so one unreadable start throws even if another row is nearer.
        const platform::DateTime start = ParseDate(row.start, "start", row.arena);
        const std::uint64_t distance = Distance(start, currentTime);
        // The strict comparison keeps the earlier row on a tie: for 6 March, with starts on 1 and
        // 11 March in that order, 1 March is returned.
        if (!found || distance < best) {
            best = distance;
            closest = start;
            found = true;
        }
    }
    return closest;
}
