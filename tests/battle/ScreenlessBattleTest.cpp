// The battle core alone: a battle scene with no heads-up display, no merge board and no unit
// markers runs to its result and reports it, frame for frame as the same battle runs in the
// real battle scene with all its screens. core_tests runs it in a program that links no screen
// at all (ZUG_NO_SCREENS); game_tests also plays it in the real battle scene and compares.

#include <bit>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/BattleManager.h"
#include "battle/BattleView.h"
#include "battle/BoardView.h"
#include "battle/HeroUnit.h"
#include "battle/HpBarMarker.h"
#include "battle/InvenCardView.h"
#include "battle/LevelUpMarker.h"
#include "battle/NormalStageControl.h"
#include "battle/PickingManager.h"
#include "battle/SkillIconMarker.h"
#include "battle/TierStarMarker.h"
#include "battle/TutorialView.h"
#include "battle/Unit.h"
#include "engine/core/Fnv64.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/scene/Camera.h"
#include "services/ResourceManager.h"
#include "state/DailyInfo.h"
#include "state/GameData.h"
#include "state/GameNetwork.h"
#include "state/InventoryData.h"
#include "state/ModeManager.h"
#include "state/RaidInfo.h"
#include "support/FakeWebTransport.h"
#include "support/GameHarness.h"

namespace battletest {
namespace {

using Mode = ZUG::eIngameModeType;

/// The real time of a battle frame: a power of two, so game time adds up exactly.
constexpr double kFrameSeconds = 1.0 / 32.0;
/// A battle that has not ended after this many frames (300 s of game time) has failed.
constexpr int kFrameLimit = 9600;

/// What a screen of the battle scene is instantiated from: without them the core has none.
constexpr const char* kScreenPrefabs[] = {
    "prefab/Ingame/HeroUnitHpBar",       "prefab/Ingame/IngameUnitStar",
    "prefab/Ingame/ActiveSkillIconUnit", "prefab/Ingame/MergeLvUp",
    "prefab/Ingame/IngameTutorial",
};

struct Record {
    int code;
    int pos;
};

struct BattleCase {
    const char* name;
    Mode mode;
    ZUG::eDeckIndex deck;
    std::vector<Record> records;
    /// The report the end sends, and the reply it is given.
    const char* report;
    const char* reply;
    /// The reply is kept by the core (the stage and daily rewards).
    bool replyKept;
};

void PrintTo(const BattleCase& c, std::ostream* os) {
    *os << c.name;
}

const BattleCase kCases[] = {
    {"StageWithHeroAndArmy",
     Mode::Normal,
     ZUG::eDeckIndex::Normal,
     {{200101, 100}, {100101, 0}, {100201, 1}, {100301, 2}, {100102, 3}, {100202, 4}},
     "users/stage/",
     R"({"totalReward":300,"stageRewardBasic":250,"stageRewardSpecial":0,"killReward":50,)"
     R"("killRewardHeroSkill":0,"petBonusReward":0,"bonusEventReward":0})",
     true},
    {"GoldDungeon",
     Mode::DailyGold,
     ZUG::eDeckIndex::Normal,
     {{200201, 100}, {100103, 0}, {100203, 1}, {100303, 2}},
     "dungeon/daily/update/",
     R"([{"itemCode":2010006,"itemCount":500,"killReward":50,"petRewardGold":0,)"
     R"("petRewardCash":0,"bonusRewardGold":0,"bonusRewardCash":0}])",
     true},
    {"RaidBoss",
     Mode::BossRaid,
     ZUG::eDeckIndex::Raid,
     {{200115, 100}, {100109, 0}},
     "raid/result/",
     R"({"itemCode":3300041,"itemCount":1,"ticketCount":2})",
     false},
};

/// What one battle gave: a fingerprint of every frame from the start to the end (the phase,
/// the outcome and each unit's identity, HP, state and position, in list order), and the end.
struct Played {
    std::vector<std::uint64_t> frames;
    bool ended = false;
    ZUG::eBattleResult result = ZUG::eBattleResult::Non;
    bool reportSent = false;
};

using Fingerprint = engine::Fnv64;

std::uint64_t FrameOf(const BattleManager& battle) {
    Fingerprint print;
    print.Add(static_cast<std::uint64_t>(battle.BattleState));
    print.Add(static_cast<std::uint64_t>(battle.BattleResult));
    for (const BattleManager::UnitList* list : {&battle.FriendList, &battle.EnemyList}) {
        print.Add(static_cast<std::uint64_t>(list->size()));
        for (const engine::Ref<Unit>& ref : *list) {
            const Unit* unit = ref.Get();
            if (unit == nullptr)
                continue;
            print.Add(static_cast<std::uint64_t>(unit->UnitGUID()));
            print.Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(unit->CurrentHP())));
            print.Add(static_cast<std::uint64_t>(StateOf(*unit)));
            const glm::vec3 at = unit->Position();
            print.Add(at.x);
            print.Add(at.y);
            print.Add(at.z);
        }
    }
    return print.Value();
}

