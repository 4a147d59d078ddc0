#pragma once

// The requests of the adventure hub: the boss raid (paths under "raid/"), the daily dungeons (paths
// under "dungeon/daily/") and the expeditions (paths under "expedition/").

#include "state/BossRaidReward.h"
#include "state/DailyDungeonRewardData.h"
#include "state/DailyInfo.h"
#include "state/ExpeditionCompleteRewardData.h"
#include "state/ExpeditionInfoData.h"
#include "state/ExpeditionUserPurchase.h"
#include "state/RaidInfo.h"
#include "state/RequestCallback.h"
#include "state/RequestDeclaration.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The boss-raid, daily-dungeon and expedition requests, one struct each (its arguments, its
/// callback type and its declaration, started with GameData::Send), and the readers of their
/// replies. The daily-dungeon state, the expedition state, completion and purchase requests read
/// their reply themselves: their flag says that the transfer succeeded and the reply has its shape,
/// and the daily-dungeon state is stored only then. Every body value is quoted.
struct AdventureRequests {
    /// The boss-raid state. GET "raid/ready/"{userId}; ok. Reply: ReadRaidBossInfo (the boss-raid
    /// entry keeps it for the battle with KeepRaidBossInfo).
    struct RequestGetRaidBossInfo {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// Whether a raid battle may start. GET "raid/ticket/"{userId}; plain. Reply: "1" when it may
    /// (ReadTicketGranted).
    struct RequestGetRaidTicketCheck {
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The result of a boss-raid battle. PUT "raid/result/"{userId} with bossLevel, totalDamage,
    /// raidResult; plain. Reply: ReadBossRaidReward.
    struct UpdateBossRaidResult {
        int bossLevel = 0;
        int totalDamage = 0;
        int raidResult = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The daily-dungeon state. GET "dungeon/daily/info/"{userId}. A reply that reads
    /// (ReadDailyInfo) replaces GameData's _dailyInfo; the flag is true exactly then, and a failed
    /// transfer or a reply of another shape leaves _dailyInfo as it was.
    struct RequestGetDailyBattleInfo {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The result of a daily-dungeon battle. PUT "dungeon/daily/update/"{userId} with modeNum,
    /// normal, hero, battleResult, heroPassiveBonus (the battle's, when the routine starts), stage;
    /// plain. Reply: ReadDailyDungeonReward.
    struct UpdateClearedDailyStage {
        int modeNum = 0;
        int normal = 0;
        int hero = 0;
        float battleResult = 0;
        int stage = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The daily-dungeon reward with or without the rewarded ad. PUT "dungeon/daily/ad/"{userId}
    /// with totalReward, isSawAD (0 or 1), modeNum, stage; plain; the reply is not read.
    struct UpdateADResult_DailyDungeon {
        int totalReward = 0;
        int isSawAD = 0;
        int modeNum = 0;
        int stage = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// Whether an event dungeon runs. GET "dungeon/daily/isEvent" (no user id); ok. Reply: "1"
    /// while one runs (ReadBadgeShown).
    /// Requires a user id (although the path names none): without one GameData::Send answers
    /// false and sends nothing.
    struct RequestGetDailyDungeonEventCheck {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The expedition state. GET "expedition/info/"{userId}; the flag is true when the transfer
    /// succeeded and the reply reads as the expedition state (ReadExpeditionInfo).
    /// Requires a user id: without one GameData::Send answers false and sends nothing.
    struct RequestGetExpeditionInfo {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// Whether an expedition can be completed. GET "expedition/isComplete/"{userId}; ok. Reply: "1"
    /// when one can (ReadBadgeShown).
    /// Requires a user id: without one GameData::Send answers false and sends nothing.
    struct RequestGetExpeditionCompleteCheck {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The start of an expedition. PUT "expedition/start/"{userId} with expeditionIdx, heroRate and
    /// heroSquad (the heroes' codes as the text "[101, 205]"); plain; the reply is not read.
    struct UpdateExpeditionStart {
        int expeditionIdx = 0;
        int heroRate = 0;
        std::string heroSquad{};
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The completion of an expedition. PUT "expedition/complete/"{userId} with expeditionIdx and
    /// completePrice; the flag is true when the transfer succeeded and the reply reads as the
    /// rewards granted (ReadExpeditionComplete).
    struct UpdateExpeditionComplete {
        int expeditionIdx = 0;
        int completePrice = 0;
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The unlock of an expedition slot. PUT "expedition/purchase/"{userId} with expeditionIdx; the
    /// flag is true when the transfer succeeded and the reply reads as the unlock state
    /// (ReadExpeditionPurchase).
    struct UpdateExpeditionPurchase {
        int expeditionIdx = 0;
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    // Reply readers: each reads one reply text and gives no value for a text of another shape (not
    // JSON, another JSON type, empty).

    /// The boss-raid state.
    static std::optional<RaidInfo> ReadRaidBossInfo(std::string_view reply);
    /// The boss-raid state, also kept as PickingManager::CurrentBossInfo for the raid battle when
    /// it reads; a reply that does not read leaves CurrentBossInfo as it was.
    static std::optional<RaidInfo> KeepRaidBossInfo(std::string_view reply);
    /// The raid ticket check: true only for exactly "1"; any other text, the empty text of a failed
    /// transfer included, is a refusal.
    static bool ReadTicketGranted(std::string_view reply);
    /// The reward of a boss-raid battle.
    static std::optional<BossRaidReward> ReadBossRaidReward(std::string_view reply);
    /// The daily-dungeon state.
    static std::optional<DailyInfo> ReadDailyInfo(std::string_view reply);
    /// The reward of a daily-dungeon battle: a bare array of rewards.
    static std::optional<DailyDungeonRewardData> ReadDailyDungeonReward(std::string_view reply);
    /// The event-dungeon and expedition-completion checks: the mark shows only for exactly "1",
    /// whatever the transfer's outcome.
    static bool ReadBadgeShown(std::string_view reply);
    /// The expedition state.
    static std::optional<ExpeditionInfoData> ReadExpeditionInfo(std::string_view reply);
    /// The rewards of an expedition's completion: a bare array of rewards.
    static std::optional<ExpeditionCompleteRewardData> ReadExpeditionComplete(
        std::string_view reply);
    /// The unlock state after an expedition slot was bought.
    static std::optional<ExpeditionUserPurchase> ReadExpeditionPurchase(std::string_view reply);
};
