/*
 * Maps `userInfos` to JSON and serves it through a lazily filled copy.
 */
#include "state/GameRankGamebase.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(GameRankGamebase, userInfos)

const std::vector<RankingGamebase>& GameRankGamebase::GetAllRanks() {
    if (!list) {
        list = userInfos;
    }
    return *list;
}

const std::vector<RankingGamebase>& GameRankGamebase::GetAllRanksForceReloadLocal() {
    // The returned vector reference survives a reload; element pointers may not.
    list = userInfos;
    return *list;
}
