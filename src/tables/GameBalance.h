#pragma once

#include "tables/MonoSingleton.h"

#include <memory>
#include <string_view>

class CharacterDatas;
class GachaBoxDatas;
class StageDatas;
class DailyStageDatas;
class StageRewardDatas;
class ItemDatas;
class ShopItemData;
class UnitSkillData;
class SkillBuffData;
class CameraData;
class HeroLevelData;
class ArenaData;
class PlayerExpData;
class ProfileItemData;
class PetData;
class UnitGachaData;
class ExpeditionData;
class BossRewardData;
class BanwordData;
class FormationData;

/// Holder of the game's static tables and balance constants. The tables are loaded once per run
/// from the enciphered resources "json/<name>" into the static fields below, where every screen
/// and the battle read them; a table that was never loaded is empty (nullptr). Include the table's
/// own header to use it.
class GameBalance : public MonoSingleton<GameBalance> {
    ENGINE_COMPONENT(GameBalance)
public:
    /// 99999 until a successful load, then the number of stage rows.
    int ALLSTAGECLEARED = 99999;
    /// Set by InitData once the load succeeded.
    bool isInitialized = false;
    /// Set by LoadLocalJsons once it has run to the end.
    bool isLoadJsonLoaded = false;

    static std::shared_ptr<CharacterDatas> characterData;
    static std::shared_ptr<GachaBoxDatas> gachaBoxData;  // no resource: stays empty
    static std::shared_ptr<StageDatas> stageData;
    static std::shared_ptr<DailyStageDatas> dailystagedata;
    static std::shared_ptr<StageRewardDatas> stageRewardData;
    static std::shared_ptr<ItemDatas> itemData;
    static std::shared_ptr<ShopItemData> shopData;  // no resource: stays empty
    static std::shared_ptr<UnitSkillData> unitskilldata;
    static std::shared_ptr<SkillBuffData> skillbuffdata;
    static std::shared_ptr<CameraData> cameradata;
    static std::shared_ptr<HeroLevelData> heroLevelData;
    static std::shared_ptr<ArenaData> arenaData;
    static std::shared_ptr<PlayerExpData> playerExpData;
    static std::shared_ptr<ProfileItemData> profileItemData;
    static std::shared_ptr<PetData> petData;
    static std::shared_ptr<UnitGachaData> unithachadata;
    static std::shared_ptr<ExpeditionData> expeditionData;
    static std::shared_ptr<BossRewardData> bossRewardData;
    static std::shared_ptr<BanwordData> banwordData;
    static std::shared_ptr<FormationData> formationdata;

    // Balance.
    static constexpr int idleCoinAmount = 500;  // gold per idle hour
    static constexpr int idleCashAmount = 5;    // gems per idle hour
    static constexpr int idleStackMax = 4320;
    static constexpr float idleStackADAmount = 1.5f;
    static constexpr int PRICE_NICKCHANGE_CASH = 500;
    static constexpr int PRICE_DEALREFRESH_CASH = 100;
    static constexpr int PRICE_BASICEGG_INITIAL_GOLD = 500;   // gold-summon base price
    static constexpr int PRICE_BASICEGG_INCREASE_GOLD = 200;  // gold-summon price step
    static constexpr int PRICE_MISSION_REFRESH_CASH = 100;
    static constexpr int PRICE_WAVE_AUTOPLAY_CASH = 50;
    static constexpr int PRICE_STAGE_AUTOPLAY_CASH = 50;
    static constexpr int PRICE_ADBALLON_REWARD_CASH = 20;
    static constexpr int MAX_PLAYCOUNT_CHALLENGE = 5;
    static constexpr int MAX_FREEGOLD_COUNT = 3;
    static constexpr int MAX_UNITMERGE_COUNT = 9;  // the army-unit tier cap
    static constexpr float UNIT_SCALE_RATIO = 10.0f;
    static constexpr float LIMIT_UNIT_ATTACKSPEED = 0.3f;
    static constexpr int MAX_ARMY_COUNT = 300;  // most owned units
    static constexpr int HERO_MAX_LEVEL = 15;   // the hero tier cap
    static constexpr int CHESTBOX_BASIC_COOLTIMESECOND = 3600;
    static constexpr int CHESTBOX_EPIC_COOLTIMESECOND = 21600;
    static constexpr float CASHAMOUNT_ONEMINUTE = 0.2f;
    static constexpr int MAXDAILYDEAL_PURCHASECOUNT = 1;
    static constexpr int STAGEREWARD_ADMULTIPLE = 2;  // ad multiple of stage gold
    static constexpr int MAXIDLECHESTMINUTES = 1440;  // idle cap in minutes
    static constexpr int PVP_POINT_HIGH = 20;
    static constexpr int PVP_POINT_NORMAL = 10;
    static constexpr int PVP_POINT_LOW = 5;
    static constexpr int MAX_STAGE_AUTOCOUNT = 1;
    static constexpr int MAX_WAVE_AUTOCOUNT = 5;
    static constexpr int MAX_PLAYCOUNT_WAVEALL = 10;
    static constexpr int MAX_PLAYCOUNT_PVP = 10;
    static constexpr int GOLD_GACHA_EVENT_INDEX = 13;  // bonus-event mode of the gold summon

