/*
 * Describes the requests of the normal arena ("match/" paths), the hero arena ("heroMatch/" paths)
 * and their ranking updates ("rank/update/") as constant data, and reads their replies. Sending a
 * request object combines its declaration with the object's field values and the user's number.
 * Season-reward claims and the current-season request check their reply through a reader before
 * reporting success; for the others the readers are called separately. The readers keep no state
 * and report a reply they cannot read as an empty optional, or as false for the ticket check.
 */
#include "state/ArenaRequests.h"

#include "platform/WebText.h"
#include "state/GameData.h"
#include "state/ReplyText.h"
#include "state/RequestActions.h"

#include <limits>
#include <utility>

// --- Reply readers ---------------------------------------------------------------------------

std::optional<PvpMatchRivalData> ArenaRequests::ReadMatchList(std::string_view reply) {
    // The name "_rivals" is supplied for the list in the reply. ReadRecordList uses the same name
    // but fills PvpRevengeRivalData, so the two readers are not interchangeable.
    return ReadRecord<PvpMatchRivalData>("_rivals", reply);
}

bool ArenaRequests::ReadTicketGranted(std::string_view reply) {
    // Anything other than "1" counts as a refusal. The ticket requests are declared without a
    // completion, so the text is all there is to judge by.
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
    // The parsed number can be larger than an int, and the cast below would then yield a different
    // index. "2147483647" is accepted, while "2147483648" gives no value, just like a text that
    // does not parse.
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
    // This goes through ReplyInteger instead of the digits-only parsing of ReadMatchIndex, so the
    // two need not accept the same texts.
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
    // Both season-reward claims, RequestGetMatchReward and RequestGetHeroArenaMatchReward, name
    // this reader in their onSuccess. Changing the record type or the accepted shape changes when
    // either of them reports success.
    return ReadRecord<ArenaRewardInfoData>("", reply);
}

std::optional<CurrentArenaSeason> ArenaRequests::ReadCurrentSeason(std::string_view reply) {
    return ReadRecord<CurrentArenaSeason>("", reply);
}

// --- Declarations ----------------------------------------------------------------------------

