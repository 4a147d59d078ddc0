#pragma once

// The requests of the arena (paths under "match/") and the hero arena (paths under "heroMatch/"),
// whose score updates go to paths under "rank/update/".

#include "state/ArenaRewardData.h"
#include "state/ArenaRewardInfoData.h"
#include "state/CurrentArenaSeason.h"
#include "state/HeroArenaRewardData.h"
#include "state/HeroPvpRivalDeckData.h"
#include "state/PvpBattleResult.h"
#include "state/PvpHeroBattleResult.h"
#include "state/PvpMatchRivalData.h"
#include "state/PvpRevengeRivalData.h"
#include "state/PvpRivalDeckData.h"
#include "state/RequestCallback.h"
#include "state/RequestDeclaration.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// The arena and hero-arena requests, one struct each (its arguments, its callback type and its
/// declaration, started with GameData::Send), and the readers of their replies. No
/// routine of these reads its reply except the season and season-reward requests, whose flag also
/// says that the reply has its shape; the callers (the arena screens and the battle) read the
/// replies with the readers below. In the paths {userId} is GameData's userId when the routine
/// starts. Bodies quote every value unless marked bare.
struct ArenaRequests {
    /// The arena match list. GET "match/get/async/"{userId}; ok. Reply: a bare array of opponents
    /// (ReadMatchList).
    struct RequestGetPvPUserList {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// Whether an arena battle may start now. GET "match/ticket/"{userId}; plain. Reply: "1" when
    /// it may (ReadTicketGranted).
    struct RequestGetMatchTicketCheck {
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The arena rival's defence deck. PUT "match/ready" (no user id) with rivalUsn; plain. Reply:
    /// a bare array of units (ReadRivalDeck).
    struct RequestReceivePvPRivalDeck {
        int rivalUsn = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give RequestReceivePvPRivalDeck.
    using RequestGetPvpRivalDeck = RequestReceivePvPRivalDeck;

    /// The start of an arena battle. POST "match/start/"{userId} with the form fields "usn" (the
    /// rival), "myScore", "rivalScore"; plain. Reply: a text holding the match index as its only
    /// digits (ReadMatchIndex).
    struct UpdateMatchStart {
        int rivalUsn = 0;
        int myScore = 0;
        int rivalScore = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The own arena score update. PUT "rank/update/pvp/"{userId} with rival, rivalScore, myScore,
    /// battleResult (1 won, 0.5 draw, 0 lost), pvpIdx; plain. Reply: the score change
    /// (ReadBattleResult).
    struct UpdatePvpPoint {
        int rivalUsn = 0;
        int rivalScore = 0;
        int myScore = 0;
        float battleResult = 0;
        int pvpIdx = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The rival's arena score update, mirrored. PUT "rank/update/pvp/"{rival user number} with the
    /// same five values as UpdatePvpPoint, except that rival is the own user number, rivalScore
    /// carries the own score and myScore the rival's; plain.
    struct UpdaterivalPvpPoint {
        int rivalUsn = 0;
        int rivalScore = 0;
        int myScore = 0;
        float battleResult = 0;
        int pvpIdx = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };
    /// The name GameData's callers give UpdaterivalPvpPoint.
    using UpdateRivalPvpPoint = UpdaterivalPvpPoint;

