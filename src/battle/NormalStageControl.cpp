/*
 * Sets up the battle scene for the chosen mode, then drives it frame by frame. Awake hands scene
 * objects to the picking and battle singletons; Start reads the mode and fills the board through
 * PickingManager. In the two rival modes the enemy side arrives later, when a server reply reaches
 * its Recive method. EnemySideState tells the rest of the battle how far that side has got. The
 * frame methods then walk the BattleManager lists, friends before enemies.
 */
#include "battle/NormalStageControl.h"

#include "battle/ScreenPrefabs.h"

#include "battle/BattleManager.h"
#include "battle/BattleReplies.h"
#include "battle/BattleView.h"
#include "battle/PickingManager.h"
#include "battle/TutorialView.h"
#include "battle/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "platform/WebRequest.h"
#include "services/ResourceManager.h"
#include "state/ArenaRequests.h"
#include "state/GameData.h"
#include "state/ModeManager.h"

ENGINE_REGISTER_COMPONENT(NormalStageControl);

namespace {

// Each unit of the list, by index, re-reading the length before every step.
template <class Step>
void ForEachUnit(const BattleManager::UnitList& list, Step step) {
    // An index stays usable when step adds or removes units, where an iterator could be left
    // dangling. With A, B, C in the list, if A leaves during its own step, B moves to index 0
    // while i goes on to 1, so C is stepped next.
    for (std::size_t i = 0; i < list.size(); ++i) {
        // An entry whose unit no longer exists reads null and is passed over.
        if (Unit* unit = list[i].Get())
            step(*unit);
    }
}

// The enemy list is first measured after the friends have stepped, so an enemy that a friend's
// step took off the list is not stepped in this pass.
template <class Step>
void ForEachFriendThenEnemy(BattleManager& battle, Step step) {
    ForEachUnit(battle.FriendList, step);
    ForEachUnit(battle.EnemyList, step);
}

// A null request counts as a failure, so a true result also means the request can be dereferenced.
bool ReplySucceeded(const WebRequestPtr& request) {
    return request && request->Result() == platform::WebRequestResult::Success;
}

}  // namespace

void NormalStageControl::Reflect(engine::TypeBuilder<NormalStageControl>& b) {
    b.Field("BGParent", &NormalStageControl::BGParent);
}

void NormalStageControl::Awake() {
    PickingManager* picking = PickingManager::GetInstance();
    BattleManager* battle = BattleManager::GetInstance();
    picking->friendUnitParent = engine::GameObject::Find("FriendList");
    picking->enemyUnitParent = engine::GameObject::Find("EnemyList");
    engine::GameObject* screen = engine::GameObject::Find("StageUIController");
    // Without the screen object or its BattleView the controller is null, which is why later uses
    // of UIController test it first.
    BattleView* controller = screen ? screen->GetComponent<BattleView>() : nullptr;
    picking->UIController = controller;
    battle->UIController = controller;
    // While this state lasts, Update also runs the placement step.
    battle->BattleState = ZUG::eBattleState::BeforeBattle;
}

