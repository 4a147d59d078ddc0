#pragma once

#include "platform/JsonRecord.h"

#include <string>
#include <vector>

/// One monster of a wave.
class WaveMonsterData {
public:
    int monsterIndex = 0;
    int posX = 0;
    int posY = 0;
    int locAuto = 0;
    int spawnTime = 0;
};
ZUG_JSON_DECLARE(WaveMonsterData)

/// One wave of a wave map.
class WaveData {
public:
    int waveIndex = 0;
    std::vector<WaveMonsterData> monsters;

    int GetMonsterCount() const;
};
ZUG_JSON_DECLARE(WaveData)

/// One wave map.
class WaveMapData {
public:
    int waveMapIndex = 0;
    std::string sceneData;
    std::vector<WaveData> waves;

    int GetWaveCount() const;
    /// The wave at position i, or nullptr outside the array.
    const WaveData* GetWaveData(int i) const;
};
ZUG_JSON_DECLARE(WaveMapData)

/// Wave maps by position; no resource fills this table.
class WaveDatas {
public:
    std::vector<WaveMapData> waveDatas;

    int GetWaveMapCount() const;
    /// The map at position i, or nullptr outside the array.
    const WaveMapData* GetWaveMapData(int i) const;
};
ZUG_JSON_DECLARE(WaveDatas)