    /// The result of an arena battle. PUT "match/result/"{userId} with battleResult, rivalUsn,
    /// myScore, rivalScore, scoreGap, pvpIdx; plain; the reply is not read.
    struct UpdateMatchResult {
        float battleResult = 0;
        int rivalUsn = 0;
        int myScore = 0;
        int rivalScore = 0;
        int scoreGap = 0;
        int pvpIdx = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The reward of an arena battle. PUT "match/reward/"{userId} with unit (the kills) and
    /// heroPassiveBonus (the battle's, when the routine starts); plain. Reply: the gold reward as a
    /// plain integer (ReadReward).
    struct UpdatePvpReward {
        int unit = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// A revenge battle was fought. PUT "match/revenge/"{userId} with battleIdx and rivalUsn
    /// (bare); plain; the reply is not read.
    struct UpdateMatchRevenge {
        int _battleIdx = 0;
        int rivalUsn = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The arena battle record. GET "match/record/pvp/"{userId}; ok. Reply: a bare array of record
    /// entries (ReadRecordList).
    struct RequestGetPvPRecordList {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The arena season reward table. GET "match/list/reward/"{userId}; ok. Reply:
    /// ReadArenaRewardList.
    struct RequestGetArenaRewardList {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The arena season reward claim. GET "match/reward/season/"{userId}; the flag is true when the
    /// transfer succeeded and the reply reads as a season reward claim (ReadSeasonRewardClaim).
    /// Requires a user id: without one GameData::Send answers false and sends nothing.
    struct RequestGetMatchReward {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// An arena result upload that no operation sends. POST "match/post/result/"{userId} with the
    /// form fields "targetusn", "cp", "targetcp", "result", "rankscore", "rankpoint" (the request
    /// holds cp first); plain.
    struct UpdatePvPArenaResult {
        int cp = 0;
        int targetusn = 0;
        int targetcp = 0;
        int result = 0;
        int rankscore = 0;
        int rankpoint = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The hero-arena match list. GET "heroMatch/get/async/"{userId}; ok. Reply: a bare array of
    /// opponents (ReadMatchList).
    struct RequestGetHeroArenaUserList {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// Whether a hero-arena battle may start now. GET "heroMatch/ticket/"{userId}; plain. Reply:
    /// "1" when it may (ReadTicketGranted).
    struct RequestGetHeroMatchTicketCheck {
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The hero-arena rival. PUT "heroMatch/ready" (no user id) with rivalUsn; plain. Reply: the
    /// rival's formation and heroes (ReadHeroRivalDeck).
    struct RequestReceiveHeroPvPRivalDeck {
        int rivalUsn = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The start of a hero-arena battle. POST "heroMatch/start/"{userId} with the form fields
    /// "usn", "myScore", "rivalScore"; plain; the reply is not read.
    struct UpdateHeroMatchStart {
        int rivalUsn = 0;
        int myScore = 0;
        int rivalScore = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The hero formation of a hero-arena battle. PUT "heroMatch/formation/"{userId} with
    /// formationNum; ok; the reply is not read.
    struct UpdateHeroMatchFormation {
        int formationNum = 0;
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// A hero-arena score update. PUT "rank/update/pvpHero/"{the user number text given} with
    /// rival, rivalScore, myScore, battleResult, unit and heroPassiveBonus; ok. One routine serves
    /// the own record and the mirrored record of the rival. Reply (own record):
    /// ReadHeroBattleResult.
    struct UpdateHeroMatch {
        int rivalUsn = 0;
        int rivalScore = 0;
        std::string userNumber{};
        int myScore = 0;
        float battleResult = 0;
        int unit = 0;
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The result of a hero-arena battle. PUT "heroMatch/result/"{userId} with battleResult,
    /// rivalUsn, myScore, rivalScore, scoreGap, unit, heroPassiveBonus; plain; the reply is not
    /// read.
    struct UpdateHeroMatchResult {
        float battleResult = 0;
        int rivalUsn = 0;
        int myScore = 0;
        int rivalScore = 0;
        int scoreGap = 0;
        int unit = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// A hero-arena revenge battle was fought. PUT "heroMatch/revenge/"{userId} with battleIdx and
    /// rivalUsn (bare); plain; the reply is not read.
    struct UpdateHeroMatchRevenge {
        int _battleIdx = 0;
        int rivalUsn = 0;
        using Callback = PlainCallback;
        static const RequestDeclaration declaration;
    };

    /// The hero-arena battle record. GET "heroMatch/record/pvp/"{userId}; ok. Reply: a bare array
    /// of record entries (ReadRecordList).
    struct RequestGetHeroArenaRecordList {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The hero-arena season reward table. GET "heroMatch/list/reward/"{userId}; ok. Reply:
    /// ReadHeroArenaRewardList.
    struct RequestGetHeroArenaRewardList {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The hero-arena season reward claim. GET "heroMatch/reward/season/"{userId}; the flag is true
    /// when the transfer succeeded and the reply reads as a season reward claim
    /// (ReadSeasonRewardClaim).
    /// Requires a user id: without one GameData::Send answers false and sends nothing.
    struct RequestGetHeroArenaMatchReward {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    /// The running seasons of both ladders. GET "heroMatch/currentSeason/"{userId}; the flag is
    /// true when the transfer succeeded and the reply reads as a season record (ReadCurrentSeason).
    /// Requires a user id: without one GameData::Send answers false and sends nothing.
    struct RequestGetCurrentArenaSeason {
        using Callback = FlagCallback;
        static const RequestDeclaration declaration;
    };

    // Reply readers: each reads one reply text and gives no value for a text of another shape (not
    // JSON, another JSON type, empty).

    /// A match list of either ladder: a bare array of opponents.
    static std::optional<PvpMatchRivalData> ReadMatchList(std::string_view reply);
    /// A ticket check of either ladder: true only for exactly "1"; any other text, the empty text
    /// of a failed transfer included, is a refusal.
    static bool ReadTicketGranted(std::string_view reply);
    /// The arena rival's deck: a bare array of units.
    static std::optional<PvpRivalDeckData> ReadRivalDeck(std::string_view reply);
    /// The hero-arena rival: one object.
    static std::optional<HeroPvpRivalDeckData> ReadHeroRivalDeck(std::string_view reply);
    /// The match index of an arena start: the reply's decimal digits, every other character
    /// dropped; no value without a digit or above the 32-bit range.
    static std::optional<int> ReadMatchIndex(std::string_view reply);
    /// The arena score update's answer.
    static std::optional<PvpBattleResult> ReadBattleResult(std::string_view reply);
    /// The own hero-arena score update's answer.
    static std::optional<PvpHeroBattleResult> ReadHeroBattleResult(std::string_view reply);
    /// The gold reward of an arena battle: one decimal integer.
    static std::optional<int> ReadReward(std::string_view reply);
    /// A battle record of either ladder: a bare array of entries.
    static std::optional<PvpRevengeRivalData> ReadRecordList(std::string_view reply);
    /// The arena season reward table.
    static std::optional<ArenaRewardData> ReadArenaRewardList(std::string_view reply);
    /// The hero-arena season reward table.
    static std::optional<HeroArenaRewardData> ReadHeroArenaRewardList(std::string_view reply);
    /// A season reward claim of either ladder: the rows granted.
    static std::optional<ArenaRewardInfoData> ReadSeasonRewardClaim(std::string_view reply);
    /// The running seasons of both ladders.
    static std::optional<CurrentArenaSeason> ReadCurrentSeason(std::string_view reply);
};