void NormalStageControl::Start() {
    PickingManager* picking = PickingManager::GetInstance();
    BattleManager* battle = BattleManager::GetInstance();
    GameData* data = GameData::GetInstance();
    picking->BGParent = BGParent;
    // The default for modes that load their enemies at once or have none; the rival modes
    // overwrite it below.
    battle->EnemySideState = BattleManager::EnemySide::Built;
    const ZUG::eIngameModeType mode = ModeManager::GetInstance()->ModeType;
    const auto& rival = data->CurrentMatchRival();
    // The reply may come after this scene is gone. The callbacks capture this reference instead of
    // the bare pointer, and do nothing once it reads null.
    const engine::Ref<NormalStageControl> self(this);
    switch (mode) {
        case ZUG::eIngameModeType::Normal:
            picking->CreateAllTile();
            picking->LoadStageEnemy(data->GetNextStage());
            picking->LoadPlayerDeck();
            TutorialCheck();
            break;
        case ZUG::eIngameModeType::ArenaDef:
            picking->CreatePlayerTile();
            picking->LoadPlayerDeck();
            PlaceMap(kArenaDefenceMap);
            break;
        case ZUG::eIngameModeType::ArenaAtt:
            picking->CreateAllTile();
            picking->LoadPlayerDeck();
            if (!rival) {
                // No rival to fight: the battle cannot be started (an empty side would be won).
                battle->EnemySideState = BattleManager::EnemySide::FailedToLoad;
                break;
            }
            // Set before Send, so that the outcome written by the reply is the last word even if
            // the callback ran at once.
            battle->EnemySideState = BattleManager::EnemySide::OnItsWay;
            GameData::GetInstance()->Send(
                ArenaRequests::RequestGetPvpRivalDeck{.rivalUsn = rival->usn},
                [self](const WebRequestPtr& request) {
                    if (NormalStageControl* scene = self.Get())
                        scene->ReciveArenaRivalDeck(request);
                });
            break;
        case ZUG::eIngameModeType::BossRaid:
            picking->CreateAllTile();
            picking->LoadPlayerDeck();
            picking->LoadBossRaidEnemy();
            if (engine::GameObject* enemyTiles = picking->enemyTileParent.Get())
                enemyTiles->SetActive(false);
            // Raises the player's tiles by 1 from wherever they stand, so the step is relative and
            // must run once only.
            if (engine::GameObject* friendTiles = picking->friendTileParent.Get()) {
                engine::Transform* t = friendTiles->GetTransform();
                t->SetPosition(t->Position() + glm::vec3(0.0f, 1.0f, 0.0f));
            }
            break;
        case ZUG::eIngameModeType::DailyGold:
        case ZUG::eIngameModeType::DailyGem:
        case ZUG::eIngameModeType::Event: {
            picking->CreateAllTile();
            picking->LoadPlayerDeck();
            // Without daily info a default DailyInfo supplies the stage numbers, so the load below
            // still runs.
            const DailyInfo daily = data->_dailyInfo.value_or(DailyInfo{});
            // The case labels admit three modes only, so whatever is neither gold nor gem here is
            // Event.
            const int stage = mode == ZUG::eIngameModeType::DailyGold  ? daily.gold_battle
                              : mode == ZUG::eIngameModeType::DailyGem ? daily.gem_battle
                                                                       : daily.event_battle;
            picking->LoadDailyStageEnemy(static_cast<int>(mode), stage);
            if (data->isDailyAuto) {
                if (BattleView* screen = battle->UIController.Get())
                    screen->ShowAutoBattleUIParent();
                AutoStartDelayRoutine =
                    StartCoroutine("AutoStagetbattleStartDelay", AutoStagetbattleStartDelay());
            }
            break;
        }
        case ZUG::eIngameModeType::HeroBattle:
            PlaceMap(kHeroBattleMap);
            picking->CreateAllTile();
            picking->LoadHeroBattlePlayerDeck();
            if (!rival) {
                battle->EnemySideState = BattleManager::EnemySide::FailedToLoad;
                break;
            }
            // As in the arena case, the waiting state goes in before the request leaves.
            battle->EnemySideState = BattleManager::EnemySide::OnItsWay;
            GameData::GetInstance()->Send(
                ArenaRequests::RequestReceiveHeroPvPRivalDeck{.rivalUsn = rival->usn},
                [self](const WebRequestPtr& request) {
                    if (NormalStageControl* scene = self.Get())
                        scene->ReciveHeroPvpRivalDeck(request);
                });
            break;
        default:
            break;
    }
}

void NormalStageControl::PlaceMap(const char* path) {
    engine::GameObject* map = ResourceManager::GetInstance()->Instantiate(path);
    if (map == nullptr)
        return;
    map->SetParent(BGParent.Get());
    engine::Transform* t = map->GetTransform();
    // The shift is relative to the map's own position, while the scale is replaced: a map standing
    // at y 2 ends at y 1.5, with scale 10 whatever it had before.
    t->SetPosition(t->Position() - glm::vec3(0.0f, 0.5f, 0.0f));
    t->SetLocalScale(glm::vec3(10.0f));
}