const RequestDeclaration ArenaRequests::RequestGetPvPUserList::declaration{
    .name = "RequestGetPvPUserList",
    .path = {"match/get/async/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration ArenaRequests::RequestGetMatchTicketCheck::declaration{
    .name = "RequestGetMatchTicketCheck",
    .path = {"match/ticket/", UserId()},
};

// The path ends without a user number and the body names just the rival, so the sender's own
// number appears nowhere in this message.
const RequestDeclaration ArenaRequests::RequestReceivePvPRivalDeck::declaration{
    .name = "RequestReceivePvPRivalDeck",
    .method = RequestMethod::Put,
    .path = {"match/ready"},
    .body = {{"rivalUsn", Field(&RequestReceivePvPRivalDeck::rivalUsn)}},
};

// The key "usn" carries the rival's number, not the sender's; the sender is identified by the
// path. User 7 challenging user 9 posts to "match/start/7" with usn 9.
const RequestDeclaration ArenaRequests::UpdateMatchStart::declaration{
    .name = "UpdateMatchStart",
    .method = RequestMethod::Post,
    .path = {"match/start/", UserId()},
    .body = {{"usn", Field(&UpdateMatchStart::rivalUsn)},
             {"myScore", Field(&UpdateMatchStart::myScore)},
             {"rivalScore", Field(&UpdateMatchStart::rivalScore)}},
};

// Updates the user's own side of a ranked battle: the path names the user and the body describes
// the opponent. UpdaterivalPvpPoint addresses the same path for the opponent, so a change to the
// keys here has to be matched there.
const RequestDeclaration ArenaRequests::UpdatePvpPoint::declaration{
    .name = "UpdatePvpPoint",
    .method = RequestMethod::Put,
    .path = {"rank/update/pvp/", UserId()},
    .body = {{"rival", Field(&UpdatePvpPoint::rivalUsn)},
             {"rivalScore", Field(&UpdatePvpPoint::rivalScore)},
             {"myScore", Field(&UpdatePvpPoint::myScore)},
             {"battleResult", Field(&UpdatePvpPoint::battleResult)},
             {"pvpIdx", Field(&UpdatePvpPoint::pvpIdx)}},
};

// The same message seen from the rival's side. The path takes the rival's number, "rival" takes
// the user's, and the two scores change places. If user 7 with score 1200 fights user 9 with score
// 1100, this goes to "rank/update/pvp/9" with rival 7, rivalScore 1200 and myScore 1100. The
// struct's own fields keep the user's view, so callers must not swap them beforehand.
const RequestDeclaration ArenaRequests::UpdaterivalPvpPoint::declaration{
    .name = "UpdaterivalPvpPoint",
    .method = RequestMethod::Put,
    .path = {"rank/update/pvp/", Field(&UpdaterivalPvpPoint::rivalUsn)},
    .body = {{"rival", UserId()},
             {"rivalScore", Field(&UpdaterivalPvpPoint::myScore)},
             {"myScore", Field(&UpdaterivalPvpPoint::rivalScore)},
             {"battleResult", Field(&UpdaterivalPvpPoint::battleResult)},
             {"pvpIdx", Field(&UpdaterivalPvpPoint::pvpIdx)}},
};

// The score gap is sent as its own field and is not computed from the two scores here, so the
// caller has to keep the three values consistent.
const RequestDeclaration ArenaRequests::UpdateMatchResult::declaration{
    .name = "UpdateMatchResult",
    .method = RequestMethod::Put,
    .path = {"match/result/", UserId()},
    .body = {{"battleResult", Field(&UpdateMatchResult::battleResult)},
             {"rivalUsn", Field(&UpdateMatchResult::rivalUsn)},
             {"myScore", Field(&UpdateMatchResult::myScore)},
             {"rivalScore", Field(&UpdateMatchResult::rivalScore)},
             {"scoreGap", Field(&UpdateMatchResult::scoreGap)},
             {"pvpIdx", Field(&UpdateMatchResult::pvpIdx)}},
};

// The unit comes from the struct, while the passive bonus is looked up when the request starts.
// The same marker appears in the hero-arena update and result, so these three depend on the
// battle's bonus being available at sending time.
const RequestDeclaration ArenaRequests::UpdatePvpReward::declaration{
    .name = "UpdatePvpReward",
    .method = RequestMethod::Put,
    .path = {"match/reward/", UserId()},
    .body = {{"unit", Field(&UpdatePvpReward::unit)}, {"heroPassiveBonus", HeroPassiveBonus()}},
};

// BodyValue::Number sends the rival's number without quotes, while the battle index keeps the
// default form. Index 5 against rival 9 gives "battleIdx": "5" and "rivalUsn": 9. Dropping the
// marker would change the JSON type the server receives.
const RequestDeclaration ArenaRequests::UpdateMatchRevenge::declaration{
    .name = "UpdateMatchRevenge",
    .method = RequestMethod::Put,
    .path = {"match/revenge/", UserId()},
    .body = {{"battleIdx", Field(&UpdateMatchRevenge::_battleIdx)},
             {"rivalUsn", Field(&UpdateMatchRevenge::rivalUsn), BodyValue::Number}},
};

const RequestDeclaration ArenaRequests::RequestGetPvPRecordList::declaration{
    .name = "RequestGetPvPRecordList",
    .path = {"match/record/pvp/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration ArenaRequests::RequestGetArenaRewardList::declaration{
    .name = "RequestGetArenaRewardList",
    .path = {"match/list/reward/", UserId()},
    .completion = Completion::Ok,
};

// Completion::Parsed makes the flag depend on the reply as well as on the transfer: a claim
// answered with a text of another shape reports false. With requiresUserId set, nothing is sent
// while there is no user number.
const RequestDeclaration ArenaRequests::RequestGetMatchReward::declaration{
    .name = "RequestGetMatchReward",
    .path = {"match/reward/season/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ReplyReads(&ArenaRequests::ReadSeasonRewardClaim)},
    .requiresUserId = true,
};

// These keys are spelled in lower case throughout, unlike "rivalUsn" or "myScore" in the
// neighbouring requests. They are part of the message, so they must not be adapted to the others.
const RequestDeclaration ArenaRequests::UpdatePvPArenaResult::declaration{
    .name = "UpdatePvPArenaResult",
    .method = RequestMethod::Post,
    .path = {"match/post/result/", UserId()},
    .body = {{"targetusn", Field(&UpdatePvPArenaResult::targetusn)},
             {"cp", Field(&UpdatePvPArenaResult::cp)},
             {"targetcp", Field(&UpdatePvPArenaResult::targetcp)},
             {"result", Field(&UpdatePvPArenaResult::result)},
             {"rankscore", Field(&UpdatePvPArenaResult::rankscore)},
             {"rankpoint", Field(&UpdatePvPArenaResult::rankpoint)}},
};

const RequestDeclaration ArenaRequests::RequestGetHeroArenaUserList::declaration{
    .name = "RequestGetHeroArenaUserList",
    .path = {"heroMatch/get/async/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration ArenaRequests::RequestGetHeroMatchTicketCheck::declaration{
    .name = "RequestGetHeroMatchTicketCheck",
    .path = {"heroMatch/ticket/", UserId()},
};

const RequestDeclaration ArenaRequests::RequestReceiveHeroPvPRivalDeck::declaration{
    .name = "RequestReceiveHeroPvPRivalDeck",
    .method = RequestMethod::Put,
    .path = {"heroMatch/ready"},
    .body = {{"rivalUsn", Field(&RequestReceiveHeroPvPRivalDeck::rivalUsn)}},
};

const RequestDeclaration ArenaRequests::UpdateHeroMatchStart::declaration{
    .name = "UpdateHeroMatchStart",
    .method = RequestMethod::Post,
    .path = {"heroMatch/start/", UserId()},
    .body = {{"usn", Field(&UpdateHeroMatchStart::rivalUsn)},
             {"myScore", Field(&UpdateHeroMatchStart::myScore)},
             {"rivalScore", Field(&UpdateHeroMatchStart::rivalScore)}},
};

// Unlike the match start and result, this request reports success through a flag. Completion::Ok
// does not involve a reader, so the flag says nothing about the content of the reply.
const RequestDeclaration ArenaRequests::UpdateHeroMatchFormation::declaration{
    .name = "UpdateHeroMatchFormation",
    .method = RequestMethod::Put,
    .path = {"heroMatch/formation/", UserId()},
    .body = {{"formationNum", Field(&UpdateHeroMatchFormation::formationNum)}},
    .completion = Completion::Ok,
};

// The number in the path is an argument instead of UserId(), so one declaration can address either
// player. Nothing is swapped here: to address the rival, the caller has to fill rivalUsn and both
// scores from that player's view, which UpdaterivalPvpPoint does by itself for the normal arena.
const RequestDeclaration ArenaRequests::UpdateHeroMatch::declaration{
    .name = "UpdateHeroMatch",
    .method = RequestMethod::Put,
    .path = {"rank/update/pvpHero/", Field(&UpdateHeroMatch::userNumber)},
    .body = {{"rival", Field(&UpdateHeroMatch::rivalUsn)},
             {"rivalScore", Field(&UpdateHeroMatch::rivalScore)},
             {"myScore", Field(&UpdateHeroMatch::myScore)},
             {"battleResult", Field(&UpdateHeroMatch::battleResult)},
             {"unit", Field(&UpdateHeroMatch::unit)},
             {"heroPassiveBonus", HeroPassiveBonus()}},
    .completion = Completion::Ok,
};

// Compared with UpdateMatchResult, this body has the unit and the passive bonus but no pvpIdx, so
// the two declarations cannot be merged by exchanging the path alone.
const RequestDeclaration ArenaRequests::UpdateHeroMatchResult::declaration{
    .name = "UpdateHeroMatchResult",
    .method = RequestMethod::Put,
    .path = {"heroMatch/result/", UserId()},
    .body = {{"battleResult", Field(&UpdateHeroMatchResult::battleResult)},
             {"rivalUsn", Field(&UpdateHeroMatchResult::rivalUsn)},
             {"myScore", Field(&UpdateHeroMatchResult::myScore)},
             {"rivalScore", Field(&UpdateHeroMatchResult::rivalScore)},
             {"scoreGap", Field(&UpdateHeroMatchResult::scoreGap)},
             {"unit", Field(&UpdateHeroMatchResult::unit)},
             {"heroPassiveBonus", HeroPassiveBonus()}},
};

// As in UpdateMatchRevenge, only the rival's number is sent unquoted; the two declarations differ
// in the path and in the struct they read.
const RequestDeclaration ArenaRequests::UpdateHeroMatchRevenge::declaration{
    .name = "UpdateHeroMatchRevenge",
    .method = RequestMethod::Put,
    .path = {"heroMatch/revenge/", UserId()},
    .body = {{"battleIdx", Field(&UpdateHeroMatchRevenge::_battleIdx)},
             {"rivalUsn", Field(&UpdateHeroMatchRevenge::rivalUsn), BodyValue::Number}},
};

const RequestDeclaration ArenaRequests::RequestGetHeroArenaRecordList::declaration{
    .name = "RequestGetHeroArenaRecordList",
    .path = {"heroMatch/record/pvp/", UserId()},
    .completion = Completion::Ok,
};

const RequestDeclaration ArenaRequests::RequestGetHeroArenaRewardList::declaration{
    .name = "RequestGetHeroArenaRewardList",
    .path = {"heroMatch/list/reward/", UserId()},
    .completion = Completion::Ok,
};

// The claim runs under its own path but shares its reader with the normal arena, so both must
// answer with the same record shape.
const RequestDeclaration ArenaRequests::RequestGetHeroArenaMatchReward::declaration{
    .name = "RequestGetHeroArenaMatchReward",
    .path = {"heroMatch/reward/season/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ReplyReads(&ArenaRequests::ReadSeasonRewardClaim)},
    .requiresUserId = true,
};

// ReplyReads only decides the flag; this declaration puts the season into no shared state.
const RequestDeclaration ArenaRequests::RequestGetCurrentArenaSeason::declaration{
    .name = "RequestGetCurrentArenaSeason",
    .path = {"heroMatch/currentSeason/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ReplyReads(&ArenaRequests::ReadCurrentSeason)},
    .requiresUserId = true,
};
