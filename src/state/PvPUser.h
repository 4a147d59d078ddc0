#pragma once

#include "platform/JsonRecord.h"
#include "state/Deck.h"

#include <optional>
#include <string>

/// An arena opponent with a matchmaking rating, whose deck travels as an embedded JSON text.
class PvPUser {
public:
    int usn = 0;
    int mmr = 0;
    std::string nickname;
    /// The opponent's legacy deck set as JSON text with its double quotes written as "DQ".
    std::string deck;
    /// The first deck of `deck`, once read; not a JSON member.
    std::optional<Deck> targetDeck;

    /// The opponent's deck. The first call with a deck text turns the text back into plain JSON
    /// (in place) and keeps the first deck of the set it reads; later calls return the kept deck
    /// even when `deck` changes. Absent while `deck` is empty or does not read as a deck set with
    /// at least one deck.
    const std::optional<Deck>& GetTargetDeck();
};
ZUG_JSON_DECLARE(PvPUser)
