/*
 * Binds an opponent to JSON and reads its embedded deck on demand, leaving targetDeck out of the
 * binding.
 */
#include "state/PvPUser.h"

#include "platform/JsonRecordImpl.h"
#include "state/AllDecks.h"
#include "state/ReplyText.h"
#include "tables/GameFunction.h"

ZUG_JSON_DEFINE(PvPUser, usn, mmr, nickname, deck)

const std::optional<Deck>& PvPUser::GetTargetDeck() {
    if (targetDeck || deck.empty()) {
        return targetDeck;
    }
    deck = GameFunction::ReplaceServerJson(deck);
    // An unreadable or empty set leaves targetDeck unset, so the next call tries again.
    if (auto decks = ReadRecord<AllDecks>("", deck); decks && !decks->allDecks.empty()) {
        targetDeck = std::move(decks->allDecks.front());
    }
    return targetDeck;
}
