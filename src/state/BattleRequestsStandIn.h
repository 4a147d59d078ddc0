#pragma once

// STAND-IN, to be dropped when the arena, hero-arena, raid and daily-dungeon request families
// join GameData: the requests the battle sends at its start and end, under the names, argument
// orders and callbacks of GameData's wrappers. Each call starts its routine on GameData, as the
// wrappers do, and sends exactly what its family will send. The battle calls
// `BattleRequestsStandIn::X(...)` where it will call `GameData::GetInstance()->X(...)`.

#include <string>

#include "state/RequestCallback.h"

class BattleRequestsStandIn {
public:
    BattleRequestsStandIn() = delete;

    /// PUT "match/ready" with `rivalUsn` (text): the arena rival's defence deck.
    static void RequestGetPvpRivalDeck(PlainCallback callback, int rivalUsn);
    /// POST "match/start/"{userId} with the form fields usn, myScore, rivalScore.
    static void UpdateMatchStart(PlainCallback callback, int rivalUsn, int myScore, int rivalScore);
    /// PUT "rank/update/pvp/"{userId}: rival, rivalScore, myScore, battleResult, pvpIdx (texts).
    static void UpdatePvpPoint(PlainCallback callback, int rivalUsn, int rivalScore, int myScore,
                               float battleResult, int pvpIdx);
    /// PUT "match/result/"{userId}: battleResult, rivalUsn, myScore, rivalScore, scoreGap, pvpIdx
    /// (texts), with no callback.
    static void UpdateMatchResult(float battleResult, int rivalUsn, int myScore, int rivalScore,
                                  int scoreGap, int pvpIdx);
    /// PUT "match/reward/"{userId}: unit and the battle's heroPassiveBonus (texts).
    static void UpdatePvpReward(PlainCallback callback, int unit);
    /// PUT "match/revenge/"{userId}: battleIdx (text), rivalUsn (number).
    static void UpdateMatchRevenge(PlainCallback callback, int _battleIdx, int rivalUsn);
    /// PUT "heroMatch/ready" with `rivalUsn` (text): the hero-arena rival.
    static void RequestReceiveHeroPvPRivalDeck(PlainCallback callback, int rivalUsn);
    /// POST "heroMatch/start/"{userId} with the form fields usn, myScore, rivalScore.
    static void UpdateHeroMatchStart(PlainCallback callback, int rivalUsn, int myScore,
                                     int rivalScore);
    /// PUT "heroMatch/formation/"{userId}: formationNum (text); the flag is the transfer's
    /// success.
    static void UpdateHeroMatchFormation(FlagCallback callback, int formationNum);
    /// PUT "rank/update/pvpHero/"{userNumber}: rival, rivalScore, myScore, battleResult, unit and
    /// heroPassiveBonus (texts); the flag is the transfer's success.
    static void UpdateHeroMatch(FlagCallback callback, int rivalUsn, int rivalScore,
                                std::string userNumber, int myScore, float battleResult, int unit);
    /// PUT "heroMatch/result/"{userId}: battleResult, rivalUsn, myScore, rivalScore, scoreGap,
    /// unit and heroPassiveBonus (texts).
    static void UpdateHeroMatchResult(PlainCallback callback, float battleResult, int rivalUsn,
                                      int myScore, int rivalScore, int scoreGap, int unit);
    /// PUT "heroMatch/revenge/"{userId}: battleIdx (text), rivalUsn (number).
    static void UpdateHeroMatchRevenge(PlainCallback callback, int _battleIdx, int rivalUsn);
    /// PUT "raid/result/"{userId}: bossLevel, totalDamage, raidResult (texts).
    static void UpdateBossRaidResult(PlainCallback callback, int bossLevel, int totalDamage,
                                     int raidResult);
    /// PUT "dungeon/daily/update/"{userId}: modeNum, normal, hero, battleResult, the battle's
    /// heroPassiveBonus and stage (texts).
    static void UpdateClearedDailyStage(PlainCallback callback, int modeNum, int normal, int hero,
                                        float battleResult, int stage);
};
