#pragma once

/// The battle statistics of one character the player fielded: how many units of it took part,
/// and the kills and damage they dealt.
class BattleInfo {
public:
    int unitCount = 0;
    int killcount = 0;
    int damagecount = 0;
};
