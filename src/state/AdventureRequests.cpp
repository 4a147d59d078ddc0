/*
 * Describes the raid, daily-dungeon and expedition requests as constant data and turns their reply
 * texts into records. A caller fills a request struct and hands it to GameData::Send, which
 * follows the struct's declaration for path, body and completion. Where a declaration has
 * onSuccess, the reply is checked before the flag is given; for the other requests, whoever needs
 * the reply calls the matching reader. Two places write shared state, both only after a successful
 * read: KeepRaidBossInfo passes the boss to BattleLink, and the daily-info request replaces
 * GameData's _dailyInfo.
 */
#include "state/AdventureRequests.h"

#include "state/BattleLink.h"
#include "state/GameData.h"
#include "state/ReplyText.h"
#include "state/RequestActions.h"

#include <utility>

// --- Reply readers ---------------------------------------------------------------------------

std::optional<RaidInfo> AdventureRequests::ReadRaidBossInfo(std::string_view reply) {
    // Reading has no side effect here, so this is the reader for callers that must leave the
    // battle's current boss alone; KeepRaidBossInfo parses the same record and stores it as well.
    return ReadRecord<RaidInfo>("", reply);
}

std::optional<RaidInfo> AdventureRequests::KeepRaidBossInfo(std::string_view reply) {
    std::optional<RaidInfo> info = ReadRecord<RaidInfo>("", reply);
    // An empty optional must not be dereferenced, and skipping the call is also what keeps the
    // earlier boss in place after a bad reply. Callers can tell from the returned value whether
    // the boss was replaced.
    if (info) {
        BattleLink::KeepCurrentBossInfo(*info);
    }
    return info;
}

bool AdventureRequests::ReadTicketGranted(std::string_view reply) {
    return ReplyIsOne(reply);
}

std::optional<BossRaidReward> AdventureRequests::ReadBossRaidReward(std::string_view reply) {
    return ReadRecord<BossRaidReward>("", reply);
}

std::optional<DailyInfo> AdventureRequests::ReadDailyInfo(std::string_view reply) {
    return ReadRecord<DailyInfo>("", reply);
}

std::optional<DailyDungeonRewardData> AdventureRequests::ReadDailyDungeonReward(
    std::string_view reply) {
    // The reply is an array without a field name of its own, so the name "reward" is supplied with
    // it. ReadExpeditionComplete does the same with "rewards"; the two names differ and are not
    // interchangeable.
    return ReadRecord<DailyDungeonRewardData>("reward", reply);
}

bool AdventureRequests::ReadBadgeShown(std::string_view reply) {
    // Two requests share this rule, the event-dungeon check and the expedition-completion check,
    // so a change here alters both marks. The ticket check has its own reader and is not affected.
    return ReplyIsOne(reply);
}

std::optional<ExpeditionInfoData> AdventureRequests::ReadExpeditionInfo(std::string_view reply) {
    return ReadRecord<ExpeditionInfoData>("", reply);
}

std::optional<ExpeditionCompleteRewardData> AdventureRequests::ReadExpeditionComplete(
    std::string_view reply) {
    return ReadRecord<ExpeditionCompleteRewardData>("rewards", reply);
}

std::optional<ExpeditionUserPurchase> AdventureRequests::ReadExpeditionPurchase(
    std::string_view reply) {
    return ReadRecord<ExpeditionUserPurchase>("", reply);
}

// --- Declarations ----------------------------------------------------------------------------

const RequestDeclaration AdventureRequests::RequestGetRaidBossInfo::declaration{
    .name = "RequestGetRaidBossInfo",
    .path = {"raid/ready/", UserId()},
    .completion = Completion::Ok,
};

// Without a completion entry the callback gets no success flag. The reply text alone has to carry
// the answer, which is why ReadTicketGranted treats everything but "1" as a refusal.
const RequestDeclaration AdventureRequests::RequestGetRaidTicketCheck::declaration{
    .name = "RequestGetRaidTicketCheck",
    .path = {"raid/ticket/", UserId()},
};

// Field takes a pointer to a member, not a value: this constant is built once, while the numbers
// come from the request object being sent. The quoted names are the keys in the body, so renaming
// a member leaves the message unchanged, but renaming a key does not.
const RequestDeclaration AdventureRequests::UpdateBossRaidResult::declaration{
    .name = "UpdateBossRaidResult",
    .method = RequestMethod::Put,
    .path = {"raid/result/", UserId()},
    .body = {{"bossLevel", Field(&UpdateBossRaidResult::bossLevel)},
             {"totalDamage", Field(&UpdateBossRaidResult::totalDamage)},
             {"raidResult", Field(&UpdateBossRaidResult::raidResult)}},
};

