/*
 * Turns the text of each battle reply into a typed value, or into nothing when the text does not
 * fit. Records go through ReadRecord with the record type and a root name, while plain numbers go
 * through the platform parsers, so the functions keep no state of their own and depend on no order
 * of calls.
 */
#include "battle/BattleReplies.h"

#include <limits>

#include "platform/Format.h"
#include "platform/WebText.h"
#include "state/RequestActions.h"

std::optional<PvpRivalDeckData> BattleReplies::ReadRivalDeck(std::string_view reply) {
    return ReadRecord<PvpRivalDeckData>("RivalDecks", reply);
}

std::optional<HeroPvpRivalDeckData> BattleReplies::ReadHeroRivalDeck(std::string_view reply) {
    return ReadRecord<HeroPvpRivalDeckData>("", reply);
}

std::optional<InventoryData> BattleReplies::ReadMergedUnit(std::string_view reply) {
    // An empty reply ends here, before ReadRecord is asked to read it.
    if (reply.empty())
        return std::nullopt;
    return ReadRecord<InventoryData>("", reply);
}

std::optional<int> BattleReplies::ReadFormationIndex(std::string_view reply) {
    return platform::ParseInt(reply);
}

std::optional<int> BattleReplies::ReadMatchIndex(std::string_view reply) {
    const auto digits = platform::ParseDigitsOnly(reply);
    // The limit is tested before the cast narrows the number: 2147483647 passes, 2147483648 gives
    // nothing.
    if (!digits || *digits > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*digits);
}

std::optional<int> BattleReplies::ReadArenaReward(std::string_view reply) {
    return platform::ParseInt(reply);
}

std::optional<ReciveStageReward> BattleReplies::ReadStageReward(std::string_view reply) {
    return ReadRecord<ReciveStageReward>("", reply);
}

std::optional<DailyDungeonRewardData> BattleReplies::ReadDailyReward(std::string_view reply) {
    return ReadRecord<DailyDungeonRewardData>("reward", reply);
}

std::optional<BossRaidReward> BattleReplies::ReadRaidReward(std::string_view reply) {
    return ReadRecord<BossRaidReward>("", reply);
}

std::optional<PvpBattleResult> BattleReplies::ReadArenaScore(std::string_view reply) {
    return ReadRecord<PvpBattleResult>("", reply);
}

std::optional<PvpHeroBattleResult> BattleReplies::ReadHeroArenaScore(std::string_view reply) {
    return ReadRecord<PvpHeroBattleResult>("", reply);
}
