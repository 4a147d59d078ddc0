/*
 * Runs one battle from reset to result report. Reset_BattleManager clears the state held here and
 * in the shared singletons, StartBattle sets the units searching and applies their buffs, and
 * BattleUpdate drives the arena clock. BattleResultCheck decides the end once and hands it to the
 * report of the current mode. Reports go to the server, some after a coroutine's wait, and their
 * replies reach whichever battle is current then, which shows the result or offers a way out. The
 * targeting functions read the same FriendList and EnemyList whose emptiness decides the winner.
 */
#include "battle/BattleManager.h"

#include "battle/ScreenPrefabs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "battle/BattleReplies.h"
#include "battle/BattleView.h"
#include "battle/ColliderProjectile.h"
#include "battle/CollisionManager.h"
#include "battle/EffectManager.h"
#include "battle/HeroUnit.h"
#include "battle/PickingManager.h"
#include "battle/Projectile.h"
#include "battle/SkillIconMarker.h"
#include "battle/State_Die.h"
#include "battle/State_Idle.h"
#include "battle/State_SeachTarget.h"
#include "battle/Unit.h"
#include "battle/UnitManager.h"
#include "battle/UnitSkillManager.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/scene/Collider.h"
#include "enums/ArmyListEnums.h"
#include "enums/SkillEnums.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "services/ResourceManager.h"
#include "services/SoundManager.h"
#include "state/AdventureRequests.h"
#include "state/ArenaRequests.h"
#include "state/GameData.h"
#include "state/InventoryData.h"
#include "state/ModeManager.h"
#include "state/StageRequests.h"
#include "tables/CameraData.h"
#include "tables/FormationData.h"
#include "tables/GameBalance.h"
#include "tables/SkillBuffData.h"
#include "tables/StageDatas.h"
#include "tables/StaticTable.h"

ENGINE_REGISTER_COMPONENT(BattleManager);

namespace {

// Start value of the nearest-unit searches and so also their reach: a unit 9999 or farther away is
// not strictly closer than this and is not found.
constexpr float kNoNearest = 9999.0f;
constexpr int kBattleView = 1;
constexpr int kHeroBattleView = 11;

bool Succeeded(const WebRequestPtr& request) {
    return request && request->Result() == platform::WebRequestResult::Success;
}

// The reply callback of a result report: hands the reply to `Handler` of the battle that is
// current when it arrives.
template <void (BattleManager::*Handler)(const WebRequestPtr&)>
void ToCurrentBattle(const WebRequestPtr& request) {
    (BattleManager::GetInstance()->*Handler)(request);
}

// Reads the reply of a result report into `into` with `read`: false, `into` left as it was, when
// the request failed; false when the reply did not read.
template <class Reply>
bool ReadResultReply(const WebRequestPtr& request, std::optional<Reply>& into,
                     std::optional<Reply> (*read)(std::string_view)) {
    if (!Succeeded(request))
        return false;
    // A successful request whose text cannot be read still overwrites `into`, with an empty value,
    // so an earlier reward does not survive a bad reply.
    into = read(request->Text());
    return into.has_value();
}

// The end of a stage or daily-dungeon report's reply: read, the result screen checks what it can
// show; else the screen offers the way out.
void ClearRewardArrived(BattleManager& battle, bool read) {
    if (!read) {
        battle.ResultReplyFailed();
        return;
    }
    // The flag is set before the screen is asked to check, so that ResultUICheck already finds it
    // true.
    battle.CheckStageKillRewardCallback = true;
    if (BattleView* screen = battle.UIController.Get())
        screen->ResultUICheck();
}

// The arena score report, its reply to the battle's score handler.
void SendPvpPointUpdate(int usn, int score, int myScore, float result, int matchIndex) {
    GameData::GetInstance()->Send(ArenaRequests::UpdatePvpPoint{.rivalUsn = usn,
                                                                .rivalScore = score,
                                                                .myScore = myScore,
                                                                .battleResult = result,
                                                                .pvpIdx = matchIndex},
                                  &ToCurrentBattle<&BattleManager::ReciveArenaReaultScore>);
}

void ShowHeroBar(Unit& unit) {
    if (unit.myUnitData.unitType != 2)
        return;
    // The type number alone does not prove the class, so the cast is tested too. A unit of type 2
    // that is no HeroUnit, or that has no bar object, is left as it is.
    if (auto* hero = dynamic_cast<HeroUnit*>(&unit))
        if (engine::GameObject* bar = hero->HeroUnithpbarUI.GetGameObject())
            bar->SetActive(true);
}

// The best unit of a list by distance to `from`, walking from the last unit to the first; only
// a strictly better distance replaces the best, so of two equal ones the later unit wins.
// `accept` filters the candidates.
template <class Better, class Accept>
Unit* BestByDistance(const BattleManager::UnitList& list, const glm::vec3& from, float start,
                     Better better, Accept accept) {
    Unit* best = nullptr;
    float bestDistance = start;
    for (std::size_t i = list.size(); i-- > 0;) {
        Unit* unit = list[i].Get();
        // Units that no longer exist leave null references behind in the list; they are passed
        // over before `accept` sees them.
        if (unit == nullptr || !accept(*unit))
            continue;
        const float d = glm::distance(unit->Position(), from);
        if (better(d, bestDistance)) {
            best = unit;
            bestDistance = d;
        }
    }
    return best;
}

// Returns null for an empty list or when no unit is closer than kNoNearest. The caller's own
// position is not excluded, because `accept` lets each live unit through.
Unit* Nearest(const BattleManager::UnitList& list, const glm::vec3& from) {
    return BestByDistance(
        list, from, kNoNearest, [](float d, float best) { return d < best; },
        [](const Unit&) { return true; });
}

bool IsHero(const Unit& unit) {
    return unit.myUnitData.unitType == 2;
}

// One roll at `rate` (1.0 = 100 %) with the chance capped at `capPercent`.
bool Roll(float rate, int capPercent) {
    // Rounding up gives a small positive rate at least one point: 0.004 becomes 0.4 and then 1,
    // while 0.254 becomes 26. Zero and negative rates give less than 1 and fail without using up a
    // random number.
    const int r = static_cast<int>(std::ceil(rate * 100.0f));
    if (r < 1)
        return false;
    // The cap limits the chance, not the roll: with a cap of 85, a rate of 1.2 is compared as 85,
    // so rolls of 86 to 100 still fail.
    return engine::Random::Range(1, 101) <= std::min(r, capPercent);
}

}  // namespace

// --- Reset and start --------------------------------------------------------------------------

void BattleManager::Reset_BattleManager() {
    // In this state StartBattle refuses to run; something has to set BeforeBattle first.
    BattleState = ZUG::eBattleState::Non;
    BattleResult = ZUG::eBattleResult::Non;
    CurSelectHeroUnit = nullptr;
    PreSelectHeroUnit = nullptr;
    UnitManager::GetInstance()->ResetGUID();
    PickingManager* picking = PickingManager::GetInstance();
    // The tiles are destroyed through the picking manager before its group and formation lists are
    // emptied further down, while those lists still hold their entries.
    picking->DestroyAllTile();
    picking->CurrentDeckIndex = -1;
    CollisionManager::GetInstance()->SetRayHitObject(nullptr);
    FriendList.clear();
    EnemyList.clear();
    BattleInfoList.clear();
    picking->PlayerTileGroupList.clear();
    picking->EnemyTileGroupList.clear();
    picking->PlayerFormationList.clear();
    picking->EnemyFormationList.clear();
    enemyNormalUnitKillCount = 0;
    enemyHeroUnitKillCount = 0;
    ServerReciveKillReward = 0;
    BattleTotalDamage = 0;
    ArenaRewardGold = 0;
    BattleStartPowerRating = 0;
    CurrentStageID = 0;
    HeroBuffKillBouns = 0;
    IngameBattlePause = false;
    CheckArenaRewardCallback = false;
    CheckArenaResultScoreCallback = false;
    CheckStageKillRewardCallback = false;
    DailyReward.reset();
    StageReward.reset();
    SoundManager::GetInstance()->StopSubBGM();
    // Buff numbers start again at 0 for each battle; StartUnitHeroBuff hands them out one per
    // buffing unit.
    UnitSkillManager::GetInstance()->BuffGUID = 0;
    HeroBattleFormationIndex = -1;
    HeroBattleEnemyForamtionIndex = 1;
    EffectManager* effects = EffectManager::GetInstance();
    // The pool belongs to the battle that is ending. It is destroyed first and the reference
    // cleared afterwards, so that the effect manager does not go on using a dead object.
    if (engine::GameObject* pool = effects->UnitEffectPool.Get())
        Destroy(pool);
    effects->UnitEffectPool = nullptr;
    // -1 stands for "no result yet"; decided battles use 0 for a defeat, 0.5 for a draw and 1 for
    // a victory.
    CurrentArenaMatchBattleResult = -1.0f;
    arenaResult.reset();
    heroArenaResult.reset();
    CurrentArenaDeck.reset();
    // -1 means that the server has not given a match index yet. requestPvpIdxUpdatePvpPoint waits
    // for this value to change before it reports a score.
    pvpIdx = -1;
    IsArenaStartServerCallback = false;
    // BattleResultCheck looks at this timer in each mode, not just in the arena. A value of zero
    // left over from an earlier arena battle would end the next battle at its first check.
    ArenaIngameTimer = 150.0f;
    // A score polling of an earlier arena battle would report into this one.
    pvpIdxPolling.Stop();
    pvpIdxPolling = {};
    EnemySideState = EnemySide::Built;
    // Asks the server for the inventory again, so that the next battle is prepared from stored
    // records and not from what the last one left in memory.
    GameData::GetInstance()->Send(StageRequests::GetInventoryAllFromServer{});
}

