#pragma once

#include <string>

/// How the hall of fame names a finished arena season: the label (the text of "20567", "_" and
/// the number) and the period from the season's row of the arena table, the start's year
/// without its century, month and day, "~", the end's month and day, without leading zeros
/// ("23.5.1~5.31").
class HallofFameSeason {
public:
    static std::string Label(int season);
    static std::string Period(int season);
};
