#include "state/AllDecks.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(AllDecks, allDecks)

AllDecks::AllDecks() : allDecks(MAXDECKCOUNT) {
    for (int i = 0; i < MAXDECKCOUNT; ++i) {
        allDecks[static_cast<std::size_t>(i)].deckIndex = i;
    }
}