// Does nothing unless the battle is waiting to start and the enemy side is built. Starting without
// enemies would make the check near the end see an empty EnemyList and declare a victory at once.
// The first condition also stops a second call from starting a running battle again.
void BattleManager::StartBattle() {
    if (BattleState != ZUG::eBattleState::BeforeBattle || EnemySideState != EnemySide::Built)
        return;
    const ZUG::eIngameModeType mode = ModeManager::GetInstance()->ModeType;
    BattleView* screen = UIController.Get();
    GameData* data = GameData::GetInstance();
    // ArenaDef skips this whole block: its state stays BeforeBattle, no unit starts searching and
    // no buff is applied. The camera, interface and sound steps further down still run for it.
    if (mode != ZUG::eIngameModeType::ArenaDef) {
        BattleState = ZUG::eBattleState::BattleInProgress;
        // Each friend exactly once: one that dies here leaves the list at once.
        const UnitList friends = FriendList;
        for (const engine::Ref<Unit>& entry : friends) {
            Unit* unit = entry.Get();
            if (unit == nullptr)
                continue;
            // A friend without a tile was not placed and takes no part. It goes to the die state,
            // and `continue` keeps it from getting a collider, a skill icon or a search state
            // afterwards.
            if (!unit->targetTile) {
                unit->ChangeState(State_Die::Instance());
                continue;
            }
            if (engine::Collider* collider = unit->MyCollider.Get())
                collider->SetEnabled(true);
            // The icon is made for friends alone, since it is the player's button for the active
            // skill; the enemy loop below has no such step.
            if (unit->Skill(ZUG::eSkillSlotType::ActiveSlot))
                CreateSkillIcon(unit);
            unit->StateController().ChangeState(State_SeachTarget::Instance());
            ShowHeroBar(*unit);
        }
        // The loop walks a copy, so a state change that alters EnemyList cannot break the
        // iteration.
        const UnitList enemies = EnemyList;
        for (const engine::Ref<Unit>& entry : enemies) {
            Unit* unit = entry.Get();
            if (unit == nullptr)
                continue;
            if (engine::Collider* collider = unit->MyCollider.Get())
                collider->SetEnabled(true);
            unit->StateController().ChangeState(State_SeachTarget::Instance());
            ShowHeroBar(*unit);
        }
        if (mode == ZUG::eIngameModeType::HeroBattle)
            GameData::GetInstance()->Send(
                ArenaRequests::UpdateHeroMatchFormation{.formationNum = HeroBattleFormationIndex});
        // Buffs come after both loops, when friends without a tile have left the list, so they
        // neither give nor receive a buff. Hero buffs are applied before formation buffs.
        StartUnitHeroBuff();
        FormationBuffApply();
        if (screen)
            screen->ShowBattleControls();
        ApplyBattleSpeed();
        if (screen) {
            // A missing key reads as 0. A saved 1 hands the screen false and other values hand it
            // true; the click handler then runs on top of that value, so these two calls belong
            // together and in this order.
            const int saved = engine::PlayerPrefs::GetInt(std::string(BattleAutoSkillSaveKey), 0);
            screen->SetUseAutoSkill(saved != 1);
            screen->OnClickUseAutoSkill();
            if (mode == ZUG::eIngameModeType::BossRaid)
                screen->ShowDamageCountParent();
        }
        // The save sends the current array under the deck's index: the deck being played is
        // made current first, so that another deck's records are never saved in its place.
        GameData::InvenData.SetCurrentInven(
            static_cast<ZUG::eDeckIndex>(PickingManager::GetInstance()->CurrentDeckIndex));
        GameData::GetInstance()->UpdateAllDeck(PlainCallback{}, GameData::InvenData,
                                               PickingManager::GetInstance()->CurrentDeckIndex);
    }
    const auto& rival = data->CurrentMatchRival();
    if (mode == ZUG::eIngameModeType::ArenaAtt) {
        ArenaIngameTimer = 150.0f;
        if (rival)
            GameData::GetInstance()->Send(
                ArenaRequests::UpdateMatchStart{.rivalUsn = rival->usn,
                                                .myScore = data->MyPvpScore(),
                                                .rivalScore = rival->score},
                [](const WebRequestPtr& request) {
                    // On failure pvpIdx stays -1, and the score polling started at the battle's
                    // end goes on waiting.
                    if (!request || request->Result() != platform::WebRequestResult::Success)
                        return;
                    // The reply may arrive while the battle runs or after it has ended. The index
                    // is therefore stored in the battle that is current at that moment, where the
                    // polling picks it up.
                    if (const auto index = BattleReplies::ReadMatchIndex(request->Text()))
                        BattleManager::GetInstance()->pvpIdx = *index;
                });
    } else if (mode == ZUG::eIngameModeType::HeroBattle) {
        ArenaIngameTimer = 150.0f;
        if (rival)
            GameData::GetInstance()->Send(
                ArenaRequests::UpdateHeroMatchStart{.rivalUsn = rival->usn,
                                                    .myScore = data->MyHeroPvpScore(),
                                                    .rivalScore = rival->score});
    }
    // Taken after unplaced friends have left the list, so the stored rating covers the units that
    // really fight.
    BattleStartPowerRating = GetPowerRating(static_cast<int>(ZUG::eUnitTeamType::Friend));
    // One side may already be empty here. If no friend had a tile, for example, the battle ends as
    // a defeat before its first frame, and the result report starts from this call.
    BattleResultCheck();
    if (screen) {
        screen->DestroyStageTutorial();
        const int preset = mode == ZUG::eIngameModeType::HeroBattle ? kHeroBattleView : kBattleView;
        if (const CameraData::CameraTransform* view =
                GameBalance::cameradata ? GameBalance::cameradata->GetCameraData(preset) : nullptr)
            screen->SetStageCameraView(*view);
        screen->HideInvenController();
        screen->StartBattleUI();
    }
    SoundManager* sound = SoundManager::GetInstance();
    sound->PlayEffectSound("INGAME_battlestart");
    sound->PlayBGM("BGM_Battle");
    sound->PlaySubBGM("INGAME_battlet");
    PickingManager::GetInstance()->AllTileSetActive(false);
}

// With VIP the saved speed is restored; without it the speed goes back to 1x whatever was saved.
// The engine's time scale is written on both paths, so a speed left from an earlier battle does
// not carry over to a player without VIP.
void BattleManager::ApplyBattleSpeed() {
    BattleView* screen = UIController.Get();
    if (GameData::GetInstance()->is_purchased_vip) {
        if (screen)
            screen->IngameVIPTimeScaleOpen();
        // The default of 0 is neither 1 nor 2, so a player who has saved nothing keeps the current
        // IngameTimeScale.
        const float saved =
            engine::PlayerPrefs::GetFloat(std::string(BattleTimeScaleSaveKey), 0.0f);
        // Only a saved 1x or 2x is taken; any other value keeps the speed and the button's look.
        if (saved == 2.0f || saved == 1.0f) {
            IngameTimeScale = saved;
            if (screen)
                screen->ShowBattleTimeScale(saved == 2.0f);
        }
    } else {
        if (screen)
            screen->IngameVIPTimeScaleClose();
        IngameTimeScale = 1.0f;
    }
    engine::Time::SetTimeScale(IngameTimeScale);
}