const RequestDeclaration AdventureRequests::RequestGetDailyBattleInfo::declaration{
    .name = "RequestGetDailyBattleInfo",
    .path = {"dungeon/daily/info/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ReadReply<DailyInfo>("",
                                       [](GameData& data, DailyInfo& info) {
                                           // This runs only with a reply that was read as
                                           // DailyInfo, and it replaces the whole state rather
                                           // than merging single fields.
                                           data._dailyInfo = info;
                                           // The returned true becomes the callback's flag, so a
                                           // caller that sees it can already use the new
                                           // _dailyInfo.
                                           return true;
                                       })},
};

// HeroPassiveBonus() is the one entry not taken from the struct. It marks a value looked up when
// the request starts, so the battle's bonus must still be in place at that moment.
const RequestDeclaration AdventureRequests::UpdateClearedDailyStage::declaration{
    .name = "UpdateClearedDailyStage",
    .method = RequestMethod::Put,
    .path = {"dungeon/daily/update/", UserId()},
    .body = {{"modeNum", Field(&UpdateClearedDailyStage::modeNum)},
             {"normal", Field(&UpdateClearedDailyStage::normal)},
             {"hero", Field(&UpdateClearedDailyStage::hero)},
             {"battleResult", Field(&UpdateClearedDailyStage::battleResult)},
             {"heroPassiveBonus", HeroPassiveBonus()},
             {"stage", Field(&UpdateClearedDailyStage::stage)}},
};

const RequestDeclaration AdventureRequests::UpdateADResult_DailyDungeon::declaration{
    .name = "UpdateADResult_DailyDungeon",
    .method = RequestMethod::Put,
    .path = {"dungeon/daily/ad/", UserId()},
    .body = {{"totalReward", Field(&UpdateADResult_DailyDungeon::totalReward)},
             {"isSawAD", Field(&UpdateADResult_DailyDungeon::isSawAD)},
             {"modeNum", Field(&UpdateADResult_DailyDungeon::modeNum)},
             {"stage", Field(&UpdateADResult_DailyDungeon::stage)}},
};

const RequestDeclaration AdventureRequests::RequestGetDailyDungeonEventCheck::declaration{
    .name = "RequestGetDailyDungeonEventCheck",
    .path = {"dungeon/daily/isEvent"},
    .completion = Completion::Ok,
    .requiresUserId = true,
};

// ReplyReads uses the reader as a shape test for the flag. Unlike the daily-info request, this
// declaration stores nothing in GameData.
const RequestDeclaration AdventureRequests::RequestGetExpeditionInfo::declaration{
    .name = "RequestGetExpeditionInfo",
    .path = {"expedition/info/", UserId()},
    .completion = Completion::Parsed,
    .onSuccess = {ReplyReads(&AdventureRequests::ReadExpeditionInfo)},
    .requiresUserId = true,
};

const RequestDeclaration AdventureRequests::RequestGetExpeditionCompleteCheck::declaration{
    .name = "RequestGetExpeditionCompleteCheck",
    .path = {"expedition/isComplete/", UserId()},
    .completion = Completion::Ok,
    .requiresUserId = true,
};

// The squad travels as one quoted text, not as a JSON array: heroes 101 and 205 give "heroSquad":
// "[101, 205]". The caller has to build that text before sending.
const RequestDeclaration AdventureRequests::UpdateExpeditionStart::declaration{
    .name = "UpdateExpeditionStart",
    .method = RequestMethod::Put,
    .path = {"expedition/start/", UserId()},
    .body = {{"expeditionIdx", Field(&UpdateExpeditionStart::expeditionIdx)},
             {"heroRate", Field(&UpdateExpeditionStart::heroRate)},
             {"heroSquad", Field(&UpdateExpeditionStart::heroSquad)}},
};

// Designated initializers must follow the member order of RequestDeclaration, so completion and
// onSuccess stay behind body; swapping them does not compile.
const RequestDeclaration AdventureRequests::UpdateExpeditionComplete::declaration{
    .name = "UpdateExpeditionComplete",
    .method = RequestMethod::Put,
    .path = {"expedition/complete/", UserId()},
    .body = {{"expeditionIdx", Field(&UpdateExpeditionComplete::expeditionIdx)},
             {"completePrice", Field(&UpdateExpeditionComplete::completePrice)}},
    .completion = Completion::Parsed,
    .onSuccess = {ReplyReads(&AdventureRequests::ReadExpeditionComplete)},
};

const RequestDeclaration AdventureRequests::UpdateExpeditionPurchase::declaration{
    .name = "UpdateExpeditionPurchase",
    .method = RequestMethod::Put,
    .path = {"expedition/purchase/", UserId()},
    .body = {{"expeditionIdx", Field(&UpdateExpeditionPurchase::expeditionIdx)}},
    .completion = Completion::Parsed,
    .onSuccess = {ReplyReads(&AdventureRequests::ReadExpeditionPurchase)},
};
