/*
 * Connects the shared ladder screens to the hero arena's requests, replies and player values. The
 * functions are static and keep nothing themselves: score and tickets live in GameData, which also
 * sends each request, and the screens reach them through the HeroArenaLadder template argument. A
 * request's reply comes back through the callback, and the matching read function turns its text
 * into data.
 */
#include "arena/HeroArenaLadder.h"

#include "common_ui/LobbyHub.h"
#include "state/ArenaRequests.h"
#include "state/GameData.h"
#include "state/RankRequests.h"

#include <utility>

// The ranking's request and reader come from RankRequests; the other requests here use
// ArenaRequests.
bool HeroArenaLadder::RequestRankList(FlagCallback callback) {
    return GameData::GetInstance()->Send(RankRequests::RequestGetHeroPvpRankList{},
                                         std::move(callback));
}

// The optional result must be tested before use, as a reply may yield no ranking.
std::optional<HeroArenaRankInfoData> HeroArenaLadder::ReadRankList(std::string_view reply) {
    return RankRequests::ReadHeroArenaRanking(reply);
}

void HeroArenaLadder::SetScore(int score) {
    GameData::GetInstance()->SetMyHeroPvpScore(score);
}

std::int64_t HeroArenaLadder::Tickets() {
    return GameData::GetInstance()->PvpHeroTicket();
}

bool HeroArenaLadder::RequestMatchList(FlagCallback callback) {
    return GameData::GetInstance()->Send(ArenaRequests::RequestGetHeroArenaUserList{},
                                         std::move(callback));
}

// Takes a PlainCallback, unlike the other requests here, which take a FlagCallback.
bool HeroArenaLadder::RequestTicketCheck(PlainCallback callback) {
    return GameData::GetInstance()->Send(ArenaRequests::RequestGetHeroMatchTicketCheck{},
                                         std::move(callback));
}

bool HeroArenaLadder::RequestRecordList(FlagCallback callback) {
    return GameData::GetInstance()->Send(ArenaRequests::RequestGetHeroArenaRecordList{},
                                         std::move(callback));
}

bool HeroArenaLadder::RequestRewardList(FlagCallback callback) {
    return GameData::GetInstance()->Send(ArenaRequests::RequestGetHeroArenaRewardList{},
                                         std::move(callback));
}

std::optional<HeroArenaRewardData> HeroArenaLadder::ReadRewardList(std::string_view reply) {
    return ArenaRequests::ReadHeroArenaRewardList(reply);
}

bool HeroArenaLadder::RequestSeasonReward(FlagCallback callback) {
    return GameData::GetInstance()->Send(ArenaRequests::RequestGetHeroArenaMatchReward{},
                                         std::move(callback));
}

void HeroArenaLadder::RewardGot(int got) {
    // Without a lobby hub there is nobody to tell, and the new state is dropped.
    if (LobbyHub* hub = LobbyHub::Find())
        hub->HeroArenaRewardGot(got);
}
