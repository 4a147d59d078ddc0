#include "battle_ui/StageUIController.h"

#include <utility>

#include "battle/BattleManager.h"
#include "battle/ModeManager.h"
#include "battle/PickingManager.h"
#include "battle/RaidBossUnit.h"
#include "battle/Tile.h"
#include "battle/Unit.h"
#include "battle_ui/IngameCamera.h"
#include "battle_ui/IngameInvenController.h"
#include "battle_ui/RaidBossHpBar.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/Reflection.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "enums/ArmyListEnums.h"
#include "foundation/FormationData.h"
#include "foundation/GameBalance.h"
#include "foundation/LocalManager.h"
#include "foundation/PopupSimple.h"
#include "foundation/ResourceManager.h"
#include "foundation/SoundManager.h"
#include "state/GameData.h"

namespace {

constexpr const char* kLobbyScene = "LobbyScene";

}  // namespace

ENGINE_REGISTER_COMPONENT(StageUIController);

void StageUIController::Reflect(engine::TypeBuilder<StageUIController>& b) {
    b.Field("mainCanvas", &StageUIController::mainCanvas)
        .Field("FieldUnitUICanvas", &StageUIController::FieldUnitUICanvas)
        .Field("AutoBattleUIParent", &StageUIController::AutoBattleUIParent)
        .Field("ActiveSkillParent", &StageUIController::ActiveSkillParent)
        .Field("AutoSkillBtn", &StageUIController::AutoSkillBtn)
        .Field("BattleTimeScaleBtn", &StageUIController::BattleTimeScaleBtn)
        .Field("DamageCountParent", &StageUIController::DamageCountParent)
        .Field("DamageCountText", &StageUIController::DamageCountText)
        .Field("ArenaTimerParent", &StageUIController::ArenaTimerParent)
        .Field("ArenaTimer", &StageUIController::ArenaTimer)
        .Field("StageCamera", &StageUIController::StageCamera)
        .Field("invenController", &StageUIController::invenController)
        .Field("GoldGachaUI", &StageUIController::GoldGachaUI)
        .Field("IngameChat", &StageUIController::IngameChat);
}

// --- Start, pause, speed ----------------------------------------------------------------------

void StageUIController::StatrBatlle() {
    BattleManager* battle = BattleManager::GetInstance();
    if (battle->BattleState != ZUG::eBattleState::BeforeBattle)
        return;
    // A rival that is still on its way cannot be fought yet; one that could not be loaded is
    // never fought at all (an empty opposing side would be an outright win).
    if (battle->EnemySideState == BattleManager::EnemySide::OnItsWay)
        return;
    if (battle->EnemySideState == BattleManager::EnemySide::FailedToLoad) {
        ShowNotice(kRivalDeckFailedNotice);
        return;
    }
    if (battle->FriendList.empty()) {
        ShowNotice(kNoUnitNotice);
        return;
    }
    const PickingManager* picking = PickingManager::GetInstance();
    const int armyUnits = battle->GetCurrentUnitCount(1);
    const int heroes = battle->GetCurrentUnitCount(2);
    if (armyUnits > static_cast<int>(picking->PlayerNormalTile.size()) ||
        heroes > ModeManager::GetInstance()->GetModeHeroPickingCount()) {
        ShowNotice(kTooManyUnitsNotice);
        return;
    }
    battle->StartBattle();
    FriendSliderValue = static_cast<int>(battle->FriendList.size());
    EnemySliderValue = static_cast<int>(battle->EnemyList.size());
    if (IngameInvenController* inventory = invenController.Get())
        inventory->GetGameObject()->SetActive(false);
    for (std::size_t i = 0; i < battle->FriendList.size(); ++i)
        if (const Unit* unit = battle->FriendList[i].Get())
            battle->SetBattleInfo(unit->myUnitData.characterIndex);
}

void StageUIController::OnClickIngamePause() {
    BattleManager* battle = BattleManager::GetInstance();
    if (ModeManager::GetInstance()->ModeType == ZUG::eIngameModeType::ArenaDef) {
        if (!ArenaDefDeckChange) {
            LeaveForLobby();
            return;
        }
        ShowQuestion(
            kSaveDefenceDeckNotice,
            [this] {
                GameData::InvenData.GetInventoryDataList(ArmyListType::OnlyInDeck,
                                                         ArmyListSortType::DefaultRecent,
                                                         ZUG::eDeckIndex::ArenaDef);
                GameData::GetInstance()->UpdateAllDeck(PlainCallback{}, GameData::InvenData,
                                                       static_cast<int>(ZUG::eDeckIndex::ArenaDef));
                LeaveForLobby();
            },
            [this] { LeaveForLobby(); });
        return;
    }
    if (battle->BattleState == ZUG::eBattleState::BattleEnd || IsPopupOpen())
        return;
    ShowQuestion(
        kPauseNotice, [this] { LeaveForLobby(); }, [this] { ResumeFromPause(); });
    HideFieldInterface();
    engine::Time::SetTimeScale(0.0f);
    battle->IngameBattlePause = true;
    SoundManager::GetInstance()->SoundOnOff(true);
}

