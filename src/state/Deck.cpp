#include "state/Deck.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(Deck, deckDatas, deckName, deckIndex, deckPos)

Deck::Deck() : deckPos(MAXDECKLENGTH, std::vector<int>(MAXDECKLENGTH, DECKEMPTY)) {}