void BattleManager::CreateSkillIcon(Unit* SkillOwner) {
    engine::GameObject* icon = ScreenPrefabs::Instantiate("prefab/Ingame/ActiveSkillIconUnit");
    // A prefab that fails to load and one without the marker component both end up as null here,
    // and the unit then simply has no icon.
    SkillIconMarker* button = icon ? icon->GetComponent<SkillIconMarker>() : nullptr;
    if (button == nullptr)
        return;
    button->SetSkillIcon(SkillOwner);
    if (BattleView* screen = UIController.Get())
        screen->AddActiveSkillIcon(*icon);
    // The scale is written after the screen has taken the icon, so whatever that step does to the
    // transform, the icon ends at 0.45.
    icon->GetTransform()->SetLocalScale(glm::vec3(0.45f));
}

// Lets each unit with a buff row apply its four abilities, friends first and then enemies. The
// loops count by index and read the size again on each pass, so a list that changes while buffs
// are applied leaves no invalid iterator.
void BattleManager::StartUnitHeroBuff() {
    for (UnitList* list : {&FriendList, &EnemyList}) {
        const bool friendly = list == &FriendList;
        for (std::size_t i = 0; i < list->size(); ++i) {
            Unit* unit = (*list)[i].Get();
            if (unit == nullptr || !unit->myBuffskillData)
                continue;
            UnitSkillManager* skills = UnitSkillManager::GetInstance();
            // One number covers the four abilities of a unit, which marks them as coming from the
            // same source; the next buffing unit gets the next number.
            const int buffNumber = skills->BuffGUID++;
            // A copy, so the four abilities stay as they were read even if applying one of them
            // changes the unit.
            const SkillBuff row = *unit->myBuffskillData;
            const struct {
                int distinguish, code, valueType, variation;
                float value;
            } abilities[] = {
                {row.distinguish1, row.abilityEx1, row.ex1ValueType, row.ex1Variation,
                 row.ex1Value},
                {row.distinguish2, row.abilityEx2, row.ex2ValueType, row.ex2Variation,
                 row.ex2Value},
                {row.distinguish3, row.abilityEx3, row.ex3ValueType, row.ex3Variation,
                 row.ex3Value},
                {row.distinguish4, row.abilityEx4, row.ex4ValueType, row.ex4Variation,
                 row.ex4Value},
            };
            for (const auto& a : abilities)
                HeroBuffApply(a.distinguish, unit, a.code, a.valueType, a.value, a.variation,
                              buffNumber);
            // The kill bonus belongs to the player, so gold abilities of enemy heroes are not
            // counted.
            if (!friendly)
                continue;
            for (const auto& a : abilities) {
                // The first gold ability of the row is used and its fraction cut off: 12.7 gives
                // 12. The bonus is assigned and not added up, so a later friend with such an
                // ability replaces the value of an earlier one.
                if (a.code == static_cast<int>(ZUG::eSkillAbilityType::AddGold)) {
                    HeroBuffKillBouns = static_cast<int>(a.value);
                    break;
                }
            }
        }
    }
}

// Turns one ability into calls on its targets. Friend and Enemy are seen from the unit that owns
// the buff: for a unit of the enemy team, Friend means EnemyList. A distinguish value other than
// Friend, Enemy or All has no effect.
void BattleManager::HeroBuffApply(int distinguish, Unit* UseUnitList, int abilityEx,
                                  int exValueType, float value, int exVariation, int buffNumber) {
    if (UseUnitList == nullptr || !UseUnitList->myBuffskillData)
        return;
    std::vector<UnitList*> targets;
    switch (static_cast<ZUG::eSkillApplyDistinguish>(distinguish)) {
        case ZUG::eSkillApplyDistinguish::Friend:
            targets = {TeamList(UseUnitList->teamtype)};
            break;
        case ZUG::eSkillApplyDistinguish::Enemy:
            targets = {OtherTeamList(UseUnitList->teamtype)};
            break;
        case ZUG::eSkillApplyDistinguish::All:
            targets = {&FriendList, &EnemyList};
            break;
        default:
            return;
    }
    UnitSkillManager* skills = UnitSkillManager::GetInstance();
    for (UnitList* list : targets) {
        // TeamList and OtherTeamList return null for a team that is neither Friend nor Enemy.
        if (list == nullptr)
            continue;
        for (std::size_t i = 0; i < list->size(); ++i)
            if (Unit* target = (*list)[i].Get())
                skills->ApplyHeroBuffAbility(UseUnitList, &*UseUnitList->myBuffskillData, target,
                                             abilityEx, static_cast<float>(exValueType), value,
                                             exVariation, buffNumber);
    }
}

void BattleManager::FormationBuffApply() {
    if (ModeManager::GetInstance()->ModeType != ZUG::eIngameModeType::HeroBattle)
        return;
    // The table may not be loaded, in which case both sides get a null row below.
    const FormationData* table = GameBalance::formationdata.get();
    UnitSkillManager* skills = UnitSkillManager::GetInstance();
    const std::pair<UnitList*, int> sides[] = {{&FriendList, HeroBattleFormationIndex},
                                               {&EnemyList, HeroBattleEnemyForamtionIndex}};
    for (const auto& [list, index] : sides) {
        // The row can be null, for a missing table or an index it does not know, and is still
        // passed on for each unit. ApplyFormationBuffAbility therefore has to accept a null row.
        const Formation* row = table ? table->GetFormationData(index) : nullptr;
        for (std::size_t i = 0; i < list->size(); ++i)
            if (Unit* unit = (*list)[i].Get())
                skills->ApplyFormationBuffAbility(row, unit);
    }
}

// Friends give the plain sum of their ratings. For enemies the sum is scaled by the stage's first
// NPC row in the modes that have one. Another team number gives 0, and so does a stage that cannot
// be found in its table.
int BattleManager::GetPowerRating(int teamtype) {
    if (teamtype == static_cast<int>(ZUG::eUnitTeamType::Friend)) {
        int sum = 0;
        for (const engine::Ref<Unit>& entry : FriendList)
            if (const Unit* unit = entry.Get())
                sum += unit->myUnitData.powerRating;
        return sum;
    }
    if (teamtype != static_cast<int>(ZUG::eUnitTeamType::Enemy))
        return 0;
    float sum = 0.0f;
    for (const engine::Ref<Unit>& entry : EnemyList)
        if (const Unit* unit = entry.Get())
            sum += static_cast<float>(unit->myUnitData.powerRating);
    const ZUG::eIngameModeType mode = ModeManager::GetInstance()->ModeType;
    const std::vector<NPCData>* npcs = nullptr;
    if (mode == ZUG::eIngameModeType::Normal) {
        GameData* data = GameData::GetInstance();
        // The battle is fought for the next stage. Past the last one there is no row for it, so
        // the highest cleared stage supplies the NPC values.
        int stage = data->GetNextStage();
        if (stage > GameBalance::GetInstance()->ALLSTAGECLEARED)
            stage = data->clearedStage;
        const StageData* row =
            GameBalance::stageData ? GameBalance::stageData->GetStages(stage) : nullptr;
        if (row == nullptr)
            return 0;
        npcs = &row->npcs;
    } else if (mode == ZUG::eIngameModeType::DailyGold || mode == ZUG::eIngameModeType::DailyGem) {
        const auto& daily = GameData::GetInstance()->_dailyInfo;
        const int stage = !daily                                    ? 0
                          : mode == ZUG::eIngameModeType::DailyGold ? daily->gold_battle
                                                                    : daily->gem_battle;
        const DailyStageData* row = nullptr;
        if (GameBalance::dailystagedata) {
            try {
                // The lookup throws for an unknown stage. That is caught and treated like a table
                // that is not loaded, so the rating becomes 0 and the error does not reach the
                // caller.
                row = &GameBalance::dailystagedata->GetDailyStage(static_cast<int>(mode), stage);
            } catch (const StaticTableError&) {
                row = nullptr;
            }
        }
        if (row == nullptr)
            return 0;
        npcs = &row->npcs;
    }
    // A stage without NPC rows has no factor: its rating is the plain sum.
    if (npcs == nullptr || npcs->empty())
        return static_cast<int>(sum);
    // The first NPC row stands for the whole stage: its defence and attack factors are averaged.
    // With a sum of 1000, def 1.25 and att 1.75, the result is 1000 * 3.0 * 0.5 = 1500, rounded up
    // when it is not whole.
    const NPCData& first = npcs->front();
    return static_cast<int>(std::ceil(sum * (first.def + first.att) * 0.5f));
}

