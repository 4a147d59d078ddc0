#pragma once

#include <string>

/// How a player's own standing beyond the listed places is written: as the share of all ranked
/// players. The rank rows of the arena, the hero arena, the boss raid and the guild raid use it
/// for their own row.
class RankPercent {
public:
    /// The rank as a percentage of `allRank`, followed by "%": rank divided by allRank in single
    /// precision, times 100, truncated toward zero, never above 100 (106 of 200 gives "52%", 101
    /// of 101 "100%"). Without a count of ranked players (`allRank` 0 or below) there is no
    /// share to give: the rank itself in decimal ("150").
    static std::string Text(int rank, int allRank);
};