class ScreenlessBattle : public testsupport::GameTest,
                         public ::testing::WithParamInterface<BattleCase> {
protected:
    /// A fresh engine, a signed-in player with the case's deck, the battle reset for its mode.
    void Prepare(const BattleCase& c) {
        Restart();
        transport_ = &testsupport::FakeWebTransport::InstallOn(H().GetEngine());
        GameNetwork::SetServerIP("game.test:15000");
        transport_->Script({.urlContains = c.report, .body = c.reply});
        engine::Random::InitState(11);
        GameData* data = GameData::GetInstance();
        data->userId = "77";
        data->clearedStage = 3;
        DailyInfo daily;
        daily.gold_battle = daily.gem_battle = daily.event_battle = 1;
        data->_dailyInfo = daily;
        // The player lets the heroes cast their active skills by themselves (the display turns
        // the switch on at the start; a unit has it on from its creation).
        engine::PlayerPrefs::SetInt(std::string(BattleManager::BattleAutoSkillSaveKey), 1);
        BattleManager::GetInstance()->Reset_BattleManager();
        InventoryArray records;
        int armyIdx = 1;
        for (const Record& r : c.records) {
            auto record = std::make_shared<InventoryData>();
            record->army_idx = armyIdx++;
            record->char_code = r.code;
            record->char_pos = r.pos;
            records.push_back(std::move(record));
        }
        GameData::InvenData.RefreshInvenData(c.deck, std::move(records));
        ModeManager::GetInstance()->ModeType = c.mode;
        PickingManager* picking = PickingManager::GetInstance();
        picking->CurrentDeckIndex = static_cast<int>(c.deck);
        if (c.mode == Mode::BossRaid) {
            RaidInfo boss;
            boss.bossCount = 910101;
            boss.bossLevel = 1;
            picking->CurrentBossInfo = boss;
        }
    }

    /// The battle scene's world without its screens: the camera, the map parent, the two unit
    /// parents and the scene controller, as the scene document has them; the screens' prefabs
    /// missing. Its first frame is stepped.
    void BuildCoreScene() {
        for (const char* path : kScreenPrefabs)
            ResourceManager::GetInstance()->ResourceContainer[path] = nullptr;
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform()->SetPosition({0.0f, 340.0f, -20.0f});
        camera->GetTransform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
        camera->AddComponent<engine::Camera>();
        engine::GameObject* bg = engine::GameObject::Create("BG");
        engine::GameObject::Create("FriendList");
        engine::GameObject::Create("EnemyList");
        engine::GameObject::Create("NormalStageControl")
            ->AddComponent<NormalStageControl>()
            ->BGParent = bg;
        H().StepFrames(1);
    }

    /// Starts the battle as the core does after the start button's check, plays it to its end
    /// and steps on until the end's report has gone and its reply has come.
    Played Play() {
        Played out;
        BattleManager& battle = *BattleManager::GetInstance();
        battle.StartBattle();
        out.frames.push_back(FrameOf(battle));
        for (int i = 0; i < kFrameLimit && battle.BattleState != ZUG::eBattleState::BattleEnd;
             ++i) {
            H().StepFrames(1, kFrameSeconds);
            out.frames.push_back(FrameOf(battle));
        }
        out.ended = battle.BattleState == ZUG::eBattleState::BattleEnd;
        out.result = battle.BattleResult;
        const std::string report = GetParam().report;
        out.reportSent = H().StepUntil(
            [&] {
                for (const auto& request : transport_->Requests())
                    if (request->Url().find(report) != std::string::npos && request->IsDone())
                        return true;
                return false;
            },
            static_cast<int>(5.0 / kFrameSeconds), kFrameSeconds);
        H().StepFrames(2, kFrameSeconds);
        return out;
    }

    /// Every view the core can be bound to, found among the scene's objects.
    static std::size_t ScreensInTheWorld() {
        return engine::Object::FindObjectsOfType<BattleView>().size() +
               engine::Object::FindObjectsOfType<BoardView>().size() +
               engine::Object::FindObjectsOfType<InvenCardView>().size() +
               engine::Object::FindObjectsOfType<HpBarMarker>().size() +
               engine::Object::FindObjectsOfType<TierStarMarker>().size() +
               engine::Object::FindObjectsOfType<LevelUpMarker>().size() +
               engine::Object::FindObjectsOfType<SkillIconMarker>().size() +
               engine::Object::FindObjectsOfType<TutorialView>().size();
    }

    static bool AnyUnitMarked(const BattleManager& battle) {
        for (const BattleManager::UnitList* list : {&battle.FriendList, &battle.EnemyList})
            for (const engine::Ref<Unit>& ref : *list) {
                const Unit* unit = ref.Get();
                const auto* hero = dynamic_cast<const HeroUnit*>(unit);
                if (unit != nullptr && (unit->FieldPickingStar || (hero && hero->HeroUnithpbarUI)))
                    return true;
            }
        return false;
    }

    testsupport::FakeWebTransport* transport_ = nullptr;
};

