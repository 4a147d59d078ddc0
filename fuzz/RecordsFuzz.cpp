// The static table records and the settings record: a JSON text read into one record type (the
// first byte chooses which), written back, read again, and asked every lookup of its table.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/JsonRecord.h"
#include "state/UserSetting.h"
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
#include "tables/LocalizationData.h"
#include "tables/PetData.h"
#include "tables/PlayerExpData.h"
#include "tables/ProfileItemData.h"
#include "tables/SeasonRewardData.h"
#include "tables/ShopItemData.h"
#include "tables/SkillAbilibySetData.h"
#include "tables/SkillBuffData.h"
#include "tables/StageDatas.h"
#include "tables/StageRewardDatas.h"
#include "tables/StaticTable.h"
#include "tables/UnitGachaData.h"
#include "tables/UnitSkillAbilityData.h"
#include "tables/UnitSkillData.h"
#include "tables/WaveDatas.h"

namespace {

// INT_MIN and INT_MAX are here because a lookup that works out k - 1 or k + 1 overflows at one of
// them; 0, -1 and 1 sit on either side of a table's first index.
const int kKeys[] = {0, 1, -1, 2, 9, 15, INT_MIN, INT_MAX};

// A lookup may refuse with its documented error, nothing else.
void Ask(const std::function<void()>& lookup) {
    try {
        lookup();
    } catch (const StaticTableError&) {
    }
}

// The keys come from the table's own rows, not from kKeys. The owned list grows as the loop runs,
// so with three rows FindHaveCharacter is asked with one, two and then three owned characters, the
// current row's included. A StaticTableError skips the remaining lookups of that row only.
void Lookups(const CharacterDatas& t) {
    std::vector<int> owned;
    for (const auto& row : t.characters) {
        owned.push_back(row.characterIndex);
        Ask([&] {
            t.GetNextTierCharacterIndex(row.characterIndex, true);
            t.GetNextTierCharacterIndex(row.characterIndex, false);
            t.GetPrevTierCharacterIndex(row.characterIndex);
            t.GetFirstTierCharacterIndex(row.characterIndex);
            t.FindHeroFirstByUnitGroup(row.unitGroup);
            t.GetCharacterMaxLevel(row.unitGroup);
            t.FindHaveCharacter(row.unitGroup, owned);
        });
    }
    // By now owned holds the index of every row, duplicates included, or nothing for an empty
    // table.
    Ask([&] {
        t.GetCollectionList();
        t.GetNormalCollectionList();
        t.GetHeroCollectionList();
        t.GetHaveNormalCollectionList(owned);
        t.GetHaveHeroCollectionList(owned);
        t.GetNormalCount(owned);
        t.GetHeroCount(owned);
    });
}

// Fallback for records without lookups: a non-template overload for the exact type wins over it. A
// new overload has to stand above RoundTrip, or the call there silently picks this empty one.
template <typename T>
void Lookups(const T&) {}

// Ask stands inside the loop, so a key that is refused ends its own chain of calls and the next
// key still gets its turn.
void Lookups(const StageDatas& t) {
    for (int k : kKeys)
        Ask([&] { t.GetStage(k), t.GetStages(k), t.GetStageCount(); });
}
void Lookups(const DailyStageDatas& t) {
    for (int k : kKeys)
        Ask([&] { t.GetDailyStage(k, k), t.GetStageCount(k); });
}
void Lookups(const ItemDatas& t) {
    for (int k : kKeys)
        Ask([&] { t.GetItem(k), t.ExsistCheck(k), t.FindHeroPiece(k), t.FindHeroPieceGroup(k); });
}
// Two of these lookups hold one argument at 1 while the other runs through the extremes.
void Lookups(const HeroLevelData& t) {
    for (int k : kKeys)
        Ask([&] { t.GetUpgradeCoin(k, k), t.GetUpgradeGem(k, 1), t.GetHeroNeedPiece(1, k); });
}
// The indices stay below the reported counts, and a null map or wave is passed over: a null map
// makes the inner condition false at once.
void Lookups(const WaveDatas& t) {
    Ask([&] {
        for (int i = 0; i < t.GetWaveMapCount(); ++i) {
            const WaveMapData* map = t.GetWaveMapData(i);
            for (int w = 0; map && w < map->GetWaveCount(); ++w) {
                if (const WaveData* wave = map->GetWaveData(w))
                    wave->GetMonsterCount();
            }
        }
    });
}
void Lookups(const SeasonRewardData& t) {
    SeasonRewardData copy = t;
    for (int k : kKeys)
        Ask([&] { copy.GetReward(k, 0), copy.GetReward(k, 1); });
}
// These calls run outside Ask, so even a StaticTableError would end the run here. The copy keeps
// the caller's const record as it was.
void Lookups(const UserSetting& t) {
    UserSetting copy = t;
    for (const char* name : {UserSetting::SETTING_BGM, UserSetting::SETTING_LANGUAGE,
                             UserSetting::SETTING_PUSHLIST, "absent"})
        copy.GetValue(name);
    copy.GetBGM();
    copy.GetLanguage();
    copy.GetLocalPushList();
    // AddChatData is tried only on a list of exactly five entries.
    if (copy.userSettingDatas.size() == 5)
        copy.AddChatData();
}

// Reads, writes, reads again: the writer's text must read back, and to the same text.
template <typename T>
void RoundTrip(std::string_view text) {
    T record;
    try {
        // A JsonError here is an ordinary refusal of the input; another type of exception escapes
        // and counts as a failure.
        record = platform::JsonToRecord<T>(text);
    } catch (const platform::JsonError&) {
        return;
    }
    const std::string written = platform::RecordToJson(record);
    T again;
    try {
        // This text is the writer's own, so the same JsonError is now a failure.
        again = platform::JsonToRecord<T>(written);
    } catch (const platform::JsonError& error) {
        fuzz::Fail(error.what(), __FILE__, __LINE__);
    }
    // Compares the two written texts, not the input, which may differ in spacing and still give
    // the same record.
    FUZZ_CHECK(platform::RecordToJson(again) == written);
    Lookups(record);
}

using Reader = void (*)(std::string_view);
// The position in this array is what the first input byte selects, so inserting or reordering
// entries sends saved inputs to other record types.
const Reader kReaders[] = {
    RoundTrip<CharacterDatas>,   RoundTrip<StageDatas>,          RoundTrip<DailyStageDatas>,
    RoundTrip<StageRewardDatas>, RoundTrip<ItemDatas>,           RoundTrip<UnitSkillData>,
    RoundTrip<SkillBuffData>,    RoundTrip<CameraData>,          RoundTrip<HeroLevelData>,
    RoundTrip<ArenaData>,        RoundTrip<PlayerExpData>,       RoundTrip<ProfileItemData>,
    RoundTrip<PetData>,          RoundTrip<UnitGachaData>,       RoundTrip<ExpeditionData>,
    RoundTrip<BossRewardData>,   RoundTrip<FormationData>,       RoundTrip<BanwordData>,
    RoundTrip<GachaBoxDatas>,    RoundTrip<ShopItemData>,        RoundTrip<SeasonRewardData>,
    RoundTrip<WaveDatas>,        RoundTrip<SkillAbilibySetData>, RoundTrip<UnitSkillAbilityData>,
    RoundTrip<LocalizationData>, RoundTrip<UserSetting>,
};

}  // namespace

// The engine is made on the first input and shared by the later ones. No line below names it, yet
// it must exist before a reader runs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The settings record asks the device for its language.
    static const auto engine = fuzz::MakeEngine();
    // Without a first byte there is no reader to choose, and size - 1 would wrap around.
    if (size == 0)
        return 0;
    // With 26 readers, a first byte of 123 gives 123 % 26 = 19, ShopItemData. That byte is used
    // up: the JSON text starts at the second one.
    const auto reader = kReaders[data[0] % std::size(kReaders)];
    reader(fuzz::Text(data + 1, size - 1));
    return 0;
}