void NormalStageControl::TutorialCheck() {
    ZUG::eIngameTutorial kind = ZUG::eIngameTutorial::Non;
    switch (GameData::GetInstance()->GetNextStage()) {
        case 1:
            kind = ZUG::eIngameTutorial::UnitPiking;
            break;
        case 2:
            kind = ZUG::eIngameTutorial::IngameGacha;
            break;
        case 3:
            kind = ZUG::eIngameTutorial::UnitMerge;
            break;
        case 6:
            kind = ZUG::eIngameTutorial::HeroPicking;
            break;
        default:
            // Leaves before the prefab is instantiated, so other stages create no lesson object.
            return;
    }
    engine::GameObject* lesson = ScreenPrefabs::Instantiate(kTutorialPrefab);
    TutorialView* tutorial = lesson ? lesson->GetComponent<TutorialView>() : nullptr;
    if (tutorial == nullptr)
        return;
    const BattleView* screen = PickingManager::GetInstance()->UIController.Get();
    // The canvas comes from the screen that Awake stored, and is null when there is no screen.
    tutorial->InitIngameTutorial(kind, screen ? screen->MainCanvas() : nullptr);
}

engine::Routine NormalStageControl::AutoStagetbattleStartDelay() {
    co_await engine::WaitForSeconds(kAutoStartSeconds);
    // The screen is looked up after the wait, not before it, because it may have gone in the
    // meantime.
    if (BattleView* screen = BattleManager::GetInstance()->UIController.Get())
        screen->StatrBatlle();
}

void NormalStageControl::ReciveArenaRivalDeck(const WebRequestPtr& request) {
    BattleManager* battle = BattleManager::GetInstance();
    // The text is parsed only after a successful request. A failed request and an unreadable deck
    // both end as an empty optional, so one test covers them.
    const auto deck = ReplySucceeded(request) ? BattleReplies::ReadRivalDeck(request->Text())
                                              : std::optional<PvpRivalDeckData>();
    if (!deck) {
        battle->EnemySideState = BattleManager::EnemySide::FailedToLoad;
        return;
    }
    // The units are built and the deck is stored before the state turns to Built, so code that
    // waits for Built finds both in place.
    PickingManager::GetInstance()->LoadArenaTargetDeck(*deck);
    battle->CurrentArenaDeck = *deck;
    battle->EnemySideState = BattleManager::EnemySide::Built;
}

void NormalStageControl::ReciveHeroPvpRivalDeck(const WebRequestPtr& request) {
    BattleManager* battle = BattleManager::GetInstance();
    // Follows the same path as the arena reply, with an empty optional for either failure, but the
    // record is only used for building and is not stored in BattleManager.
    const auto data = ReplySucceeded(request) ? BattleReplies::ReadHeroRivalDeck(request->Text())
                                              : std::optional<HeroPvpRivalDeckData>();
    if (!data) {
        battle->EnemySideState = BattleManager::EnemySide::FailedToLoad;
        return;
    }
    PickingManager::GetInstance()->LoadHeroBattleRivalDeck(*data);
    battle->EnemySideState = BattleManager::EnemySide::Built;
}

void NormalStageControl::Update() {
    BattleManager* battle = BattleManager::GetInstance();
    if (!battle->IngameBattlePause) {
        // The battle's own step comes first, so the units act on the state it has just left
        // behind.
        battle->BattleUpdate();
        ForEachFriendThenEnemy(*battle, [](Unit& unit) { unit.UnitUpdate(); });
    }
    // Tested outside the pause check and after the battle step, so a state changed by that step or
    // by a unit already decides whether placement runs this frame.
    if (battle->BattleState == ZUG::eBattleState::BeforeBattle)
        PickingManager::GetInstance()->PickingUpdate();
}

void NormalStageControl::LateUpdate() {
    BattleManager* battle = BattleManager::GetInstance();
    // The flag is read afresh, so a pause set during Update already holds back the late step of
    // the same frame.
    if (!battle->IngameBattlePause)
        ForEachFriendThenEnemy(*battle, [](Unit& unit) { unit.UnitLateUpdate(); });
}

void NormalStageControl::FixedUpdate() {
    BattleManager* battle = BattleManager::GetInstance();
    if (!battle->IngameBattlePause)
        ForEachFriendThenEnemy(*battle, [](Unit& unit) { unit.UnitFixedUpdate(); });
}

void NormalStageControl::OnApplicationPause(bool pause) {
    BattleManager* battle = BattleManager::GetInstance();
    // Only the change into pause acts: coming back does not resume the battle here, and an ended
    // battle is left alone.
    if (!pause || battle->BattleState == ZUG::eBattleState::BattleEnd)
        return;
    if (BattleView* screen = battle->UIController.Get())
        screen->OnClickIngamePause();
}