TEST_P(ScreenlessBattle, RunsToItsResultAsTheSameBattleWithItsScreens) {
    const BattleCase& c = GetParam();

    Prepare(c);
    BuildCoreScene();
    BattleManager& alone = *BattleManager::GetInstance();
    ASSERT_FALSE(alone.UIController);
    ASSERT_FALSE(PickingManager::GetInstance()->invenController);
    ASSERT_FALSE(alone.FriendList.empty());
    ASSERT_FALSE(alone.EnemyList.empty());
    EXPECT_FALSE(AnyUnitMarked(alone));
    EXPECT_EQ(ScreensInTheWorld(), 0u);
    const Played screenless = Play();
    EXPECT_TRUE(screenless.ended);
    EXPECT_NE(screenless.result, ZUG::eBattleResult::Non);
    EXPECT_TRUE(screenless.reportSent);
    EXPECT_EQ(alone.CheckStageKillRewardCallback, c.replyKept);
    EXPECT_EQ(ScreensInTheWorld(), 0u);

#ifdef ZUG_NO_SCREENS
    // Not one screen type is even known to this program.
    for (const char* screen : {"StageUIController", "IngameInvenController", "HeroUnitHpBar"})
        EXPECT_EQ(engine::ComponentRegistry::Instance().Find(screen), nullptr) << screen;
#else
    Prepare(c);
    H().LoadScene("StageScene");
    BattleManager& shown = *BattleManager::GetInstance();
    ASSERT_TRUE(shown.UIController);
    ASSERT_TRUE(PickingManager::GetInstance()->invenController);
    EXPECT_TRUE(AnyUnitMarked(shown));
    const Played withScreens = Play();
    EXPECT_TRUE(withScreens.reportSent);

    EXPECT_EQ(screenless.result, withScreens.result);
    ASSERT_EQ(screenless.frames.size(), withScreens.frames.size());
    for (std::size_t i = 0; i < screenless.frames.size(); ++i)
        ASSERT_EQ(screenless.frames[i], withScreens.frames[i]) << "frame " << i;
#endif
}

INSTANTIATE_TEST_SUITE_P(Modes, ScreenlessBattle, ::testing::ValuesIn(kCases),
                         CaseName<BattleCase>);

}  // namespace
}  // namespace battletest