void BattleManager::UnitUseActiveAutoSkillSwitch(bool enable) {
    for (std::size_t i = FriendList.size(); i-- > 0;)
        if (Unit* unit = FriendList[i].Get())
            unit->useAutoSkill = enable;
}

int BattleManager::GetCurrentUnitCount(int UnitType) const {
    int count = 0;
    for (const engine::Ref<Unit>& entry : FriendList)
        if (const Unit* unit = entry.Get(); unit && unit->myUnitData.unitType == UnitType)
            ++count;
    return count;
}

// Finds the friend that was built from the given army record. Units without inventory data are
// skipped, and null is returned when the record has no unit on the field.
Unit* BattleManager::GetPlayerUnitObject(int armyIndex) const {
    for (const engine::Ref<Unit>& entry : FriendList) {
        Unit* unit = entry.Get();
        if (unit && unit->myInvenData && unit->myInvenData->army_idx == armyIndex)
            return unit;
    }
    return nullptr;
}

// --- The frame and the end --------------------------------------------------------------------

void BattleManager::BattleUpdate() {
    const ZUG::eIngameModeType mode = ModeManager::GetInstance()->ModeType;
    BattleView* screen = UIController.Get();
    if (BattleState == ZUG::eBattleState::BattleInProgress) {
        // The clock runs in this mode alone and stops once it is below zero. With 0.01 seconds
        // left and a frame of 0.02 it becomes -0.01, and the check in the same frame ends the
        // battle. It is shown for the last 60 seconds.
        if (mode == ZUG::eIngameModeType::ArenaAtt && ArenaIngameTimer >= 0.0f) {
            ArenaIngameTimer -= engine::Time::DeltaTime();
            if (ArenaIngameTimer <= 60.0f && screen)
                screen->ShowArenaTimer(ArenaIngameTimer);
            if (ArenaIngameTimer <= 0.0f)
                BattleResultCheck();
        } else if (mode == ZUG::eIngameModeType::BossRaid && screen) {
            screen->ShowDamageCount(BattleTotalDamage);
        }
    } else if (BattleState == ZUG::eBattleState::BattleEnd && CheckArenaRewardCallback &&
               CheckArenaResultScoreCallback) {
        // The score and the reward arrive as separate replies in either order, and this branch
        // waits for both. The flags are cleared before the coroutine starts; otherwise the next
        // frame would start it again and open a second popup.
        CheckArenaRewardCallback = false;
        CheckArenaResultScoreCallback = false;
        StartCoroutine("ArenaResultDelay", ArenaResultDelay());
    }
}

// Decides whether the battle is over, and how. It is called at the start and when the arena clock
// runs out. FriendList is tested first, so with time left and both lists empty the result is a
// defeat. While neither side is empty and time remains, the state is unchanged and the four report
// calls at the end return at once.
void BattleManager::BattleResultCheck() {
    // The end is decided once: a later check (a unit that dies during the start, after the
    // start's own check ended the battle) reports nothing more.
    if (BattleState == ZUG::eBattleState::BattleEnd)
        return;
    float value = 0.0f;
    if (FriendList.empty()) {
        BattleResult = ZUG::eBattleResult::Defeated;
        BattleState = ZUG::eBattleState::BattleEnd;
        SoundManager::GetInstance()->StopSubBGM();
    } else if (EnemyList.empty()) {
        BattleResult = ZUG::eBattleResult::Victory;
        BattleState = ZUG::eBattleState::BattleEnd;
        SoundManager::GetInstance()->StopSubBGM();
        value = 1.0f;
    }
    // Running out of time is judged after the empty lists and overrides them, by counting the
    // units left: 5 friends against 3 enemies is a victory, 3 against 3 a draw. Health plays no
    // part.
    if (ArenaIngameTimer <= 0.0f) {
        BattleState = ZUG::eBattleState::BattleEnd;
        if (FriendList.size() == EnemyList.size()) {
            BattleResult = ZUG::eBattleResult::Draw;
            value = 0.5f;
        } else if (FriendList.size() > EnemyList.size()) {
            BattleResult = ZUG::eBattleResult::Victory;
            value = 1.0f;
        } else {
            BattleResult = ZUG::eBattleResult::Defeated;
            value = 0.0f;
        }
        // When time runs out there can be units left on both sides. They are sent to the idle
        // state so that they stop fighting behind the result screen.
        for (UnitList* list : {&FriendList, &EnemyList}) {
            for (std::size_t i = 0; i < list->size(); ++i)
                if (Unit* unit = (*list)[i].Get())
                    unit->ChangeState(State_Idle::Instance());
        }
    }
    // Each of these four tests the state and the mode for itself, and their modes do not overlap,
    // so at most one of them sends a report.
    ArenaBattleResult(BattleState, value);
    NormalStageBattleResult(BattleState, value);
    BossRaidResult(BattleState, value);
    HeroBattleResult(BattleState, value);
}

// Gives the result from the player's side in the form the server requests use, with -1 for a
// battle that is not decided.
float BattleManager::OwnResultValue() const {
    switch (BattleResult) {
        case ZUG::eBattleResult::Victory:
            return 1.0f;
        case ZUG::eBattleResult::Defeated:
            return 0.0f;
        case ZUG::eBattleResult::Draw:
            return 0.5f;
        default:
            return -1.0f;
    }
}

// Sends two reports, the score and the kill reward. Their replies set one flag each, and
// BattleUpdate opens the result once both are set.
void BattleManager::ArenaBattleResult(ZUG::eBattleState state, float result) {
    if (state != ZUG::eBattleState::BattleEnd ||
        ModeManager::GetInstance()->ModeType != ZUG::eIngameModeType::ArenaAtt)
        return;
    // Kept because ReciveArenaReaultScore needs the value again when it stores the match, long
    // after this call has returned.
    CurrentArenaMatchBattleResult = result;
    GameData* data = GameData::GetInstance();
    const auto& rival = data->CurrentMatchRival();
    const int usn = rival ? rival->usn : 0;
    const int score = rival ? rival->score : 0;
    // The score can go out at once when the start of the match is already confirmed and the deck
    // is there. Otherwise a coroutine waits for the match index.
    if (IsArenaStartServerCallback && CurrentArenaDeck) {
        SendArenaScore(usn, score, data->MyPvpScore(), result, pvpIdx);
    } else {
        // An earlier polling is stopped before its handle is replaced; it could not be reached
        // afterwards and might report the score a second time.
        pvpIdxPolling.Stop();
        pvpIdxPolling =
            StartCoroutine("requestPvpIdxUpdatePvpPoint",
                           requestPvpIdxUpdatePvpPoint(usn, score, data->MyPvpScore(), result));
    }
    GameData::GetInstance()->Send(ArenaRequests::UpdatePvpReward{.unit = EnemyUnitKillCount()},
                                  &ToCurrentBattle<&BattleManager::ReciveArenaReward>);
}

void BattleManager::SendArenaScore(int usn, int score, int myScore, float result, int matchIndex) {
    // With rival decks present the score is sent now and the three seconds are spent later in
    // ArenaResultDelay. Without them the wait comes here, before sending.
    if (CurrentArenaDeck && !CurrentArenaDeck->RivalDecks.empty())
        SendPvpPointUpdate(usn, score, myScore, result, matchIndex);
    else
        StartCoroutine("UpdatePvpPointDelay",
                       UpdatePvpPointDelay(usn, score, myScore, result, matchIndex));
}