    // Item codes of the item table.
    static constexpr int EGGBOX_LEGEND = 3300001;
    static constexpr int EGGBOX_HIGH = 3300002;
    static constexpr int EGGBOX_BASIC = 3300007;
    static constexpr int EGGBOX_EPIC = 3300008;
    static constexpr int EGGBOX_FREE = 3300009;
    static constexpr int GATCH_NORMAL1 = 3300001;
    static constexpr int GATCH_NORMAL2 = 3300002;
    static constexpr int GATCH_NORMAL3 = 3300003;
    static constexpr int GATCH_HIGH = 3300011;
    static constexpr int GATCH_HIGH_MONEY = 3300012;
    static constexpr int GATCH_HIGH_HERO = 3300021;
    static constexpr int CHESTBOX_HERO_LEGEND = 3300061;
    static constexpr int CHESTBOX_HERO_EPIC = 3300062;
    static constexpr int CHESTBOX_HERO_RARE = 3300063;
    static constexpr int CHESTBOX_UNIT_LEGEND = 3300051;
    static constexpr int CHESTBOX_UNIT_EPIC = 3300052;
    static constexpr int CHESTBOX_UNIT_RARE = 3300053;
    static constexpr int CHESTBOX_NORMAL = 3300041;
    static constexpr int CHESTBOX_SILVER = 3300042;
    static constexpr int NAME_CHANGE = 3100002;
    static constexpr int NAME_CHANGE_FREE = 3100001;
    static constexpr int NAME_CHANGE_GUILD = 3100005;
    static constexpr int PACKAGE_GROWUP = 3100003;
    static constexpr int TICKET_ARENA = 2040001;
    static constexpr int TICKET_RAID = 2050001;
    static constexpr int PACKAGE_BEGINNER = 3300003;
    static constexpr int PACKAGE_PREMIUM = 3300004;
    static constexpr int GACHA_DAILYDEAL = 3300010;
    static constexpr int AD_FREEGOLD = 2010001;
    static constexpr int ITEMINDEX_COIN = 202005;
    static constexpr int ITEMINDEX_CASH = 201006;

    // Pay-type letters of shop rows.
    static constexpr std::string_view SHOP_PAYTYPE_CASH = "r";       // gems
    static constexpr std::string_view SHOP_PAYTYPE_HEROTOKEN = "k";  // hero tokens
    static constexpr std::string_view SHOP_PAYTYPE_COIN = "g";       // gold
    static constexpr std::string_view SHOP_PAYTYPE_AD = "e";         // a rewarded video
    static constexpr std::string_view SHOP_PAYTYPE_BOX = "b";
    static constexpr std::string_view SHOP_PAYTYPE_PACKAGE = "p";

    /// True at once when already initialised; otherwise loads the tables and, when that
    /// succeeds, sets isInitialized. Loader errors reach the caller as in LoadLocalJsons.
    bool InitData();

    /// Loads every table that has a resource, in a fixed order, into the static fields. True when
    /// the tables the game cannot start without (characters, stages, stage rewards, items, skills,
    /// camera presets) are present and hold rows; ALLSTAGECLEARED is then the number of stage
    /// rows.
    ///
    /// Once it has run to the end, later calls load nothing and return the same answer: a load
    /// that failed stays failed. A loader error (missing resource, wrong cipher, bad JSON) leaves
    /// at once with the exception: the tables loaded before it stay, nothing is marked loaded,
    /// and the next call loads again.
    bool LoadLocalJsons();

private:
    bool loadSucceeded_ = false;
};
