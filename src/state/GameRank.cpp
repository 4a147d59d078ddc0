/*
 * Binds the reply's two row vectors to JSON and hands out rows by pointer or reference.
 */
#include "state/GameRank.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(GameRank, all, user)

const Ranking* GameRank::GetMyRank() const {
    return user.empty() ? nullptr : &user.front();
}

const std::vector<Ranking>& GameRank::GetAllRanks() {
    // An engaged but empty list still counts as cached.
    if (!list) {
        list = all;
    }
    return *list;
}

const std::vector<Ranking>& GameRank::GetAllRanksForceReloadLocal() {
    list = all;
    return *list;
}
