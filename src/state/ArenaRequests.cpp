#include "state/ArenaRequests.h"

#include "platform/WebText.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "state/ReplyText.h"
#include "state/RequestActions.h"
#include "state/RequestRoutine.h"

#include <limits>
#include <utility>

// --- Reply readers ---------------------------------------------------------------------------

std::optional<PvpMatchRivalData> ArenaRequests::ReadMatchList(std::string_view reply) {
    return ReadRecord<PvpMatchRivalData>("_rivals", reply);
}

bool ArenaRequests::ReadTicketGranted(std::string_view reply) {
    return ReplyIsOne(reply);
}

std::optional<PvpRivalDeckData> ArenaRequests::ReadRivalDeck(std::string_view reply) {
    return ReadRecord<PvpRivalDeckData>("RivalDecks", reply);
}

std::optional<HeroPvpRivalDeckData> ArenaRequests::ReadHeroRivalDeck(std::string_view reply) {
    return ReadRecord<HeroPvpRivalDeckData>("", reply);
}

std::optional<int> ArenaRequests::ReadMatchIndex(std::string_view reply) {
    const auto digits = platform::ParseDigitsOnly(reply);
    if (!digits || *digits > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(*digits);
}

std::optional<PvpBattleResult> ArenaRequests::ReadBattleResult(std::string_view reply) {
    return ReadRecord<PvpBattleResult>("", reply);
}

std::optional<PvpHeroBattleResult> ArenaRequests::ReadHeroBattleResult(std::string_view reply) {
    return ReadRecord<PvpHeroBattleResult>("", reply);
}

std::optional<int> ArenaRequests::ReadReward(std::string_view reply) {
    return ReplyInteger(reply);
}

std::optional<PvpRevengeRivalData> ArenaRequests::ReadRecordList(std::string_view reply) {
    return ReadRecord<PvpRevengeRivalData>("_rivals", reply);
}

std::optional<ArenaRewardData> ArenaRequests::ReadArenaRewardList(std::string_view reply) {
    return ReadRecord<ArenaRewardData>("", reply);
}

std::optional<HeroArenaRewardData> ArenaRequests::ReadHeroArenaRewardList(std::string_view reply) {
    return ReadRecord<HeroArenaRewardData>("", reply);
}

std::optional<ArenaRewardInfoData> ArenaRequests::ReadSeasonRewardClaim(std::string_view reply) {
    return ReadRecord<ArenaRewardInfoData>("", reply);
}

std::optional<CurrentArenaSeason> ArenaRequests::ReadCurrentSeason(std::string_view reply) {
    return ReadRecord<CurrentArenaSeason>("", reply);
}

// --- Declarations ----------------------------------------------------------------------------

const RequestDeclaration ArenaRequests::GetPvPUserList{
    .name = "RequestGetPvPUserList",
    .path = {"match/get/async/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration ArenaRequests::GetMatchTicketCheck{
    .name = "RequestGetMatchTicketCheck",
    .path = {"match/ticket/", UserId()},
};

const RequestDeclaration ArenaRequests::ReceivePvPRivalDeck{
    .name = "RequestReceivePvPRivalDeck",
    .method = RequestMethod::Put,
    .path = {"match/ready"},
    .body = {{"rivalUsn", Arg(0)}},
};

const RequestDeclaration ArenaRequests::UpdateMatchStart{
    .name = "UpdateMatchStart",
    .method = RequestMethod::Post,
    .path = {"match/start/", UserId()},
    .body = {{"usn", Arg(0)}, {"myScore", Arg(1)}, {"rivalScore", Arg(2)}},
};

const RequestDeclaration ArenaRequests::UpdatePvpPoint{
    .name = "UpdatePvpPoint",
    .method = RequestMethod::Put,
    .path = {"rank/update/pvp/", UserId()},
    .body = {{"rival", Arg(0)},
             {"rivalScore", Arg(1)},
             {"myScore", Arg(2)},
             {"battleResult", Arg(3)},
             {"pvpIdx", Arg(4)}},
};

const RequestDeclaration ArenaRequests::UpdaterivalPvpPoint{
    .name = "UpdaterivalPvpPoint",
    .method = RequestMethod::Put,
    .path = {"rank/update/pvp/", Arg(0)},
    .body = {{"rival", UserId()},
             {"rivalScore", Arg(2)},
             {"myScore", Arg(1)},
             {"battleResult", Arg(3)},
             {"pvpIdx", Arg(4)}},
};

const RequestDeclaration ArenaRequests::UpdateMatchResult{
    .name = "UpdateMatchResult",
    .method = RequestMethod::Put,
    .path = {"match/result/", UserId()},
    .body = {{"battleResult", Arg(0)},
             {"rivalUsn", Arg(1)},
             {"myScore", Arg(2)},
             {"rivalScore", Arg(3)},
             {"scoreGap", Arg(4)},
             {"pvpIdx", Arg(5)}},
};

const RequestDeclaration ArenaRequests::UpdatePvpReward{
    .name = "UpdatePvpReward",
    .method = RequestMethod::Put,
    .path = {"match/reward/", UserId()},
    .body = {{"unit", Arg(0)}, {"heroPassiveBonus", HeroPassiveBonus()}},
};

const RequestDeclaration ArenaRequests::UpdateMatchRevenge{
    .name = "UpdateMatchRevenge",
    .method = RequestMethod::Put,
    .path = {"match/revenge/", UserId()},
    .body = {{"battleIdx", Arg(0)}, {"rivalUsn", Arg(1), BodyValue::Number}},
};

const RequestDeclaration ArenaRequests::GetPvPRecordList{
    .name = "RequestGetPvPRecordList",
    .path = {"match/record/pvp/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration ArenaRequests::GetArenaRewardList{
    .name = "RequestGetArenaRewardList",
    .path = {"match/list/reward/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration ArenaRequests::GetMatchReward{
    .name = "RequestGetMatchReward",
    .path = {"match/reward/season/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ReplyReads(&ArenaRequests::ReadSeasonRewardClaim)},
};

const RequestDeclaration ArenaRequests::UpdatePvPArenaResult{
    .name = "UpdatePvPArenaResult",
    .method = RequestMethod::Post,
    .path = {"match/post/result/", UserId()},
    .body = {{"targetusn", Arg(1)},
             {"cp", Arg(0)},
             {"targetcp", Arg(2)},
             {"result", Arg(3)},
             {"rankscore", Arg(4)},
             {"rankpoint", Arg(5)}},
};

const RequestDeclaration ArenaRequests::GetHeroArenaUserList{
    .name = "RequestGetHeroArenaUserList",
    .path = {"heroMatch/get/async/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration ArenaRequests::GetHeroMatchTicketCheck{
    .name = "RequestGetHeroMatchTicketCheck",
    .path = {"heroMatch/ticket/", UserId()},
};

const RequestDeclaration ArenaRequests::ReceiveHeroPvPRivalDeck{
    .name = "RequestReceiveHeroPvPRivalDeck",
    .method = RequestMethod::Put,
    .path = {"heroMatch/ready"},
    .body = {{"rivalUsn", Arg(0)}},
};

const RequestDeclaration ArenaRequests::UpdateHeroMatchStart{
    .name = "UpdateHeroMatchStart",
    .method = RequestMethod::Post,
    .path = {"heroMatch/start/", UserId()},
    .body = {{"usn", Arg(0)}, {"myScore", Arg(1)}, {"rivalScore", Arg(2)}},
};

const RequestDeclaration ArenaRequests::UpdateHeroMatchFormation{
    .name = "UpdateHeroMatchFormation",
    .method = RequestMethod::Put,
    .path = {"heroMatch/formation/", UserId()},
    .body = {{"formationNum", Arg(0)}},
    .completion = Completion::Ok,
};

const RequestDeclaration ArenaRequests::UpdateHeroMatch{
    .name = "UpdateHeroMatch",
    .method = RequestMethod::Put,
    .path = {"rank/update/pvpHero/", Arg(2)},
    .body = {{"rival", Arg(0)},
             {"rivalScore", Arg(1)},
             {"myScore", Arg(3)},
             {"battleResult", Arg(4)},
             {"unit", Arg(5)},
             {"heroPassiveBonus", HeroPassiveBonus()}},
    .completion = Completion::Ok,
};

const RequestDeclaration ArenaRequests::UpdateHeroMatchResult{
    .name = "UpdateHeroMatchResult",
    .method = RequestMethod::Put,
    .path = {"heroMatch/result/", UserId()},
    .body = {{"battleResult", Arg(0)},
             {"rivalUsn", Arg(1)},
             {"myScore", Arg(2)},
             {"rivalScore", Arg(3)},
             {"scoreGap", Arg(4)},
             {"unit", Arg(5)},
             {"heroPassiveBonus", HeroPassiveBonus()}},
};

const RequestDeclaration ArenaRequests::UpdateHeroMatchRevenge{
    .name = "UpdateHeroMatchRevenge",
    .method = RequestMethod::Put,
    .path = {"heroMatch/revenge/", UserId()},
    .body = {{"battleIdx", Arg(0)}, {"rivalUsn", Arg(1), BodyValue::Number}},
};

const RequestDeclaration ArenaRequests::GetHeroArenaRecordList{
    .name = "RequestGetHeroArenaRecordList",
    .path = {"heroMatch/record/pvp/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration ArenaRequests::GetHeroArenaRewardList{
    .name = "RequestGetHeroArenaRewardList",
    .path = {"heroMatch/list/reward/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration ArenaRequests::GetHeroArenaMatchReward{
    .name = "RequestGetHeroArenaMatchReward",
    .path = {"heroMatch/reward/season/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ReplyReads(&ArenaRequests::ReadSeasonRewardClaim)},
};

const RequestDeclaration ArenaRequests::GetCurrentArenaSeason{
    .name = "RequestGetCurrentArenaSeason",
    .path = {"heroMatch/currentSeason/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ReplyReads(&ArenaRequests::ReadCurrentSeason)},
};

// --- Starters --------------------------------------------------------------------------------

RequestRoutine GameNetwork::RequestGetPvPUserList(FlagCallback callback) {
    return RequestRoutine::Create(ArenaRequests::GetPvPUserList, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetMatchTicketCheck(PlainCallback callback) {
    return RequestRoutine::Create(ArenaRequests::GetMatchTicketCheck, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestReceivePvPRivalDeck(PlainCallback callback, int rivalUsn) {
    return RequestRoutine::Create(ArenaRequests::ReceivePvPRivalDeck, {rivalUsn},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateMatchStart(PlainCallback callback, int rivalUsn, int myScore,
                                             int rivalScore) {
    return RequestRoutine::Create(ArenaRequests::UpdateMatchStart, {rivalUsn, myScore, rivalScore},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdatePvpPoint(PlainCallback callback, int rivalUsn, int rivalScore,
                                           int myScore, float battleResult, int pvpIdx) {
    return RequestRoutine::Create(ArenaRequests::UpdatePvpPoint,
                                  {rivalUsn, rivalScore, myScore, battleResult, pvpIdx},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdaterivalPvpPoint(PlainCallback callback, int rivalUsn,
                                                int rivalScore, int myScore, float battleResult,
                                                int pvpIdx) {
    return RequestRoutine::Create(ArenaRequests::UpdaterivalPvpPoint,
                                  {rivalUsn, rivalScore, myScore, battleResult, pvpIdx},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateMatchResult(PlainCallback callback, float battleResult,
                                              int rivalUsn, int myScore, int rivalScore,
                                              int scoreGap, int pvpIdx) {
    return RequestRoutine::Create(ArenaRequests::UpdateMatchResult,
                                  {battleResult, rivalUsn, myScore, rivalScore, scoreGap, pvpIdx},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdatePvpReward(PlainCallback callback, int unit) {
    return RequestRoutine::Create(ArenaRequests::UpdatePvpReward, {unit}, std::move(callback));
}

RequestRoutine GameNetwork::UpdateMatchRevenge(PlainCallback callback, int _battleIdx,
                                               int rivalUsn) {
    return RequestRoutine::Create(ArenaRequests::UpdateMatchRevenge, {_battleIdx, rivalUsn},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestGetPvPRecordList(FlagCallback callback) {
    return RequestRoutine::Create(ArenaRequests::GetPvPRecordList, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetArenaRewardList(FlagCallback callback) {
    return RequestRoutine::Create(ArenaRequests::GetArenaRewardList, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetMatchReward(FlagCallback callback) {
    return RequestRoutine::Create(ArenaRequests::GetMatchReward, {}, std::move(callback));
}

RequestRoutine GameNetwork::UpdatePvPArenaResult(PlainCallback callback, int cp, int targetusn,
                                                 int targetcp, int result, int rankscore,
                                                 int rankpoint) {
    return RequestRoutine::Create(ArenaRequests::UpdatePvPArenaResult,
                                  {cp, targetusn, targetcp, result, rankscore, rankpoint},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestGetHeroArenaUserList(FlagCallback callback) {
    return RequestRoutine::Create(ArenaRequests::GetHeroArenaUserList, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetHeroMatchTicketCheck(PlainCallback callback) {
    return RequestRoutine::Create(ArenaRequests::GetHeroMatchTicketCheck, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestReceiveHeroPvPRivalDeck(PlainCallback callback, int rivalUsn) {
    return RequestRoutine::Create(ArenaRequests::ReceiveHeroPvPRivalDeck, {rivalUsn},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateHeroMatchStart(PlainCallback callback, int rivalUsn, int myScore,
                                                 int rivalScore) {
    return RequestRoutine::Create(ArenaRequests::UpdateHeroMatchStart,
                                  {rivalUsn, myScore, rivalScore}, std::move(callback));
}

RequestRoutine GameNetwork::UpdateHeroMatchFormation(FlagCallback callback, int formationNum) {
    return RequestRoutine::Create(ArenaRequests::UpdateHeroMatchFormation, {formationNum},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateHeroMatch(FlagCallback callback, int rivalUsn, int rivalScore,
                                            std::string userNumber, int myScore, float battleResult,
                                            int unit) {
    return RequestRoutine::Create(
        ArenaRequests::UpdateHeroMatch,
        {rivalUsn, rivalScore, std::move(userNumber), myScore, battleResult, unit},
        std::move(callback));
}

RequestRoutine GameNetwork::UpdateHeroMatchResult(PlainCallback callback, float battleResult,
                                                  int rivalUsn, int myScore, int rivalScore,
                                                  int scoreGap, int unit) {
    return RequestRoutine::Create(ArenaRequests::UpdateHeroMatchResult,
                                  {battleResult, rivalUsn, myScore, rivalScore, scoreGap, unit},
                                  std::move(callback));
}

RequestRoutine GameNetwork::UpdateHeroMatchRevenge(PlainCallback callback, int _battleIdx,
                                                   int rivalUsn) {
    return RequestRoutine::Create(ArenaRequests::UpdateHeroMatchRevenge, {_battleIdx, rivalUsn},
                                  std::move(callback));
}

RequestRoutine GameNetwork::RequestGetHeroArenaRecordList(FlagCallback callback) {
    return RequestRoutine::Create(ArenaRequests::GetHeroArenaRecordList, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetHeroArenaRewardList(FlagCallback callback) {
    return RequestRoutine::Create(ArenaRequests::GetHeroArenaRewardList, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetHeroArenaMatchReward(FlagCallback callback) {
    return RequestRoutine::Create(ArenaRequests::GetHeroArenaMatchReward, {}, std::move(callback));
}

RequestRoutine GameNetwork::RequestGetCurrentArenaSeason(FlagCallback callback) {
    return RequestRoutine::Create(ArenaRequests::GetCurrentArenaSeason, {}, std::move(callback));
}

// --- GameData's wrappers ---------------------------------------------------------------------

void GameData::RequestGetPvPUserList(FlagCallback callback) {
    GameNetwork::RequestGetPvPUserList(std::move(callback)).StartOn(*this);
}

void GameData::RequestGetMatchTicketCheck(PlainCallback callback) {
    GameNetwork::RequestGetMatchTicketCheck(std::move(callback)).StartOn(*this);
}

void GameData::RequestGetPvpRivalDeck(PlainCallback callback, int rivalUsn) {
    GameNetwork::RequestReceivePvPRivalDeck(std::move(callback), rivalUsn).StartOn(*this);
}

void GameData::UpdateMatchStart(PlainCallback callback, int rivalUsn, int myScore, int rivalScore) {
    GameNetwork::UpdateMatchStart(std::move(callback), rivalUsn, myScore, rivalScore)
        .StartOn(*this);
}

void GameData::UpdatePvpPoint(PlainCallback callback, int rivalUsn, int rivalScore, int myScore,
                              float battleResult, int pvpIdx) {
    GameNetwork::UpdatePvpPoint(std::move(callback), rivalUsn, rivalScore, myScore, battleResult,
                                pvpIdx)
        .StartOn(*this);
}

void GameData::UpdateRivalPvpPoint(PlainCallback callback, int rivalUsn, int rivalScore,
                                   int myScore, float battleResult, int pvpIdx) {
    GameNetwork::UpdaterivalPvpPoint(std::move(callback), rivalUsn, rivalScore, myScore,
                                     battleResult, pvpIdx)
        .StartOn(*this);
}

void GameData::UpdateMatchResult(float battleResult, int rivalUsn, int myScore, int rivalScore,
                                 int scoreGap, int pvpIdx) {
    GameNetwork::UpdateMatchResult(&GameData::EmptyCallback, battleResult, rivalUsn, myScore,
                                   rivalScore, scoreGap, pvpIdx)
        .StartOn(*this);
}

void GameData::UpdatePvpReward(PlainCallback callback, int unit) {
    GameNetwork::UpdatePvpReward(std::move(callback), unit).StartOn(*this);
}

void GameData::UpdateMatchRevenge(PlainCallback callback, int _battleIdx, int rivalUsn) {
    GameNetwork::UpdateMatchRevenge(std::move(callback), _battleIdx, rivalUsn).StartOn(*this);
}

void GameData::RequestGetPvPRecordList(FlagCallback callback) {
    GameNetwork::RequestGetPvPRecordList(std::move(callback)).StartOn(*this);
}

void GameData::RequestGetArenaRewardList(FlagCallback callback) {
    GameNetwork::RequestGetArenaRewardList(std::move(callback)).StartOn(*this);
}

bool GameData::RequestGetMatchReward(FlagCallback callback) {
    if (!userId) {
        return false;
    }
    GameNetwork::RequestGetMatchReward(std::move(callback)).StartOn(*this);
    return true;
}

void GameData::RequestGetHeroArenaUserList(FlagCallback callback) {
    GameNetwork::RequestGetHeroArenaUserList(std::move(callback)).StartOn(*this);
}

void GameData::RequestGetHeroMatchTicketCheck(PlainCallback callback) {
    GameNetwork::RequestGetHeroMatchTicketCheck(std::move(callback)).StartOn(*this);
}

void GameData::RequestReceiveHeroPvPRivalDeck(PlainCallback callback, int rivalUsn) {
    GameNetwork::RequestReceiveHeroPvPRivalDeck(std::move(callback), rivalUsn).StartOn(*this);
}

void GameData::UpdateHeroMatchStart(PlainCallback callback, int rivalUsn, int myScore,
                                    int rivalScore) {
    GameNetwork::UpdateHeroMatchStart(std::move(callback), rivalUsn, myScore, rivalScore)
        .StartOn(*this);
}

void GameData::UpdateHeroMatchFormation(FlagCallback callback, int formationNum) {
    GameNetwork::UpdateHeroMatchFormation(std::move(callback), formationNum).StartOn(*this);
}

void GameData::UpdateHeroMatch(FlagCallback callback, int rivalUsn, int rivalScore,
                               std::string userNumber, int myScore, float battleResult, int unit) {
    GameNetwork::UpdateHeroMatch(std::move(callback), rivalUsn, rivalScore, std::move(userNumber),
                                 myScore, battleResult, unit)
        .StartOn(*this);
}

void GameData::UpdateHeroMatchResult(PlainCallback callback, float battleResult, int rivalUsn,
                                     int myScore, int rivalScore, int scoreGap, int unit) {
    GameNetwork::UpdateHeroMatchResult(std::move(callback), battleResult, rivalUsn, myScore,
                                       rivalScore, scoreGap, unit)
        .StartOn(*this);
}

void GameData::UpdateHeroMatchRevenge(PlainCallback callback, int _battleIdx, int rivalUsn) {
    GameNetwork::UpdateHeroMatchRevenge(std::move(callback), _battleIdx, rivalUsn).StartOn(*this);
}

void GameData::RequestGetHeroArenaRecordList(FlagCallback callback) {
    GameNetwork::RequestGetHeroArenaRecordList(std::move(callback)).StartOn(*this);
}

void GameData::RequestGetHeroArenaRewardList(FlagCallback callback) {
    GameNetwork::RequestGetHeroArenaRewardList(std::move(callback)).StartOn(*this);
}

bool GameData::RequestGetHeroArenaMatchReward(FlagCallback callback) {
    if (!userId) {
        return false;
    }
    GameNetwork::RequestGetHeroArenaMatchReward(std::move(callback)).StartOn(*this);
    return true;
}

bool GameData::RequestGetCurrentArenaSeason(FlagCallback callback) {
    if (!userId) {
        return false;
    }
    GameNetwork::RequestGetCurrentArenaSeason(std::move(callback)).StartOn(*this);
    return true;
}
