#pragma once

namespace engine {
class Text;
}

/// The period line of an event tab, read from the player's running-event rows.
class EventPeriod {
public:
    EventPeriod() = delete;

    /// Sets `text` to the localised "25077" with month "/" day "~" month "/" day "(UTC +9)"
    /// (no leading zeros) from the running-event row of `eventType`; the last such row whose
    /// dates both read wins. Without one the text keeps what it showed.
    static void Apply(engine::Text* text, int eventType);
};
