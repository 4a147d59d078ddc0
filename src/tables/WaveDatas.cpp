/*
 * Gives access to wave maps and their waves by place in the array; the waveMapIndex and waveIndex
 * stored in the rows play no part in it.
 */
#include "tables/WaveDatas.h"

#include "platform/JsonRecordImpl.h"

ZUG_JSON_DEFINE(WaveMonsterData, monsterIndex, posX, posY, locAuto, spawnTime)
ZUG_JSON_DEFINE(WaveData, waveIndex, monsters)
ZUG_JSON_DEFINE(WaveMapData, waveMapIndex, sceneData, waves)
ZUG_JSON_DEFINE(WaveDatas, waveDatas)

namespace {

template <typename T>
const T* RowAt(const std::vector<T>& rows, int i) {
    // Negative positions are turned away before the cast to an unsigned type. With three rows, 0
    // to 2 give a row and 3 gives nullptr.
    if (i < 0 || static_cast<std::size_t>(i) >= rows.size()) {
        return nullptr;
    }
    return &rows[static_cast<std::size_t>(i)];
}

}  // namespace

int WaveData::GetMonsterCount() const {
    return static_cast<int>(monsters.size());
}

int WaveMapData::GetWaveCount() const {
    return static_cast<int>(waves.size());
}

const WaveData* WaveMapData::GetWaveData(int i) const {
    return RowAt(waves, i);
}

int WaveDatas::GetWaveMapCount() const {
    return static_cast<int>(waveDatas.size());
}

const WaveMapData* WaveDatas::GetWaveMapData(int i) const {
    return RowAt(waveDatas, i);
}