void StageUIController::ResumeFromPause() {
    BattleManager* battle = BattleManager::GetInstance();
    if (engine::GameObject* canvas = FieldUnitUICanvas.Get())
        canvas->SetActive(true);
    engine::Time::SetTimeScale(battle->IngameTimeScale);
    battle->IngameBattlePause = false;
    SoundManager::GetInstance()->SoundOnOff(false);
}

void StageUIController::LeaveForLobby() {
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene(kLobbyScene);
}

void StageUIController::IngameVIPTimeScaleOpen() {
    VipTimeScaleOpen = true;
}

void StageUIController::IngameVIPTimeScaleClose() {
    VipTimeScaleOpen = false;
}

void StageUIController::OnClickUseAutoSkill() {
    useautoskill = !useautoskill;
    BattleManager::GetInstance()->UnitUseActiveAutoSkillSwitch(useautoskill);
}

void StageUIController::StartBattleUI() {
    BattleStationShieldPlaying = true;
}

// --- Results ----------------------------------------------------------------------------------

void StageUIController::ResultUICheck() {
    if (!BattleManager::GetInstance()->CheckStageKillRewardCallback)
        return;
    ShownResult = ResultPopup::Stage;
    SavePreferences();
}

void StageUIController::SetArenaResultPopup() {
    ShownResult = ResultPopup::Arena;
    HideFieldInterface();
    SavePreferences();
}

void StageUIController::SetBossRaidResultPopup(int itemcode, int itemcount, int TicketCount) {
    ShownResult = ResultPopup::BossRaid;
    RaidRewardItemCode = itemcode;
    RaidRewardItemCount = itemcount;
    RaidTicketCount = TicketCount;
    HideFieldInterface();
    SavePreferences();
}

void StageUIController::SavePreferences() {
    engine::PlayerPrefs::SetFloat(std::string(BattleManager::BattleTimeScaleSaveKey),
                                  BattleManager::GetInstance()->IngameTimeScale);
    engine::PlayerPrefs::SetInt(std::string(BattleManager::BattleAutoSkillSaveKey),
                                useautoskill ? 1 : 0);
}

void StageUIController::HideFieldInterface() {
    if (engine::GameObject* canvas = FieldUnitUICanvas.Get())
        canvas->SetActive(false);
}

// --- Board views ------------------------------------------------------------------------------

void StageUIController::UpdateBattleStation(int teamType) {
    BattleManager* battle = BattleManager::GetInstance();
    const bool running = battle->BattleState == ZUG::eBattleState::BattleInProgress;
    if (teamType == 0 || teamType == 2) {
        FriendStationCount = static_cast<int>(battle->FriendList.size());
        if (!running) {
            FriendPowerRating =
                battle->GetPowerRating(static_cast<int>(ZUG::eUnitTeamType::Friend));
            FriendSliderMax = FriendStationCount;
        }
    }
    if (teamType == 1 || teamType == 2) {
        EnemyStationCount = static_cast<int>(battle->EnemyList.size());
        if (!running) {
            EnemyPowerRating = battle->GetPowerRating(static_cast<int>(ZUG::eUnitTeamType::Enemy));
            EnemySliderMax = EnemyStationCount;
        }
    }
}

void StageUIController::InvenUiUnitCount() {
    const auto deck = static_cast<ZUG::eDeckIndex>(PickingManager::GetInstance()->CurrentDeckIndex);
    const InventoryArray* records = GameData::InvenData.GetInvenData(deck);
    if (records == nullptr) {
        UnplacedUnitCount = -1;
        return;
    }
    int unplaced = 0;
    for (const auto& record : *records)
        unplaced += record->char_pos == -1 ? 1 : 0;
    UnplacedUnitCount = unplaced;
}

void StageUIController::HeroBattleChangeFormation(int FormationIndex) {
    ChangeFormation(FormationIndex, true);
}