// Waits for the match index in steps of half a second. The rival, the scores and the result are
// parameters, so they keep their values from the battle's end even if GameData has moved on by the
// time the index arrives.
engine::Routine BattleManager::requestPvpIdxUpdatePvpPoint(int usn, int score, int myScore,
                                                           float result) {
    while (!IsArenaStartServerCallback) {
        if (pvpIdx != -1) {
            if (CurrentArenaDeck)
                SendArenaScore(usn, score, myScore, result, pvpIdx);
            // Setting the flag ends the loop after one more wait, so the score is not sent again.
            IsArenaStartServerCallback = true;
        }
        co_await engine::WaitForSeconds(0.5);
    }
}

engine::Routine BattleManager::UpdatePvpPointDelay(int usn, int score, int myScore, float result,
                                                   int matchIndex) {
    co_await engine::WaitForSeconds(3.0);
    SendPvpPointUpdate(usn, score, myScore, result, matchIndex);
}

void BattleManager::ReciveArenaReaultScore(const WebRequestPtr& request) {
    // Without the score the result popup never opens: the screen offers the way out instead.
    if (!ReadResultReply(request, arenaResult, &BattleReplies::ReadArenaScore)) {
        ResultReplyFailed();
        return;
    }
    GameData* data = GameData::GetInstance();
    const auto& rival = data->CurrentMatchRival();
    // Stores the finished match with the score change the server has just returned, which is why
    // it can only be sent after that reply was read. Its own reply is not needed.
    GameData::GetInstance()->Send(
        ArenaRequests::UpdateMatchResult{.battleResult = CurrentArenaMatchBattleResult,
                                         .rivalUsn = rival ? rival->usn : 0,
                                         .myScore = data->MyPvpScore(),
                                         .rivalScore = rival ? rival->score : 0,
                                         .scoreGap = arenaResult->scoreGap,
                                         .pvpIdx = pvpIdx},
        &GameData::EmptyCallback);
    // Set without waiting for the request above, so a slow or failed match record does not hold up
    // the result popup.
    CheckArenaResultScoreCallback = true;
}

void BattleManager::ReciveArenaReward(const WebRequestPtr& request) {
    // After a failure CheckArenaRewardCallback stays false, so BattleUpdate does not open the
    // popup and the screen has to offer the way out.
    if (!Succeeded(request)) {
        ResultReplyFailed();
        return;
    }
    // A reward that is not a number is no gold; the result is still shown.
    ArenaRewardGold = BattleReplies::ReadArenaReward(request->Text()).value_or(0);
    CheckArenaRewardCallback = true;
}

engine::Routine BattleManager::ArenaResultDelay() {
    // Runs the wait that UpdatePvpPointDelay did not: a battle with rival decks pauses here, one
    // without them has already paused before its score was sent.
    if (CurrentArenaDeck && !CurrentArenaDeck->RivalDecks.empty())
        co_await engine::WaitForSecondsRealtime(3.0);
    GameData* data = GameData::GetInstance();
    // The revenge mark is cleared when the reply arrives, whether or not the request succeeded.
    // Until then isRevenge stays true.
    if (data->isRevenge) {
        const auto& rival = data->CurrentMatchRival();
        GameData::GetInstance()->Send(
            ArenaRequests::UpdateMatchRevenge{._battleIdx = data->battleIdx,
                                              .rivalUsn = rival ? rival->usn : 0},
            [](const WebRequestPtr&) { GameData::GetInstance()->isRevenge = false; });
    }
    if (BattleView* screen = UIController.Get())
        screen->SetArenaResultPopup();
}

void BattleManager::NormalStageBattleResult(ZUG::eBattleState state, float result) {
    if (state != ZUG::eBattleState::BattleEnd)
        return;
    const ZUG::eIngameModeType mode = ModeManager::GetInstance()->ModeType;
    GameData* data = GameData::GetInstance();
    if (mode == ZUG::eIngameModeType::Normal) {
        // Happens at the end of the battle for stage 5, won or lost, and before the report goes
        // out.
        if (data->GetNextStage() == 5)
            data->heroGetTutorialOn = true;
        StartCoroutine("StageClearDelay", StageClearDelay(result));
        return;
    }
    if (mode != ZUG::eIngameModeType::DailyGold && mode != ZUG::eIngameModeType::DailyGem &&
        mode != ZUG::eIngameModeType::Event)
        return;
    // Without daily information the stage is reported as 0.
    const auto& daily = data->_dailyInfo;
    const int stage = !daily                                    ? 0
                      : mode == ZUG::eIngameModeType::DailyGold ? daily->gold_battle
                      : mode == ZUG::eIngameModeType::DailyGem  ? daily->gem_battle
                                                                : daily->event_battle;
    // The stage number is read now and passed by value, so a change to the daily information
    // during the wait does not alter the report.
    StartCoroutine("DailyDungeonClearDelay", DailyDungeonClearDelay(result, stage));
}

// Waits, then reports the stage with the capped kill counts. Unlike the daily dungeon, the stage
// number is read after the wait, so nothing may advance GetNextStage between the battle's end and
// this request.
engine::Routine BattleManager::StageClearDelay(float result) {
    co_await engine::WaitForSecondsRealtime(kResultDelaySeconds);
    GameData* data = GameData::GetInstance();
    data->Send(StageRequests::UpdateClearedStage{._stage = data->GetNextStage(),
                                                 ._normalcount = EnemyNormalUnitKillCount(),
                                                 ._herocount = EnemyHeroUnitKillCount(),
                                                 ._isBattleResult = result},
               &ToCurrentBattle<&BattleManager::ReciveStageKillReward>);
}

void BattleManager::ReciveStageKillReward(const WebRequestPtr& request) {
    ClearRewardArrived(*this,
                       ReadResultReply(request, StageReward, &BattleReplies::ReadStageReward));
}

engine::Routine BattleManager::DailyDungeonClearDelay(float result, int stage) {
    co_await engine::WaitForSecondsRealtime(kResultDelaySeconds);
    // The mode is read again after the wait and sent as its number, so the mode must not change
    // before the report has gone out.
    GameData::GetInstance()->Send(
        AdventureRequests::UpdateClearedDailyStage{
            .modeNum = static_cast<int>(ModeManager::GetInstance()->ModeType),
            .normal = EnemyNormalUnitKillCount(),
            .hero = EnemyHeroUnitKillCount(),
            .battleResult = result,
            .stage = stage},
        &ToCurrentBattle<&BattleManager::ReciveDailyDungeonReward>);
}

void BattleManager::ReciveDailyDungeonReward(const WebRequestPtr& request) {
    ClearRewardArrived(*this,
                       ReadResultReply(request, DailyReward, &BattleReplies::ReadDailyReward));
}

void BattleManager::BossRaidResult(ZUG::eBattleState state, float result) {
    if (state != ZUG::eBattleState::BattleEnd ||
        ModeManager::GetInstance()->ModeType != ZUG::eIngameModeType::BossRaid)
        return;
    // BattleUpdate shows the damage only while the battle is in progress. This call puts the final
    // total on the screen, including the hit that ended the battle.
    ShowDamageCount();
    StartCoroutine("BossRaidResultDelay", BossRaidResultDelay(result));
}

void BattleManager::ShowDamageCount() {
    if (BattleView* screen = UIController.Get())
        screen->ShowDamageCount(BattleTotalDamage);
}

engine::Routine BattleManager::BossRaidResultDelay(float result) {
    co_await engine::WaitForSecondsRealtime(kResultDelaySeconds);
    // The record was put there by BattleLink::KeepCurrentBossInfo; when it is missing, the boss
    // level is sent as 0.
    const auto& boss = PickingManager::GetInstance()->CurrentBossInfo;
    // The result becomes a whole number here: 1.0 is sent as 1 and 0.0 as 0.
    GameData::GetInstance()->Send(
        AdventureRequests::UpdateBossRaidResult{.bossLevel = boss ? boss->bossLevel : 0,
                                                .totalDamage = BattleTotalDamage,
                                                .raidResult = static_cast<int>(result)},
        &ToCurrentBattle<&BattleManager::ReciveRaidReaultReward>);
}

void BattleManager::ReciveRaidReaultReward(const WebRequestPtr& request) {
    // Held in a local variable, unlike the stage and daily rewards, because the popup is filled
    // directly from this reply and nothing reads the reward later.
    std::optional<BossRaidReward> reward;
    if (!ReadResultReply(request, reward, &BattleReplies::ReadRaidReward)) {
        ResultReplyFailed();
        return;
    }
    if (BattleView* screen = UIController.Get())
        screen->SetBossRaidResultPopup(reward->itemCode, reward->itemCount, reward->ticketCount);
    ShowDamageCount();
}

