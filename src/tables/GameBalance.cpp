/*
 * Loads the static tables from enciphered JSON resources into shared fields and decides whether
 * the game has enough data to start. InitData is the entry point; it calls LoadLocalJsons, which
 * fills the tables one after another, cleans the banned words and then checks the required tables
 * for rows. The tables are static while the flags recording the load belong to the instance, so a
 * fresh instance loads again and replaces them. A teardown hook empties the fields when the engine
 * shuts down.
 */
#include "tables/GameBalance.h"

#include "engine/core/Reflection.h"
#include "engine/core/TeardownHook.h"
#include "tables/ArenaData.h"
#include "tables/BanwordData.h"
#include "tables/BossRewardData.h"
#include "tables/CameraData.h"
#include "tables/CharacterDatas.h"
#include "tables/ExpeditionData.h"
#include "tables/FormationData.h"
#include "tables/GachaBoxDatas.h"
#include "tables/HeroLevelData.h"
#include "tables/ItemDatas.h"
#include "tables/JsonParser.h"
#include "tables/PetData.h"
#include "tables/PlayerExpData.h"
#include "tables/ProfileItemData.h"
#include "tables/ShopItemData.h"
#include "tables/SkillBuffData.h"
#include "tables/StageDatas.h"
#include "tables/StageRewardDatas.h"
#include "tables/UnitGachaData.h"
#include "tables/UnitSkillData.h"

ENGINE_REGISTER_COMPONENT(GameBalance);

// Null until Load assigns them, so code that may run before a load must test the pointer.
std::shared_ptr<CharacterDatas> GameBalance::characterData;
std::shared_ptr<GachaBoxDatas> GameBalance::gachaBoxData;
std::shared_ptr<StageDatas> GameBalance::stageData;
std::shared_ptr<DailyStageDatas> GameBalance::dailystagedata;
std::shared_ptr<StageRewardDatas> GameBalance::stageRewardData;
std::shared_ptr<ItemDatas> GameBalance::itemData;
std::shared_ptr<ShopItemData> GameBalance::shopData;
std::shared_ptr<UnitSkillData> GameBalance::unitskilldata;
std::shared_ptr<SkillBuffData> GameBalance::skillbuffdata;
std::shared_ptr<CameraData> GameBalance::cameradata;
std::shared_ptr<HeroLevelData> GameBalance::heroLevelData;
std::shared_ptr<ArenaData> GameBalance::arenaData;
std::shared_ptr<PlayerExpData> GameBalance::playerExpData;
std::shared_ptr<ProfileItemData> GameBalance::profileItemData;
std::shared_ptr<PetData> GameBalance::petData;
std::shared_ptr<UnitGachaData> GameBalance::unithachadata;
std::shared_ptr<ExpeditionData> GameBalance::expeditionData;
std::shared_ptr<BossRewardData> GameBalance::bossRewardData;
std::shared_ptr<BanwordData> GameBalance::banwordData;
std::shared_ptr<FormationData> GameBalance::formationdata;

namespace {

// The tables live as long as the engine.
const engine::TeardownHook kForgetTables([] {
    // A new table field needs its reset here as well. Row pointers handed out earlier dangle after
    // this unless someone else still shares the table.
    GameBalance::characterData.reset();
    GameBalance::gachaBoxData.reset();
    GameBalance::stageData.reset();
    GameBalance::dailystagedata.reset();
    GameBalance::stageRewardData.reset();
    GameBalance::itemData.reset();
    GameBalance::shopData.reset();
    GameBalance::unitskilldata.reset();
    GameBalance::skillbuffdata.reset();
    GameBalance::cameradata.reset();
    GameBalance::heroLevelData.reset();
    GameBalance::arenaData.reset();
    GameBalance::playerExpData.reset();
    GameBalance::profileItemData.reset();
    GameBalance::petData.reset();
    GameBalance::unithachadata.reset();
    GameBalance::expeditionData.reset();
    GameBalance::bossRewardData.reset();
    GameBalance::banwordData.reset();
    GameBalance::formationdata.reset();
});

template <typename T>
void Load(std::shared_ptr<T>& field, const char* path) {
    // Parsing finishes before the assignment, so an exception leaves the field with whatever it
    // held before. Replacing a table also drops its old cached maps.
    field = std::make_shared<T>(JsonParser::LoadJsonFileResourceAES<T>(path));
}

template <typename T, typename Rows>
bool HasRows(const std::shared_ptr<T>& table, Rows T::*rows) {
    // The pointer test must come first, as the member pointer is applied to the dereferenced
    // table. Passing the vector as a member pointer lets one helper serve tables whose row vectors
    // have different names.
    return table && !((*table).*rows).empty();
}

}  // namespace

bool GameBalance::InitData() {
    if (isInitialized) {
        return true;
    }
    // After a failed load, calling InitData again only returns the stored false; after an
    // exception it does load again.
    if (!LoadLocalJsons()) {
        return false;
    }
    isInitialized = true;
    return true;
}

bool GameBalance::LoadLocalJsons() {
    if (isLoadJsonLoaded) {
        // A load that found a required table missing stays failed: nothing was loaded again.
        return loadSucceeded_;
    }
    // A throw from any of these calls skips the rest, including the row checks and the loaded
    // flag.
    Load(characterData, "json/characters");
    Load(stageData, "json/newstages");
    Load(dailystagedata, "json/dailystages");
    Load(stageRewardData, "json/newstagerewards");
    Load(itemData, "json/items");
    Load(unitskilldata, "json/skills");
    Load(skillbuffdata, "json/skillBuffs");
    Load(cameradata, "json/newCamera");
    Load(heroLevelData, "json/herolevel");
    Load(arenaData, "json/arena");
    Load(playerExpData, "json/playerexp");
    Load(profileItemData, "json/profileitems");
    Load(petData, "json/pet");
    Load(unithachadata, "json/unitGacha");
    Load(expeditionData, "json/expedition");
    Load(bossRewardData, "json/bossreward");
    Load(formationdata, "json/formation");
    Load(banwordData, "json/banwords");
    if (banwordData) {
        // Done before the table is used by either chat or name filtering, and before the load is
        // reported as finished.
        banwordData->DropEmptyWords();
    }

    // A required table without rows is as unusable as a missing one.
    loadSucceeded_ = HasRows(characterData, &CharacterDatas::characters) &&
                     HasRows(stageData, &StageDatas::stages) &&
                     HasRows(stageRewardData, &StageRewardDatas::stageRewards) &&
                     HasRows(itemData, &ItemDatas::items) &&
                     HasRows(unitskilldata, &UnitSkillData::skills) &&
                     HasRows(cameradata, &CameraData::camera);
    // Success implies that stageData is not null, which makes the dereference below valid. With
    // 120 stage rows the value becomes 120; on failure it keeps its earlier value.
    if (loadSucceeded_) {
        ALLSTAGECLEARED = static_cast<int>(stageData->stages.size());
    }
    // Set last and also after a failed row check, so that outcome is remembered, while an
    // exception never gets here and leaves the next call free to start from the first table.
    isLoadJsonLoaded = true;
    return loadSucceeded_;
}
