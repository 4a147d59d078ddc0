#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/DateTime.h"

namespace engine {
class Text;
}
class HallofFameUI;

/// The season rules both ladders share (the arena and the hero arena): a season number 0 is a
/// closed season, the season's row in the static arena table is its number + 1000, battles
/// pause in the settlement window at the start of a season, and the time left is a countdown in
/// whole days, hours and minutes. The chooser, the two ladder screens and the ranking window
/// apply them. Main thread only.
class ArenaSeasonRules {
public:
    /// The text key shown instead of a countdown while a season is closed.
    static constexpr const char* kClosedSeasonKey = "20628";
    /// The arena table row of season n is n + kSeasonRowOffset, for both ladders.
    static constexpr int kSeasonRowOffset = 1000;
    /// Seconds of game time between two rewrites of a countdown.
    static constexpr float kCountdownSeconds = 5.0f;

    /// The time left, end − now, as whole days, "d ", hours, "h ", minutes and "m"; seconds are
    /// dropped and each part keeps the sign of the span, so an end passed 1 hour 20 minutes ago
    /// reads "0d -1h -20m".
    static std::string LeftTimeText(platform::DateTime end, platform::DateTime now);
    /// Whether `now` lies in the settlement window of the running season `season`: hours 1 to 5
    /// (01:00:00 to 05:59:59) of the day its table row starts on. A season without a table row
    /// starts, by the table's rule, at the device's current time, so the window then falls on
    /// the device's date. The caller treats season 0 as closed before asking.
    static bool InSettlementWindow(int season, platform::DateTime now);
    /// When the next season is expected to open, written "MM-dd HH:mm": the start in the arena
    /// table nearest to `now`.
    static std::string NextOpeningText(platform::DateTime now);

    /// The countdown of one label: writes LeftTimeText of `end` and the server clock at once
    /// and again every kCountdownSeconds of game time, until the component it runs on is hidden
    /// or stops it. The label is a handle, so a label gone in the meantime ends the routine.
    static engine::Routine Countdown(engine::Ref<engine::Text> label, platform::DateTime end);

    /// The season popup: while GameData::IsSawSeasonPopup is false, asks the hall of fame to
    /// open (it shows itself when its reply holds ranked players) and marks the popup as seen.
    static void SeasonPopup(HallofFameUI* hallOfFame);
};
