/*
 * Turns the matching running-event rows held by GameData into one month/day span and writes it to
 * the label through a localised format.
 */
#include "common_ui/EventPeriod.h"

#include <optional>
#include <string>

#include "engine/ui/Text.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "state/GameData.h"
#include "state/LocalManager.h"

void EventPeriod::Apply(engine::Text* text, int eventType) {
    if (!text)
        return;
    // Stays empty until a row passes both checks, so the label is written once at most, after the
    // loop.
    std::optional<std::string> period;
    for (const UserEventData& row : GameData::GetInstance()->CurrentEventData()) {
        if (row.event_type != eventType)
            continue;
        const auto start = platform::DateTime::Parse(row.event_start_date);
        const auto end = platform::DateTime::Parse(row.event_end_date);
        if (!start || !end)
            continue;
        // Assigned without leaving the loop, so a later match replaces an earlier one. 5 March to
        // 12 April gives "3/5~4/12(UTC +9)".
        period = std::to_string(start->Month()) + "/" + std::to_string(start->Day()) + "~" +
                 std::to_string(end->Month()) + "/" + std::to_string(end->Day()) + "(UTC +9)";
    }
    if (period)
        text->text = platform::Format(LocalManager::GetStr("25077"), *period);
}