void StageUIController::HeroBattleEnemyChangeFormation(int FormationIndex) {
    ChangeFormation(FormationIndex, false);
}

void StageUIController::ChangeFormation(int FormationIndex, bool friendly) {
    const Formation* row = GameBalance::formationdata
                               ? GameBalance::formationdata->GetFormationData(FormationIndex)
                               : nullptr;
    if (row == nullptr)
        return;
    PickingManager* picking = PickingManager::GetInstance();
    const auto& groups = friendly ? picking->PlayerTileGroupList : picking->EnemyTileGroupList;
    const auto& anchors = friendly ? picking->PlayerFormationList : picking->EnemyFormationList;
    const int slots[] = {row->formationG1, row->formationG2, row->formationG3, row->formationG4,
                         row->formationG5};
    for (std::size_t k = 0; k < groups.size() && k < std::size(slots); ++k) {
        engine::GameObject* group = groups[k].Get();
        const int anchor = slots[k];
        if (group == nullptr || anchor < 0 || anchor >= static_cast<int>(anchors.size()))
            continue;
        if (const engine::GameObject* at = anchors[static_cast<std::size_t>(anchor)].Get())
            group->GetTransform()->SetLocalPosition(at->GetTransform()->LocalPosition());
    }
    BattleManager* battle = BattleManager::GetInstance();
    const auto kind = friendly ? ZUG::eTileType::PlayerPublic : ZUG::eTileType::EnemyPublic;
    const BattleManager::UnitList& units = friendly ? battle->FriendList : battle->EnemyList;
    for (std::size_t i = 0; i < units.size(); ++i) {
        Unit* unit = units[i].Get();
        const Tile* tile = unit ? unit->targetTile.Get() : nullptr;
        if (tile != nullptr)
            unit->GetTransform()->SetPosition(picking->GetTilePos(kind, tile->index_));
    }
    if (friendly)
        battle->HeroBattleFormationIndex = FormationIndex;
}

void StageUIController::CreateBossRaidHpBar(RaidBossUnit* boss, int level) {
    engine::GameObject* bar =
        ResourceManager::GetInstance()->Instantiate("prefab/Ingame/RaidBossHpBar");
    if (bar == nullptr)
        return;
    if (engine::GameObject* canvas = mainCanvas.Get())
        bar->SetParent(canvas, false);
    bar->GetTransform()->SetLocalScale(glm::vec3(0.4f));
    if (auto* rect = dynamic_cast<engine::RectTransform*>(bar->GetTransform()))
        rect->SetAnchoredPosition({-120.0f, -72.0f});
    bar->SetAsFirstSibling();
    if (RaidBossHpBar* hpBar = bar->GetComponent<RaidBossHpBar>())
        hpBar->SetBoss(boss, level);
}

// --- Popups -----------------------------------------------------------------------------------

bool StageUIController::IsPopupOpen() const {
    const engine::GameObject* open = popup.Get();
    return open != nullptr && open->ActiveSelf();
}

void StageUIController::ShowNotice(const std::string& key) {
    ClosePopup();
    engine::GameObject* box = ResourceManager::GetInstance()->Instantiate("prefab/PopupSimple");
    PopupSimple* simple = box ? box->GetComponent<PopupSimple>() : nullptr;
    if (simple == nullptr)
        return;
    if (engine::GameObject* canvas = mainCanvas.Get())
        box->SetParent(canvas, false);
    popup = box;
    simple->ShowMessageBox(LocalManager::GetStr(key), LocalManager::GetStr(kOkButton),
                           [this] { ClosePopup(); });
}

void StageUIController::ShowQuestion(const std::string& key, std::function<void()> yes,
                                     std::function<void()> no) {
    ClosePopup();
    engine::GameObject* box = ResourceManager::GetInstance()->Instantiate("prefab/PopupSimple");
    PopupSimple* simple = box ? box->GetComponent<PopupSimple>() : nullptr;
    if (simple == nullptr)
        return;
    if (engine::GameObject* canvas = mainCanvas.Get())
        box->SetParent(canvas, false);
    popup = box;
    auto close = [this](const std::function<void()>& then) {
        ClosePopup();
        if (then)
            then();
    };
    simple->ShowMessageBoxYesNoTwoButton(
        LocalManager::GetStr(key), [close, yes = std::move(yes)] { close(yes); },
        [close, no = std::move(no)] { close(no); });
}

void StageUIController::ClosePopup() {
    if (engine::GameObject* open = popup.Get()) {
        open->SetActive(false);
        Destroy(open);
    }
    popup = nullptr;
}
