#pragma once

#include "platform/JsonRecord.h"
#include "state/HeroPiece.h"

#include <cstdint>
#include <vector>

/// The player's currencies as the server sends them; each money reply replaces the whole record.
class Money {
public:
    /// Gold.
    std::int64_t gold = 0;
    /// Gems.
    int cash = 0;
    /// Hero tokens.
    int hero_token = 0;
    /// Arena tickets.
    int pvp_ticket = 0;
    /// Hero-arena tickets.
    int pvp_hero_ticket = 0;
    /// Boss-raid tickets.
    int raid_ticket = 0;
    /// Royal gacha tickets.
    int royal_gacha_ticket = 0;
    /// Event gacha tickets.
    int event_gacha_ticket = 0;
    /// Free nickname changes left; above 0 a change costs no gems.
    int free_change_nickname = 0;
    /// Hero pieces owned.
    std::vector<HeroPiece> hero_crypto;
};
ZUG_JSON_DECLARE(Money)