void BattleManager::HeroBattleResult(ZUG::eBattleState state, float result) {
    if (state != ZUG::eBattleState::BattleEnd ||
        ModeManager::GetInstance()->ModeType != ZUG::eIngameModeType::HeroBattle)
        return;
    GameData* data = GameData::GetInstance();
    const auto& rival = data->CurrentMatchRival();
    // The arguments are evaluated before the coroutine waits, so rival, scores and kill count are
    // those of the battle's end.
    StartCoroutine("HeroBattleResultDelay",
                   HeroBattleResultDelay(rival ? rival->usn : 0, rival ? rival->score : 0,
                                         data->MyHeroPvpScore(), result, HeroArenaUnitCount()));
}

int BattleManager::HeroArenaUnitCount() const {
    // The normal kills are capped, while the hero kills are the raw count.
    return EnemyNormalUnitKillCount() + enemyHeroUnitKillCount;
}

engine::Routine BattleManager::HeroBattleResultDelay(int rivalUsn, int rivalScore, int myScore,
                                                     float result, int unitCount) {
    co_await engine::WaitForSecondsRealtime(kResultDelaySeconds);
    // The request names both players: the rival by number and the player by the user id as text,
    // which is empty when no id is known. The reply goes to the battle that is current when it
    // arrives.
    GameData::GetInstance()->Send(
        ArenaRequests::UpdateHeroMatch{.rivalUsn = rivalUsn,
                                       .rivalScore = rivalScore,
                                       .userNumber = GameData::GetInstance()->userId.value_or(""),
                                       .myScore = myScore,
                                       .battleResult = result,
                                       .unit = unitCount},
        [](const WebRequestPtr& request, bool ok) {
            BattleManager::GetInstance()->ReciveHeroMatchResult(request, ok);
        });
}

// Handles the reply to the player's own report. It first sends the same match as seen by the
// rival, then shows the result, and then stores the match together with the score change. A failed
// request stops before the first of these steps.
void BattleManager::ReciveHeroMatchResult(const WebRequestPtr& request, bool ok) {
    if (!ok || !request) {
        ResultReplyFailed();
        return;
    }
    GameData* data = GameData::GetInstance();
    const auto& rival = data->CurrentMatchRival();
    const int rivalUsn = rival ? rival->usn : 0;
    const int rivalScore = rival ? rival->score : 0;
    // The rival's own record, from the rival's side.
    float mirrored = -1.0f;
    if (BattleResult == ZUG::eBattleResult::Victory)
        mirrored = 0.0f;
    else if (BattleResult == ZUG::eBattleResult::Defeated)
        mirrored = 1.0f;
    else if (BattleResult == ZUG::eBattleResult::Draw)
        mirrored = 0.5f;
    // The same request with the roles swapped: the player is the rival, and the rival's number and
    // score stand in the player's fields. A victory sent as 1.0 for the player goes out here as
    // 0.0. It has no callback, so its reply does not lead back into this function and start
    // another round.
    GameData::GetInstance()->Send(ArenaRequests::UpdateHeroMatch{
        .rivalUsn = platform::ParseInt(data->userId.value_or("")).value_or(0),
        .rivalScore = data->MyHeroPvpScore(),
        .userNumber = std::to_string(rivalUsn),
        .myScore = rivalScore,
        .battleResult = mirrored,
        .unit = 0});
    // Read after the swapped report has been sent, so the rival's record goes out even when this
    // text cannot be read.
    heroArenaResult = BattleReplies::ReadHeroArenaScore(request->Text());
    if (!heroArenaResult) {
        ResultReplyFailed();
        return;
    }
    ArenaRewardGold = heroArenaResult->reward;
    if (BattleView* screen = UIController.Get())
        screen->SetArenaResultPopup();
    // Needs the score gap from the reply and so comes after reading it. The popup is already open
    // by then and does not depend on this request.
    GameData::GetInstance()->Send(
        ArenaRequests::UpdateHeroMatchResult{.battleResult = OwnResultValue(),
                                             .rivalUsn = rivalUsn,
                                             .myScore = data->MyHeroPvpScore(),
                                             .rivalScore = rivalScore,
                                             .scoreGap = heroArenaResult->scoreGap,
                                             .unit = HeroArenaUnitCount()},
        [](const WebRequestPtr&) {
            // The callback runs later and captures nothing, so it fetches the game data and the
            // rival anew. The revenge report follows once the match has been answered, and its own
            // reply clears the mark.
            GameData* owner = GameData::GetInstance();
            if (!owner->isRevenge)
                return;
            const auto& against = owner->CurrentMatchRival();
            GameData::GetInstance()->Send(
                ArenaRequests::UpdateHeroMatchRevenge{._battleIdx = owner->battleIdx,
                                                      .rivalUsn = against ? against->usn : 0},
                [](const WebRequestPtr&) { GameData::GetInstance()->isRevenge = false; });
        });
}

void BattleManager::ResultReplyFailed() {
    if (BattleView* screen = UIController.Get())
        screen->ResultReplyFailed();
}

// Totals below 100000 are written in full, below 100 million in K and above that in M.
std::string BattleManager::GetBattleInfoTotalDamageToString() const {
    const int total = BattleTotalDamage;
    if (total < 100000)
        return std::to_string(total);
    char text[32];
    // The integer division cuts to one decimal and does not round: 123456 / 100 = 1234, shown as
    // 123.4K. In the M branch 123456789 / 100000 = 1234 gives 123.4M. The text therefore does not
    // overstate the damage.
    if (total < 100000000)
        std::snprintf(text, sizeof text, "%.1fK", static_cast<double>(total / 100) / 10.0);
    else
        std::snprintf(text, sizeof text, "%.1fM", static_cast<double>(total / 100000) / 10.0);
    return text;
}

// Null for a team that is neither Friend nor Enemy; callers have to test for it.
BattleManager::UnitList* BattleManager::TeamList(ZUG::eUnitTeamType team) {
    switch (team) {
        case ZUG::eUnitTeamType::Friend:
            return &FriendList;
        case ZUG::eUnitTeamType::Enemy:
            return &EnemyList;
        default:
            return nullptr;
    }
}

BattleManager::UnitList* BattleManager::OtherTeamList(ZUG::eUnitTeamType team) {
    switch (team) {
        case ZUG::eUnitTeamType::Friend:
            return &EnemyList;
        case ZUG::eUnitTeamType::Enemy:
            return &FriendList;
        default:
            return nullptr;
    }
}

std::vector<Unit*> BattleManager::GetSkillTargetList(Unit* Attacker, Unit* standardTarget,
                                                     float SkillRange, float AngleValue,
                                                     float Distinguish, int TargetCount,
                                                     int SkillTargetSeachType, int skillTarget) {
    std::vector<Unit*> result;
    GetSkillTargetList(result, Attacker, standardTarget, SkillRange, AngleValue, Distinguish,
                       TargetCount, SkillTargetSeachType, skillTarget);
    return result;
}

// Clears and fills a vector of the caller's, so its memory can be reused between casts. The
// overload above returns a new vector instead. A null attacker leaves the result empty.
void BattleManager::GetSkillTargetList(std::vector<Unit*>& result, Unit* Attacker,
                                       Unit* standardTarget, float SkillRange, float AngleValue,
                                       float Distinguish, int TargetCount, int SkillTargetSeachType,
                                       int skillTarget) {
    result.clear();
    if (Attacker == nullptr)
        return;
    CollectSkillTargets(result, Attacker->teamtype, Attacker, Attacker->GetTransform(),
                        standardTarget, SkillRange, AngleValue, Distinguish, TargetCount,
                        SkillTargetSeachType, skillTarget);
}

std::vector<Unit*> BattleManager::GetBulletSkillTargetList(
    Projectile* Attacker, Unit* standardTarget, float SkillRange, float AngleValue,
    float Distinguish, int TargetCount, int SkillTargetSeachType, int skillTarget) {
    std::vector<Unit*> result;
    GetBulletSkillTargetList(result, Attacker, standardTarget, SkillRange, AngleValue, Distinguish,
                             TargetCount, SkillTargetSeachType, skillTarget);
    return result;
}

