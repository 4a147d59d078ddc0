/*
 * Sends the battle's results, scores and rival lookups to the server. Each public method packs its
 * arguments into a list and hands it, with a constant declaration and the callback, to Send, which
 * starts a RequestRoutine on the GameData instance. The declarations pick values out of that list
 * by position through Arg, so the order in a method's list and the numbers in its declaration have
 * to change together. The user id and the kill bonus come from sources instead of arguments.
 */
#include "state/BattleRequestsStandIn.h"

#include <utility>

#include "state/GameData.h"
#include "state/RequestDeclaration.h"
#include "state/RequestRoutine.h"
#include "state/StageRequests.h"

namespace {

// Returns a source instead of a number because the declarations below are built at program start;
// the lambda reads the bonus when a request evaluates it, so the value belongs to the current
// battle.
RequestSource KillBonus() {
    return [](const RequestContext&) { return RequestValue(StageRequests::HeroKillBonus()); };
}

// No completion is named here, as in the other declarations used with a PlainCallback; the two
// used with a FlagCallback name Completion::Ok. Keep the two choices paired when adding a request.
const RequestDeclaration kReceivePvPRivalDeck{
    .name = "RequestReceivePvPRivalDeck",
    .method = RequestMethod::Put,
    .path = {"match/ready"},
    .body = {{"rivalUsn", Arg(0)}},
};
// The rival travels as "usn" here, not as "rivalUsn". Arguments 7, 1200, 1150 give usn 7, myScore
// 1200 and rivalScore 1150.
const RequestDeclaration kUpdateMatchStart{
    .name = "UpdateMatchStart",
    .method = RequestMethod::Post,
    .path = {"match/start/", UserId()},
    .body = {{"usn", Arg(0)}, {"myScore", Arg(1)}, {"rivalScore", Arg(2)}},
};
// The rival's score comes before the own score, the reverse of UpdateMatchResult. Both are
// integers, so the compiler would not notice a swap.
const RequestDeclaration kUpdatePvpPoint{
    .name = "UpdatePvpPoint",
    .method = RequestMethod::Put,
    .path = {"rank/update/pvp/", UserId()},
    .body = {{"rival", Arg(0)},
             {"rivalScore", Arg(1)},
             {"myScore", Arg(2)},
             {"battleResult", Arg(3)},
             {"pvpIdx", Arg(4)}},
};
// The result leads the list and the own score precedes the rival's, so an argument list made for
// UpdatePvpPoint does not fit here.
const RequestDeclaration kUpdateMatchResult{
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
// Only the unit count is an argument; the bonus is fetched by its source, so callers cannot pass
// an outdated one.
const RequestDeclaration kUpdatePvpReward{
    .name = "UpdatePvpReward",
    .method = RequestMethod::Put,
    .path = {"match/reward/", UserId()},
    .body = {{"unit", Arg(0)}, {"heroPassiveBonus", KillBonus()}},
};
const RequestDeclaration kUpdateMatchRevenge{
    .name = "UpdateMatchRevenge",
    .method = RequestMethod::Put,
    .path = {"match/revenge/", UserId()},
    .body = {{"battleIdx", Arg(0)}, {"rivalUsn", Arg(1), BodyValue::Number}},
};
const RequestDeclaration kReceiveHeroPvPRivalDeck{
    .name = "RequestReceiveHeroPvPRivalDeck",
    .method = RequestMethod::Put,
    .path = {"heroMatch/ready"},
    .body = {{"rivalUsn", Arg(0)}},
};
const RequestDeclaration kUpdateHeroMatchStart{
    .name = "UpdateHeroMatchStart",
    .method = RequestMethod::Post,
    .path = {"heroMatch/start/", UserId()},
    .body = {{"usn", Arg(0)}, {"myScore", Arg(1)}, {"rivalScore", Arg(2)}},
};
const RequestDeclaration kUpdateHeroMatchFormation{
    .name = "UpdateHeroMatchFormation",
    .method = RequestMethod::Put,
    .path = {"heroMatch/formation/", UserId()},
    .body = {{"formationNum", Arg(0)}},
    .completion = Completion::Ok,
};
// Argument 2 is the user number and goes into the path, so the body skips from Arg(1) to Arg(3).
// Arguments 7, 1150, "42", 1200, 1, 5 give the path rank/update/pvpHero/42 with rival 7,
// rivalScore 1150, myScore 1200, battleResult 1 and unit 5. The path does not use UserId() because
// the record updated can be the rival's.
const RequestDeclaration kUpdateHeroMatch{
    .name = "UpdateHeroMatch",
    .method = RequestMethod::Put,
    .path = {"rank/update/pvpHero/", Arg(2)},
    .body = {{"rival", Arg(0)},
             {"rivalScore", Arg(1)},
             {"myScore", Arg(3)},
             {"battleResult", Arg(4)},
             {"unit", Arg(5)},
             {"heroPassiveBonus", KillBonus()}},
    .completion = Completion::Ok,
};
// The first five positions match UpdateMatchResult, but position 5 is the unit count here and the
// pvpIdx there.
const RequestDeclaration kUpdateHeroMatchResult{
    .name = "UpdateHeroMatchResult",
    .method = RequestMethod::Put,
    .path = {"heroMatch/result/", UserId()},
    .body = {{"battleResult", Arg(0)},
             {"rivalUsn", Arg(1)},
             {"myScore", Arg(2)},
             {"rivalScore", Arg(3)},
             {"scoreGap", Arg(4)},
             {"unit", Arg(5)},
             {"heroPassiveBonus", KillBonus()}},
};
const RequestDeclaration kUpdateHeroMatchRevenge{
    .name = "UpdateHeroMatchRevenge",
    .method = RequestMethod::Put,
    .path = {"heroMatch/revenge/", UserId()},
    .body = {{"battleIdx", Arg(0)}, {"rivalUsn", Arg(1), BodyValue::Number}},
};
const RequestDeclaration kUpdateBossRaidResult{
    .name = "UpdateBossRaidResult",
    .method = RequestMethod::Put,
    .path = {"raid/result/", UserId()},
    .body = {{"bossLevel", Arg(0)}, {"totalDamage", Arg(1)}, {"raidResult", Arg(2)}},
};
// The bonus takes no argument position, so stage, the sixth field, is Arg(4).
const RequestDeclaration kUpdateClearedDailyStage{
    .name = "UpdateClearedDailyStage",
    .method = RequestMethod::Put,
    .path = {"dungeon/daily/update/", UserId()},
    .body = {{"modeNum", Arg(0)},
             {"normal", Arg(1)},
             {"hero", Arg(2)},
             {"battleResult", Arg(3)},
             {"heroPassiveBonus", KillBonus()},
             {"stage", Arg(4)}},
};

// The callback type is deduced, so one helper serves plain and flag callbacks. The arguments and
// the callback are taken by value and moved into the routine, so a caller's locals need not
// outlive the call.
template <class Callback>
void Send(const RequestDeclaration& declaration, std::vector<RequestValue> arguments,
          Callback callback) {
    RequestRoutine::Create(declaration, std::move(arguments), std::move(callback))
        .StartOn(*GameData::GetInstance());
}

}  // namespace

// The declaration carries the name RequestReceivePvPRivalDeck, so look for that name when tracing
// this request.
void BattleRequestsStandIn::RequestGetPvpRivalDeck(PlainCallback callback, int rivalUsn) {
    Send(kReceivePvPRivalDeck, {rivalUsn}, std::move(callback));
}

void BattleRequestsStandIn::UpdateMatchStart(PlainCallback callback, int rivalUsn, int myScore,
                                             int rivalScore) {
    Send(kUpdateMatchStart, {rivalUsn, myScore, rivalScore}, std::move(callback));
}

void BattleRequestsStandIn::UpdatePvpPoint(PlainCallback callback, int rivalUsn, int rivalScore,
                                           int myScore, float battleResult, int pvpIdx) {
    Send(kUpdatePvpPoint, {rivalUsn, rivalScore, myScore, battleResult, pvpIdx},
         std::move(callback));
}

void BattleRequestsStandIn::UpdateMatchResult(float battleResult, int rivalUsn, int myScore,
                                              int rivalScore, int scoreGap, int pvpIdx) {
    // The caller gets no word of completion: an empty callback is passed, with its type spelled
    // out so that the template can deduce it.
    Send(kUpdateMatchResult, {battleResult, rivalUsn, myScore, rivalScore, scoreGap, pvpIdx},
         PlainCallback{});
}

void BattleRequestsStandIn::UpdatePvpReward(PlainCallback callback, int unit) {
    Send(kUpdatePvpReward, {unit}, std::move(callback));
}

void BattleRequestsStandIn::UpdateMatchRevenge(PlainCallback callback, int _battleIdx,
                                               int rivalUsn) {
    Send(kUpdateMatchRevenge, {_battleIdx, rivalUsn}, std::move(callback));
}

void BattleRequestsStandIn::RequestReceiveHeroPvPRivalDeck(PlainCallback callback, int rivalUsn) {
    Send(kReceiveHeroPvPRivalDeck, {rivalUsn}, std::move(callback));
}

void BattleRequestsStandIn::UpdateHeroMatchStart(PlainCallback callback, int rivalUsn, int myScore,
                                                 int rivalScore) {
    Send(kUpdateHeroMatchStart, {rivalUsn, myScore, rivalScore}, std::move(callback));
}

void BattleRequestsStandIn::UpdateHeroMatchFormation(FlagCallback callback, int formationNum) {
    Send(kUpdateHeroMatchFormation, {formationNum}, std::move(callback));
}

// userNumber decides whose record is updated. For the rival's mirrored record the caller passes
// the rival's number there and its own as rivalUsn, with scores and result seen from the rival's
// side; nothing is swapped here.
void BattleRequestsStandIn::UpdateHeroMatch(FlagCallback callback, int rivalUsn, int rivalScore,
                                            std::string userNumber, int myScore, float battleResult,
                                            int unit) {
    Send(kUpdateHeroMatch,
         {rivalUsn, rivalScore, std::move(userNumber), myScore, battleResult, unit},
         std::move(callback));
}

// Unlike UpdateMatchResult, this one takes a callback, so the caller can wait for the upload to
// end.
void BattleRequestsStandIn::UpdateHeroMatchResult(PlainCallback callback, float battleResult,
                                                  int rivalUsn, int myScore, int rivalScore,
                                                  int scoreGap, int unit) {
    Send(kUpdateHeroMatchResult, {battleResult, rivalUsn, myScore, rivalScore, scoreGap, unit},
         std::move(callback));
}

void BattleRequestsStandIn::UpdateHeroMatchRevenge(PlainCallback callback, int _battleIdx,
                                                   int rivalUsn) {
    Send(kUpdateHeroMatchRevenge, {_battleIdx, rivalUsn}, std::move(callback));
}

// Level, damage and result are all integers, so only their order in the list ties them to the
// right fields.
void BattleRequestsStandIn::UpdateBossRaidResult(PlainCallback callback, int bossLevel,
                                                 int totalDamage, int raidResult) {
    Send(kUpdateBossRaidResult, {bossLevel, totalDamage, raidResult}, std::move(callback));
}

// The bonus is not a parameter; the declaration adds it between battleResult and stage.
void BattleRequestsStandIn::UpdateClearedDailyStage(PlainCallback callback, int modeNum, int normal,
                                                    int hero, float battleResult, int stage) {
    Send(kUpdateClearedDailyStage, {modeNum, normal, hero, battleResult, stage},
         std::move(callback));
}
