/*
 * Connects the shared ladder screens to the arena's own requests, readers and player data. The
 * functions hold no state: requests go out through GameData::Send, which takes over the callback
 * and whose result is returned unchanged, and replies are turned into records by the matching Read
 * function. A screen therefore calls a Request function first and passes the reply's text to the
 * reader inside the callback.
 */
#include "arena/ArenaLadder.h"

#include "common_ui/LobbyHub.h"
#include "state/ArenaRequests.h"
#include "state/GameData.h"
#include "state/RankRequests.h"

#include <utility>

bool ArenaLadder::RequestRankList(FlagCallback callback) {
    return GameData::GetInstance()->Send(RankRequests::RequestGetPvpRankList{},
                                         std::move(callback));
}

// An empty result means the reply could not be read; ArenaLadderScreen then treats it like a
// failed request.
std::optional<ArenaRankInfoData> ArenaLadder::ReadRankList(std::string_view reply) {
    return RankRequests::ReadArenaRanking(reply);
}

void ArenaLadder::SetScore(int score) {
    GameData::GetInstance()->SetMyPvpScore(score);
}

std::int64_t ArenaLadder::Tickets() {
    return GameData::GetInstance()->PvpTicket();
}

bool ArenaLadder::RequestMatchList(FlagCallback callback) {
    return GameData::GetInstance()->Send(ArenaRequests::RequestGetPvPUserList{},
                                         std::move(callback));
}

// Takes a PlainCallback, unlike the other requests here, which take a FlagCallback.
bool ArenaLadder::RequestTicketCheck(PlainCallback callback) {
    return GameData::GetInstance()->Send(ArenaRequests::RequestGetMatchTicketCheck{},
                                         std::move(callback));
}

bool ArenaLadder::RequestRecordList(FlagCallback callback) {
    return GameData::GetInstance()->Send(ArenaRequests::RequestGetPvPRecordList{},
                                         std::move(callback));
}

bool ArenaLadder::RequestRewardList(FlagCallback callback) {
    return GameData::GetInstance()->Send(ArenaRequests::RequestGetArenaRewardList{},
                                         std::move(callback));
}

std::optional<ArenaRewardData> ArenaLadder::ReadRewardList(std::string_view reply) {
    return ArenaRequests::ReadArenaRewardList(reply);
}

bool ArenaLadder::RequestSeasonReward(FlagCallback callback) {
    return GameData::GetInstance()->Send(ArenaRequests::RequestGetMatchReward{},
                                         std::move(callback));
}

void ArenaLadder::RewardGot(int got) {
    // Without a lobby the news is dropped, and nothing is kept for later.
    if (LobbyHub* hub = LobbyHub::Find())
        hub->ArenaRewardGot(got);
}