void BattleManager::GetBulletSkillTargetList(std::vector<Unit*>& result, Projectile* Attacker,
                                             Unit* standardTarget, float SkillRange,
                                             float AngleValue, float Distinguish, int TargetCount,
                                             int SkillTargetSeachType, int skillTarget) {
    result.clear();
    if (Attacker == nullptr)
        return;
    // A projectile passes no caster unit. A Self skill thus finds nobody to return at once and
    // goes on to the later steps, where the standard target can still be chosen.
    CollectSkillTargets(result, Attacker->Teamtype, nullptr, Attacker->GetTransform(),
                        standardTarget, SkillRange, AngleValue, Distinguish, TargetCount,
                        SkillTargetSeachType, skillTarget);
}

// Collects the targets of a skill in three steps: choose the team list, find the centre of the
// area, then take the units of the list that lie inside the sector. `side` and `centreOfCaster`
// stand for the caster, so units and projectiles share this code. The vector has to be empty on
// entry, since the count limit and the last fallback look at its size.
void BattleManager::CollectSkillTargets(std::vector<Unit*>& result, ZUG::eUnitTeamType side,
                                        Unit* self, const engine::Transform* centreOfCaster,
                                        Unit* standardTarget, float SkillRange, float AngleValue,
                                        float Distinguish, int TargetCount,
                                        int SkillTargetSeachType, int skillTarget) {
    // The value arrives as a float from the skill data and is cut to a whole number before it is
    // read as an enum.
    const auto D = static_cast<ZUG::eSkillApplyDistinguish>(static_cast<int>(Distinguish));
    const UnitList* candidates = nullptr;
    switch (D) {
        case ZUG::eSkillApplyDistinguish::Friend:
            candidates = TeamList(side);
            break;
        case ZUG::eSkillApplyDistinguish::Enemy:
            candidates = OtherTeamList(side);
            break;
        case ZUG::eSkillApplyDistinguish::All:
            // All takes the live units of both teams without looking at range, angle or
            // TargetCount. `candidates` stays null, so the sector search below is skipped.
            for (const UnitList* list : {&FriendList, &EnemyList})
                for (const engine::Ref<Unit>& unit : *list)
                    if (Unit* live = unit.Get())
                        result.push_back(live);
            break;
        case ZUG::eSkillApplyDistinguish::Self:
            if (self != nullptr) {
                result.push_back(self);
                return;
            }
            break;
        default:
            break;
    }

    const engine::Transform* centre = nullptr;
    const auto centreType = static_cast<ZUG::eSkillTartgetSeachType>(SkillTargetSeachType);
    // The area lies around the standard target. Without one there is no centre, and the sector
    // search does not run.
    if (centreType == ZUG::eSkillTartgetSeachType::Non ||
        centreType == ZUG::eSkillTartgetSeachType::Target) {
        if (standardTarget != nullptr) {
            centre = standardTarget->GetTransform();
            // For an attack on enemies the standard target goes in first, ahead of the units found
            // by the search, unless the skill is aimed at its own caster.
            if (D == ZUG::eSkillApplyDistinguish::Enemy &&
                skillTarget != static_cast<int>(ZUG::eSkillTargetType::Self))
                result.push_back(standardTarget);
        }
    } else if (centreType == ZUG::eSkillTartgetSeachType::My) {
        centre = centreOfCaster;
    }

    if (candidates != nullptr) {
        if (centre != nullptr) {
            const glm::vec3 point = centre->Position();
            for (const engine::Ref<Unit>& entry : *candidates) {
                const Unit* candidate = entry.Get();
                if (candidate == nullptr)
                    continue;
                if (!CollisionManager::SectorContains(*candidate->GetTransform(), point, SkillRange,
                                                      AngleValue))
                    continue;
                result.push_back(entry.Get());
                // A TargetCount of 0 means no limit. Units are taken in list order and not by
                // distance, so a limit keeps those that come first in the list.
                if (TargetCount != 0 && result.size() >= static_cast<std::size_t>(TargetCount))
                    break;
            }
        }
        if (centreType == ZUG::eSkillTartgetSeachType::My && centreOfCaster != nullptr &&
            standardTarget != nullptr) {
            // For an area around the caster the standard target may lie outside the sector. It is
            // added anyway, even when the limit is reached, and the comparison by UnitGUID keeps
            // it from being entered twice.
            const bool listed = std::any_of(result.begin(), result.end(), [&](const Unit* u) {
                return u->UnitGUID() == standardTarget->UnitGUID();
            });
            if (!listed)
                result.push_back(standardTarget);
        }
    }

    // A skill with no range or no angle has no area and hits its standard target alone. With a
    // real area an empty result stays empty: nobody was inside it.
    if (result.empty() && standardTarget != nullptr && (SkillRange == 0.0f || AngleValue == 0.0f))
        result.push_back(standardTarget);
}

// Picks the single unit a skill is aimed at, seen from the attacker's team. It returns null when
// the list has no suitable unit or the type is not handled.
Unit* BattleManager::GetSkillTarget(int skillTargetType, Unit* Attacker) {
    if (Attacker == nullptr)
        return nullptr;
    const glm::vec3 from = Attacker->Position();
    const UnitList* own = TeamList(Attacker->teamtype);
    const UnitList* other = OtherTeamList(Attacker->teamtype);
    switch (static_cast<ZUG::eSkillTargetType>(skillTargetType)) {
        case ZUG::eSkillTargetType::Self:
            return Attacker;
        case ZUG::eSkillTargetType::NearEnemy:
            return other ? Nearest(*other, from) : nullptr;
        case ZUG::eSkillTargetType::FarEnemy:
            // The search starts at 0 and needs a strictly larger distance, so a unit standing
            // exactly on the attacker's position does not qualify.
            return other ? BestByDistance(
                               *other, from, 0.0f, [](float d, float best) { return d > best; },
                               [](const Unit&) { return true; })
                         : nullptr;
        case ZUG::eSkillTargetType::NearFriend:
            return own ? Nearest(*own, from) : nullptr;
        case ZUG::eSkillTargetType::Hero: {
            if (other == nullptr)
                return nullptr;
            // Heroes are preferred even when another unit is closer. If no hero is left, the
            // nearest enemy of whatever type is taken.
            Unit* hero = BestByDistance(
                *other, from, kNoNearest, [](float d, float best) { return d < best; }, IsHero);
            return hero ? hero : Nearest(*other, from);
        }
        default:
            return nullptr;
    }
}

// Tells whether a projectile may affect the unit it touched, by comparing teams. Self and unknown
// values affect nobody.
bool BattleManager::CheckColliderBulletTarget(const ColliderProjectile* Attacker,
                                              const Unit* standardTarget, float Distinguish) const {
    if (Attacker == nullptr || standardTarget == nullptr)
        return false;
    switch (static_cast<ZUG::eSkillApplyDistinguish>(static_cast<int>(Distinguish))) {
        case ZUG::eSkillApplyDistinguish::Friend:
            return Attacker->Teamtype == standardTarget->teamtype;
        case ZUG::eSkillApplyDistinguish::Enemy:
            return Attacker->Teamtype != standardTarget->teamtype;
        case ZUG::eSkillApplyDistinguish::All:
            return true;
        default:
            return false;
    }
}

std::optional<std::vector<Unit*>> BattleManager::GetSkillTargetSort(std::vector<Unit*>& TargetList,
                                                                    Unit* Attacker, int Sorttype) {
    // No value means there was nothing to sort, and the list is left untouched. This differs from
    // an empty vector, which stands for an unknown sort type.
    if (TargetList.empty() || Attacker == nullptr)
        return std::nullopt;
    std::vector<Unit*> sorted;
    // The comparisons read both units without a test, so the health and attack sorts need a list
    // free of null entries. The distance search skips such entries.
    auto byHp = [](const Unit* a, const Unit* b) { return a->CurrentHP() < b->CurrentHP(); };
    auto byAttack = [](const Unit* a, const Unit* b) {
        return a->myUnitData.attack < b->myUnitData.attack;
    };
    // One unit by distance, scanning from the last entry to the first; null entries are
    // skipped, and the result holds a null entry when none qualifies.
    auto oneByDistance = [&](float start, auto better) {
        Unit* best = nullptr;
        float bestDistance = start;
        const glm::vec3 from = Attacker->Position();
        for (std::size_t i = TargetList.size(); i-- > 0;) {
            Unit* unit = TargetList[i];
            if (unit == nullptr)
                continue;
            const float d = glm::distance(unit->Position(), from);
            if (better(d, bestDistance)) {
                best = unit;
                bestDistance = d;
            }
        }
        return std::vector<Unit*>{best};
    };
    switch (static_cast<ZUG::eSkillTargetSortType>(Sorttype)) {
        case ZUG::eSkillTargetSortType::Self:
            sorted = {Attacker};
            break;
        case ZUG::eSkillTargetSortType::HightHp:
            sorted = TargetList;
            // Swapping the arguments turns the order round while equal units keep their places.
            // Negating the comparison would not do: it would call equal units smaller than each
            // other, which the sort does not allow.
            std::stable_sort(sorted.begin(), sorted.end(),
                             [&](const Unit* a, const Unit* b) { return byHp(b, a); });
            break;
        case ZUG::eSkillTargetSortType::LowHp:
            sorted = TargetList;
            std::stable_sort(sorted.begin(), sorted.end(), byHp);
            break;
        case ZUG::eSkillTargetSortType::HightAttackDamage:
            sorted = TargetList;
            std::stable_sort(sorted.begin(), sorted.end(),
                             [&](const Unit* a, const Unit* b) { return byAttack(b, a); });
            break;
        case ZUG::eSkillTargetSortType::LowAttackDamage:
            sorted = TargetList;
            std::stable_sort(sorted.begin(), sorted.end(), byAttack);
            break;
        case ZUG::eSkillTargetSortType::HighDistance:
            sorted = oneByDistance(0.0f, [](float d, float best) { return d > best; });
            break;
        case ZUG::eSkillTargetSortType::LowDistance:
            sorted = oneByDistance(kNoNearest, [](float d, float best) { return d < best; });
            break;
        default:
            break;
    }
    // The list is used up by the call, for an unknown sort type too; the caller has to go on with
    // the returned vector.
    TargetList.clear();
    return sorted;
}

// Returns three additions, indexed by eUnitPropertyValueType, for an attacker's element against
// the target's. Equal elements and numbers outside 1 to 3 give zeros.
std::array<float, 3> BattleManager::CalcProperty(int MyProperty, int TargetProperty) const {
    constexpr std::array<float, 3> kNone{0.0f, 0.0f, 0.0f};
    constexpr std::array<float, 3> kStrong{0.2f, 0.2f, 0.2f};
    constexpr std::array<float, 3> kReverse{-0.1f, -0.15f, -0.1f};
    auto known = [](int element) { return element >= 1 && element <= 3; };
    if (!known(MyProperty) || !known(TargetProperty) || MyProperty == TargetProperty)
        return kNone;
    // flame 1 beats Earth 3, Earth 3 beats Water 2, Water 2 beats flame 1.
    const int beaten = MyProperty == 1 ? 3 : MyProperty == 3 ? 2 : 1;
    // Among three different elements one that is not beaten must be the one that wins. For 2
    // against 3, element 2 beats 1, so the target is the stronger one and the reduced values
    // apply.
    return TargetProperty == beaten ? kStrong : kReverse;
}

bool BattleManager::CalcAviodRate(float AvoidRate) const {
    return Roll(AvoidRate, 100);
}

bool BattleManager::CalcCriticalRate(float CriticalRate) const {
    // With the cap at 85 no critical rate is certain, while avoiding can reach 100.
    return Roll(CriticalRate, 85);
}

// Works out a normal hit in a fixed order: attack with the element bonus, minus defence, then
// avoiding or a critical hit, then the damage reduction, and last the minimum. It rolls random
// numbers, so two calls with the same units can differ.
float BattleManager::NormalAttackDamage(const Unit& Attacker, const Unit& Target) const {
    using V = ZUG::eUnitPropertyValueType;
    const std::array<float, 3> p =
        CalcProperty(Attacker.myUnitData.specification, Target.myUnitData.specification);
    const auto at = [&](V entry) { return p[static_cast<std::size_t>(entry)]; };
    // Rounded up before defence is taken off. An attack of 101 with the strong bonus gives 101 *
    // 1.2 = 121.2 and so 122; against a defence of 22 that leaves 100.
    const int base = static_cast<int>(
        std::ceil(static_cast<float>(Attacker.myUnitData.attack) * (1.0f + at(V::DamageVariable))));
    float d = static_cast<float>(base - Target.myUnitData.defense);
    // An avoided hit is weakened to four fifths and not cancelled, so 100 becomes 80. The critical
    // roll is made only when the hit was not avoided.
    if (CalcAviodRate(Target.myUnitData.avoid + at(V::AvoidRate)))
        d = d * 0.8f;
    else if (CalcCriticalRate(Target.myUnitData.critical + at(V::CriticalRate)))
        d = d * Attacker.myUnitData.criticalDamage;
    // The reduction takes its share of what is left by now: 80 with an ApplyValue of 0.25 gives
    // 60.
    if (const BuffState<Unit>* decrease = Target.StateController().GetBuffState(
            static_cast<int>(ZUG::eSkillAbilityType::DamageDecrease)))
        d = d - d * decrease->ApplyValue;
    // Defence may be higher than the attack and make the value negative. A hit still does at least
    // 1 damage, so it cannot heal its target.
    return std::max(d, 1.0f);
}

int BattleManager::CalcNormalAttackDamage(const Unit& Attacker, const Unit& Target) const {
    return static_cast<int>(std::ceil(NormalAttackDamage(Attacker, Target)));
}

// An Integer value is the damage itself, whatever the attack. Other value types add a share of the
// attack: 200 with a value of 0.5 gives 300.
float BattleManager::SkillAttackDamage(const Unit& Attacker, int SkillvalueType,
                                       float value) const {
    if (SkillvalueType == static_cast<int>(ZUG::eSkillAbilityValueType::Integer))
        return value;
    const float attack = static_cast<float>(Attacker.myUnitData.attack);
    return attack + attack * value;
}

// Neither the target's defence nor its element changes skill damage; the value is just rounded up
// to a whole number.
int BattleManager::CalcSkillAttackDamage(const Unit& Attacker, const Unit& /*Target*/,
                                         int SkillvalueType, float value, int /*skillType*/) const {
    return static_cast<int>(std::ceil(SkillAttackDamage(Attacker, SkillvalueType, value)));
}

void BattleManager::SetBattleInfo(int UnitIndex) {
    // Creates the row with its first unit. AddKillCount and AddDamageCount do not create rows, so
    // an index has to be entered here before it can be counted.
    BattleInfoList[UnitIndex].unitCount += 1;
}

void BattleManager::AddKillCount(int UnitIndex, int killcount) {
    if (const auto row = BattleInfoList.find(UnitIndex); row != BattleInfoList.end())
        row->second.killcount += killcount;
}

void BattleManager::AddDamageCount(int UnitIndex, int damagecount) {
    // Damage outside a running battle is not counted, so late hits after the end do not change the
    // total that is reported and shown.
    if (BattleState != ZUG::eBattleState::BattleInProgress)
        return;
    if (const auto row = BattleInfoList.find(UnitIndex); row != BattleInfoList.end()) {
        row->second.damagecount += damagecount;
        // The total grows only together with a row, so it stays the sum of the damage added to the
        // rows during the battle.
        BattleTotalDamage += damagecount;
    }
}

// The pointer leads into BattleInfoList and is valid until the list is cleared; null means that
// the index was not entered.
const BattleInfo* BattleManager::GetUnitBattleInfo(int UnitIndex) const {
    const auto row = BattleInfoList.find(UnitIndex);
    return row != BattleInfoList.end() ? &row->second : nullptr;
}

int BattleManager::EnemyNormalUnitKillCount() const {
    // The raw counter goes on counting; the limit applies to what is read and reported.
    return std::min(enemyNormalUnitKillCount, MAX_STAGE_NORMALUNIT_KILLCOUNT);
}

int BattleManager::EnemyHeroUnitKillCount() const {
    return std::min(enemyHeroUnitKillCount, MAX_STAGE_HEROUNIT_KILLCOUNT);
}

int BattleManager::EnemyUnitKillCount() const {
    // Normal kills are capped first, then the raw hero kills are added, and the sum is held to 52.
    // This is the number sent with the arena reward request.
    return std::min(EnemyNormalUnitKillCount() + enemyHeroUnitKillCount, 52);
}
