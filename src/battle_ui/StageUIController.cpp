/*
 * Drives the battle screen: it turns the player's taps and the battle core's calls into changes of
 * widgets, camera, time scale and scene. Awake reads the layout and fills the counters, OnEnable
 * dresses the screen for the current mode and binds the buttons, and Update moves the station
 * panel and gauges and watches the back key. BattleManager, GameData and PickingManager hold the
 * state it reads, so most methods here query those singletons and then refresh a widget. Confirm
 * popups are tracked in one reference, popup, which gates pausing and the back key, while result
 * windows are kept apart from it. Server replies reach the screen through a weak reference or a
 * fresh lookup, because the scene may have changed by then.
 */
#include "battle_ui/StageUIController.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "battle/BattleManager.h"
#include "battle/NormalStageControl.h"
#include "battle/PickingManager.h"
#include "battle/RaidBossUnit.h"
#include "battle/Tile.h"
#include "battle/Unit.h"
#include "battle_ui/ArenaResultPopup.h"
#include "battle_ui/ConfirmPopupManager.h"
#include "battle_ui/IngameCamera.h"
#include "battle_ui/IngameFormationPopup.h"
#include "battle_ui/IngameGoldGacha.h"
#include "battle_ui/IngameInvenController.h"
#include "battle_ui/IngamePopup.h"
#include "battle_ui/IngameResultPopup.h"
#include "battle_ui/IngameTutorial.h"
#include "battle_ui/RaidBossHPBar.h"
#include "battle_ui/RaidResultPopup.h"
#include "battle_ui/WidgetRefs.h"
#include "common_ui/FadeOut.h"
#include "common_ui/UrgentNotice.h"
#include "engine/anim/Tween.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetBuilder.h"
#include "enums/ArmyListEnums.h"
#include "login/WebViewUI.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "services/ResourceManager.h"
#include "services/SoundManager.h"
#include "shop/GachaUI.h"
#include "state/BonusEventData.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/ModeManager.h"
#include "state/ReplyText.h"
#include "state/StageRequests.h"
#include "state/UrgentNoticeData.h"
#include "state/UserRequests.h"
#include "tables/CameraData.h"
#include "tables/FormationData.h"
#include "tables/GameBalance.h"
#include "tables/ItemDatas.h"
#include "tables/PetData.h"
#include "tables/StageRewardDatas.h"
#include "tables/UnitGachaData.h"

namespace {

constexpr const char* kLobbyScene = "LobbyScene";
// Distance the station panel slides up once the battle runs. A panel laid out at y = -100 gets -50
// as its target.
constexpr float kStationRise = 50.0f;
// Key of the pet whose ownership lowers the shown summon price. It is looked up both in the user's
// pets and in the pet table, so it has to exist in both for the discount to be more than zero.
constexpr int kGoldGachaPet = 5007;
constexpr int kGoldGachaBonusMode = 13;

using Mode = ZUG::eIngameModeType;

Mode BattleMode() {
    return ModeManager::GetInstance()->ModeType;
}

// The modes in which the auto-repeat flag isDailyAuto may lock the board and the summon. Leaving a
// battle of one of these modes also clears the flag.
bool IsDailyMode(Mode mode) {
    return mode == Mode::DailyGold || mode == Mode::DailyGem || mode == Mode::Event;
}

using widgetrefs::Grouped;
using widgetrefs::SetText;

// Gives null when the camera table is not loaded, so callers test the row before copying it and
// the camera otherwise keeps its current view.
const CameraData::CameraTransform* CameraRow(int idx) {
    return GameBalance::cameradata ? GameBalance::cameradata->GetCameraData(idx) : nullptr;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(StageUIController);

void StageUIController::Reflect(engine::TypeBuilder<StageUIController>& b) {
    b.Field("PauseBt", &StageUIController::PauseBt)
        .Field("BattleStartBtn", &StageUIController::BattleStartBtn)
        .Field("InvenSwitch", &StageUIController::InvenSwitch)
        .Field("CameraSwitch", &StageUIController::CameraSwitch)
        .Field("AutoSkillBtn", &StageUIController::AutoSkillBtn)
        .Field("BattleTimeScaleBtn", &StageUIController::BattleTimeScaleBtn)
        .Field("AutoBattleCancleBtn", &StageUIController::AutoBattleCancleBtn)
        .Field("mainCanvas", &StageUIController::mainCanvas)
        .Field("FieldUnitUICanvas", &StageUIController::FieldUnitUICanvas)
        .Field("IngameTopUI", &StageUIController::IngameTopUI)
        .Field("BattleStationUI", &StageUIController::BattleStationUI)
        .Field("BattleStationShield", &StageUIController::BattleStationShield)
        .Field("PriceCountUI", &StageUIController::PriceCountUI)
        .Field("FriendCountSlider", &StageUIController::FriendCountSlider)
        .Field("EnemyCountSlider", &StageUIController::EnemyCountSlider)
        .Field("BeforeBattleUIParent", &StageUIController::BeforeBattleUIParent)
        .Field("StageCamera", &StageUIController::StageCamera)
        .Field("ActiveSkillParent", &StageUIController::ActiveSkillParent)
        .Field("BattleStationParent", &StageUIController::BattleStationParent)
        .Field("ArenaPowerRatingParent", &StageUIController::ArenaPowerRatingParent)
        .Field("StageInfoParent", &StageUIController::StageInfoParent)
        .Field("DamageCountParent", &StageUIController::DamageCountParent)
        .Field("DamageCountText", &StageUIController::DamageCountText)
        .Field("AutoBattleUIParent", &StageUIController::AutoBattleUIParent)
        .Field("InvenOpenParent", &StageUIController::InvenOpenParent)
        .Field("TimeScaleConditionParent", &StageUIController::TimeScaleConditionParent)
        .Field("IngameChat", &StageUIController::IngameChat)
        .Field("BuffStateUIParent", &StageUIController::BuffStateUIParent)
        .Field("FormationChangeBtn", &StageUIController::FormationChangeBtn)
        .Field("BuffStateBtn", &StageUIController::BuffStateBtn)
        .Field("DeBuffStateBtn", &StageUIController::DeBuffStateBtn)
        .Field("ChatBtn", &StageUIController::ChatBtn)
        .Field("ServerNotice", &StageUIController::ServerNotice)
        .Field("GoldGachaEventParent", &StageUIController::GoldGachaEventParent)
        .Field("GoldGachaEventText", &StageUIController::GoldGachaEventText)
        .Field("GoldGachaPetBounsParent", &StageUIController::GoldGachaPetBounsParent)
        .Field("GoldGachaPetBonusText", &StageUIController::GoldGachaPetBonusText)
        .Field("FriendPowerRatingCountText", &StageUIController::FriendPowerRatingCountText)
        .Field("FriendPowerRatingCountTextArenaDef",
               &StageUIController::FriendPowerRatingCountTextArenaDef)
        .Field("FriendCountText", &StageUIController::FriendCountText)
        .Field("EnemyPowerRatingCountText", &StageUIController::EnemyPowerRatingCountText)
        .Field("EnemyCountText", &StageUIController::EnemyCountText)
        .Field("UserGoldCountText", &StageUIController::UserGoldCountText)
        .Field("UserCashCountText", &StageUIController::UserCashCountText)
        .Field("InvenCountText", &StageUIController::InvenCountText)
        .Field("GachaGoldCountText", &StageUIController::GachaGoldCountText)
        .Field("BattleStartBtnText", &StageUIController::BattleStartBtnText)
        .Field("BattleStartBtnStageCount", &StageUIController::BattleStartBtnStageCount)
        .Field("CurrentStageID", &StageUIController::CurrentStageID)
        .Field("ArenaTimer", &StageUIController::ArenaTimer)
        .Field("ArenaTimerParent", &StageUIController::ArenaTimerParent)
        .Field("AutoBattleText", &StageUIController::AutoBattleText)
        .Field("TimeScaleOpenConditionText", &StageUIController::TimeScaleOpenConditionText)
        .Field("FormationChangeBtnText", &StageUIController::FormationChangeBtnText)
        .Field("invenController", &StageUIController::invenController)
        .Field("GoldGachaUI", &StageUIController::GoldGachaUI)
        .Field("FieldEvent", &StageUIController::FieldEvent)
        .Field("CanvasBG", &StageUIController::CanvasBG)
        .Field("UnitGachaBtn", &StageUIController::UnitGachaBtn)
        .Field("gachaUI", &StageUIController::gachaUI);
}

// --- Life -------------------------------------------------------------------------------------

StageUIController* StageUIController::Of(const ViewRef<BattleView>& binding) {
    return dynamic_cast<StageUIController*>(binding.Get());
}

// Static, so a caller needs no screen of its own: the screen is found through BattleManager.
// Without a screen or a field canvas the widget keeps its present parent.
void StageUIController::MoveToFieldCanvas(engine::GameObject& widget) {
    if (const StageUIController* screen = Of(BattleManager::GetInstance()->UIController))
        if (engine::GameObject* canvas = screen->FieldUnitUICanvas.Get())
            widget.SetParent(canvas);
}

// Order matters in two places: the station's resting position is read before Update can move it,
// and the fade cover is built here because OnEnable starts its fade and does nothing when there is
// no cover.
void StageUIController::Awake() {
    if (IngameInvenController* board = invenController.Get())
        board->stageUI = this;
    if (engine::GameObject* station = BattleStationUI.Get()) {
        // A plain transform gives null here, and Update then skips the slide altogether.
        BattleStationRT = dynamic_cast<engine::RectTransform*>(station->GetTransform());
        if (BattleStationRT != nullptr) {
            const glm::vec2 at = BattleStationRT->AnchoredPosition();
            BattleStationOriginPos = {at.x, at.y, 0.0f};
            BattleStationMovePos = {at.x, at.y + kStationRise, 0.0f};
        }
    }
    UpdateGoodsCount();
    InvenUiUnitCount();
    // Passing MAX asks for both sides at once, so ratings, counts and slider limits are all filled
    // before the first frame.
    UpdateBattleStation(static_cast<int>(ZUG::eUnitTeamType::MAX));
    const int stage = GameData::GetInstance()->GetNextStage();
    // The battle core gets the same stage number that the label and the summon price use, so the
    // three agree from the start.
    BattleManager::GetInstance()->CurrentStageID = stage;
    SetText(CurrentStageID, std::to_string(stage));
    CheckGoldGachaEvent(stage);
    MakeFadeCover();
    SetText(FormationChangeBtnText, LocalManager::GetStr(kFormationLabel));
}

// Dresses the screen for the mode in layers: first the split between editing the arena defence and
// fighting, then the number on the start button, then the raid and hero battle adjustments. Later
// layers override earlier ones, so the order has to stay. Buttons bound with AddListener here need
// their removal in OnDisable, while those bound with BindWhileEnabled do not.
void StageUIController::OnEnable() {
    const Mode mode = BattleMode();
    engine::Button* start = BattleStartBtn.Get();
    if (mode == Mode::ArenaDef) {
        SetActive(BattleStationParent, false);
        SetActive(ArenaPowerRatingParent, true);
        if (engine::Text* count = BattleStartBtnStageCount.Get())
            count->GetGameObject()->SetActive(false);
        // In defence editing the start button saves the deck instead of starting a fight, and its
        // caption changes to match.
        if (start)
            start->onClick.AddListener([this] { SaveArenaDefDeck(); });
        SetText(BattleStartBtnText, kSaveLabel);
        // Editing a defence begins with the board open. This also switches the camera row and
        // hides the station, which the fighting modes leave visible.
        OnClickOpenInvenTory();
    } else {
        SetActive(BattleStationParent, true);
        SetActive(ArenaPowerRatingParent, false);
        if (start)
            start->onClick.AddListener([this] { StatrBatlle(); });
        SetText(BattleStartBtnText, LocalManager::GetStr(kStartLabel));
        if (mode == Mode::ArenaAtt)
            SetActive(StageInfoParent, false);
    }
    const GameData* data = GameData::GetInstance();
    // With no daily record loaded, a default DailyInfo stands in, so the switch below can read the
    // counters without a further test.
    const DailyInfo daily = data->_dailyInfo.value_or(DailyInfo{});
    switch (mode) {
        case Mode::Normal:
            SetText(BattleStartBtnStageCount, std::to_string(data->GetNextStage()));
            break;
        case Mode::DailyGold:
            SetText(BattleStartBtnStageCount, std::to_string(daily.gold_battle));
            break;
        case Mode::DailyGem:
            SetText(BattleStartBtnStageCount, std::to_string(daily.gem_battle));
            break;
        case Mode::Event:
            SetText(BattleStartBtnStageCount, std::to_string(daily.event_battle));
            break;
        // Arena, raid and hero battle have no number of their own here, so the label keeps what it
        // had or stays hidden.
        default:
            break;
    }
    if (mode == Mode::BossRaid) {
        // Undoes the station shown by the branch above. The power ratings appear in a raid only
        // while the board is open, which is also how the back key treats them.
        SetActive(BattleStationParent, false);
        SetActive(PriceCountUI, true);
        const IngameInvenController* board = invenController.Get();
        SetActive(ArenaPowerRatingParent, board != nullptr && board->openInventory);
    }
    if (mode == Mode::HeroBattle)
        cameraviewindex = 11;
    if (engine::Button* buff = BuffStateBtn.Get())
        buff->onClick.AddListener([this] { OnClickShowBuffState(); });
    if (engine::Button* debuff = DeBuffStateBtn.Get())
        debuff->onClick.AddListener([this] { OnClickShowEnemyDeBuffState(); });
    // A call made for its side effects: it flips useautoskill, passes the new value to the battle
    // core and puts the matching sprite on the button. The flag therefore ends up opposite to what
    // it was before the screen was enabled.
    OnClickUseAutoSkill();
    SetText(AutoBattleText, LocalManager::GetStr(kAutoBattleLabel));
    SetText(TimeScaleOpenConditionText, LocalManager::GetStr(kTimeScaleConditionLabel));
    if (engine::Button* chat = ChatBtn.Get())
        chat->onClick.AddListener([this] { OnClickChatUIBtn(); });
    // The reply may come after the scene is gone: the screen is then no longer there to show it.
    engine::Ref<StageUIController> self = this;
    GameData::GetInstance()->Send(UserRequests::RequestGetNotice{},
                                  [self](const WebRequestPtr& www, bool ok) {
                                      if (StageUIController* screen = self.Get())
                                          screen->UrgentNoticeSet(www, ok);
                                  });
    // Needs the cover made in Awake; the fade component is added to it here.
    StartSceneFadeOut();
    // The scene's own buttons: bound while the screen is enabled.
    if (engine::Button* pause = PauseBt.Get())
        BindWhileEnabled(pause->onClick, [this] { OnClickIngamePause(); });
    if (engine::Button* open = InvenSwitch.Get())
        BindWhileEnabled(open->onClick, [this] { OnClickOpenInvenTory(); });
    if (engine::Button* camera = CameraSwitch.Get())
        BindWhileEnabled(camera->onClick, [this] { OnClickCameraView(); });
    if (engine::Button* cancel = AutoBattleCancleBtn.Get())
        BindWhileEnabled(cancel->onClick, [this] { OnClickAutoBattleCalcle(); });
    if (engine::Button* summon = UnitGachaBtn.Get())
        BindWhileEnabled(summon->onClick, [this] { OnClickOpenGachaBox(); });
    if (engine::Button* formation = FormationChangeBtn.Get())
        BindWhileEnabled(formation->onClick, [this] { OnClickFormationChange(); });
    // The auto skill widget is held as a plain object, so its button has to be fetched before it
    // can be bound.
    if (engine::GameObject* autoSkill = AutoSkillBtn.Get())
        if (engine::Button* button = autoSkill->GetComponent<engine::Button>())
            BindWhileEnabled(button->onClick, [this] { OnClickUseAutoSkill(); });
}

// Counterpart of the AddListener calls. Without it a second OnEnable would stack another listener
// on the same button, and one tap on the toggling buff panels would open and close them at once.
void StageUIController::OnDisable() {
    for (const engine::Ref<engine::Button>* button :
         {&BattleStartBtn, &ChatBtn, &BuffStateBtn, &DeBuffStateBtn})
        if (engine::Button* b = button->Get())
            b->onClick.RemoveAllListeners();
    // The speed button gets its click from IngameVIPTimeScaleOpen and not from OnEnable, so after
    // a disable it stays without one until that method is called again.
    if (engine::GameObject* speed = BattleTimeScaleBtn.Get())
        if (engine::Button* button = speed->GetComponent<engine::Button>())
            button->onClick.RemoveAllListeners();
}

// Both movements are eased by a share of the remaining distance each frame, so they start fast and
// settle slowly.
void StageUIController::Update() {
    const BattleManager* battle = BattleManager::GetInstance();
    if (battle->BattleState == ZUG::eBattleState::BattleInProgress && BattleStationRT != nullptr) {
        // The share grows with the frame time and is capped at 1, so a long frame lands on the
        // target instead of passing it. At 0.02 seconds it is 0.06: with 50 units left the panel
        // moves 3, and the next frame 6 percent of the remaining 47.
        const float t = std::clamp(engine::Time::DeltaTime() * 3.0f, 0.0f, 1.0f);
        const glm::vec2 at = BattleStationRT->AnchoredPosition();
        const glm::vec2 to{BattleStationMovePos.x, BattleStationMovePos.y};
        BattleStationRT->SetAnchoredPosition(at + (to - at) * t);
    }
    UpdateBattleStationGage();
    AndroidBackBtnCheck();
}

// Tolerates an empty reference, which lets callers switch widgets that may not exist yet, such as
// the raid bar before CreateBossRaidHpBar has run.
void StageUIController::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(active);
}

// True from the moment a defence save is sent until its reply arrives. Pausing and saving both
// test it, so a second tap can neither send the deck twice nor leave the scene while the answer is
// pending.
bool StageUIController::ControlsInert() const {
    return SavingArenaDefDeck;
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
    // Two limits apply separately: the first count may not exceed the number of normal player
    // tiles, the second the hero number the mode allows. With 20 tiles and 3 heroes allowed, 20
    // and 3 pass, while 21 and 3 or 20 and 4 are refused.
    const int armyUnits = battle->GetCurrentUnitCount(1);
    const int heroes = battle->GetCurrentUnitCount(2);
    if (armyUnits > static_cast<int>(picking->PlayerNormalTile.size()) ||
        heroes > ModeManager::GetInstance()->GetModeHeroPickingCount()) {
        ShowNotice(kTooManyUnitsNotice);
        return;
    }
    battle->StartBattle();
    // The starting sizes become the gauge maximum, so from here on the fill shows the share of
    // each side still in its list.
    FriendSliderValue = static_cast<int>(battle->FriendList.size());
    EnemySliderValue = static_cast<int>(battle->EnemyList.size());
    for (auto [slider, count] : {std::pair{FriendCountSlider.Get(), FriendSliderValue},
                                 std::pair{EnemyCountSlider.Get(), EnemySliderValue}}) {
        if (slider == nullptr)
            continue;
        // The range is set before the value, so the full value falls inside the limits. The value
        // is written without notifying, so slider listeners do not take it for user input.
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(static_cast<float>(count));
        slider->SetValueWithoutNotify(static_cast<float>(count));
    }
    SetActive(PriceCountUI, false);
    SetActive(BeforeBattleUIParent, false);
    if (IngameInvenController* inventory = invenController.Get())
        inventory->GetGameObject()->SetActive(false);
    // Registers the whole friendly side by character index at the start. Entries whose unit is
    // gone are skipped.
    for (std::size_t i = 0; i < battle->FriendList.size(); ++i)
        if (const Unit* unit = battle->FriendList[i].Get())
            battle->SetBattleInfo(unit->myUnitData.characterIndex);
    const Mode mode = BattleMode();
    // The bar belongs to a running auto repeat. It is hidden when the flag is off, and in the gold
    // and gem dungeons it moves to the field canvas; with the flag set in another mode it is left
    // as it was.
    if (!GameData::GetInstance()->isDailyAuto) {
        SetActive(AutoBattleUIParent, false);
    } else if (mode == Mode::DailyGem || mode == Mode::DailyGold) {
        if (engine::GameObject* bar = AutoBattleUIParent.Get()) {
            bar->SetActive(true);
            if (engine::GameObject* canvas = FieldUnitUICanvas.Get())
                bar->SetParent(canvas, false);
        }
    }
}

// The pause button and the back key both end here. In defence editing there is no battle to stop,
// so it acts as an exit: straight to the lobby when nothing changed, otherwise after a question.
// Elsewhere it asks first, then freezes the battle.
void StageUIController::OnClickIngamePause() {
    if (ControlsInert())
        return;
    BattleManager* battle = BattleManager::GetInstance();
    if (BattleMode() == Mode::ArenaDef) {
        if (!ArenaDefDeckChange) {
            LeaveForLobby();
            return;
        }
        // Every press asks again, even over a question already on screen.
        ShowQuestion(
            kSaveDefenceDeckNotice, [this] { SaveArenaDefDeck(); },
            [this] { OnClickChangeLobbyScene(); });
        return;
    }
    // A finished battle cannot be paused, and an open popup blocks a second question. Without this
    // test, pressing the button again would lay a new question over the first.
    if (battle->BattleState == ZUG::eBattleState::BattleEnd || IsPopupOpen())
        return;
    ShowQuestion(
        kPauseNotice, [this] { OnClickChangeLobbyScene(); }, [this] { OnClickPauseCanale(); });
    // The question hangs on the main canvas, so hiding the field canvas leaves it visible.
    // OnClickPauseCanale has to undo each of the following steps.
    HideFieldInterface();
    engine::Time::SetTimeScale(0.0f);
    battle->IngameBattlePause = true;
    SoundManager::GetInstance()->SoundOnOff(true);
}

// Answer "no" of the pause question. It reverses the pause step by step and closes the popup last.
void StageUIController::OnClickPauseCanale() {
    BattleManager* battle = BattleManager::GetInstance();
    // Restores the speed the player had chosen and not a fixed 1: a battle paused at double speed
    // goes on at 2.
    engine::Time::SetTimeScale(battle->IngameTimeScale);
    battle->IngameBattlePause = false;
    if (engine::GameObject* canvas = FieldUnitUICanvas.Get())
        canvas->SetActive(true);
    SoundManager::GetInstance()->SoundOnOff(false);
    ClosePopup();
}

void StageUIController::OnClickChangeLobbyScene() {
    // A daily battle left by the pause ends its auto repeat in every daily mode: a stale flag
    // would lock the board and the summon of the next normal stage.
    if (IsDailyMode(BattleMode()))
        GameData::GetInstance()->isDailyAuto = false;
    SoundManager::GetInstance()->SoundOnOff(false);
    LeaveForLobby();
}

// Common exit to the lobby. The pause leaves the time scale at 0, and a battle may run at 2, so it
// is put back to 1 before the scene changes; the pause flag is cleared for the same reason, since
// it lives in BattleManager and not in this screen.
void StageUIController::LeaveForLobby() {
    engine::Time::SetTimeScale(1.0f);
    BattleManager::GetInstance()->IngameBattlePause = false;
    engine::SceneManager::LoadScene(kLobbyScene);
}

// Saves the defence and then leaves. An empty deck is refused with a notice, and an unchanged one
// goes to the lobby without a request. Otherwise the controls stay inert until the reply, which
// either leaves or shows a notice and lets the player try again.
void StageUIController::SaveArenaDefDeck() {
    if (ControlsInert())
        return;
    BattleManager* battle = BattleManager::GetInstance();
    if (battle->FriendList.empty()) {
        ShowNotice(kNoUnitNotice);
        return;
    }
    if (!ArenaDefDeckChange) {
        LeaveForLobby();
        return;
    }
    // The lobby loads only once the server has the deck: a save lost on the way would leave
    // the player believing the defence was changed.
    const auto deck = static_cast<ZUG::eDeckIndex>(PickingManager::GetInstance()->CurrentDeckIndex);
    // Checks that the local inventory can supply the list for this deck before anything is sent,
    // so a missing list ends in a notice and the controls are not locked.
    if (!GameData::InvenData.GetInventoryDataList(ArmyListType::OnlyInDeck,
                                                  ArmyListSortType::DefaultRecent, deck)) {
        ShowNotice(kRequestFailedNotice);
        return;
    }
    // Raised before the request goes out, so the lock already holds if the reply comes back at
    // once.
    SavingArenaDefDeck = true;
    engine::Ref<StageUIController> self = this;
    GameData::GetInstance()->UpdateAllDeck(
        [self](const WebRequestPtr& request) {
            // The screen may have been destroyed while the request was under way; then there is
            // nothing to unlock or show.
            StageUIController* screen = self.Get();
            if (screen == nullptr)
                return;
            // Dropped before the result is examined, so a failed save leaves the buttons working
            // and the player can press save again.
            screen->SavingArenaDefDeck = false;
            if (!request || request->Result() != platform::WebRequestResult::Success) {
                screen->ShowNotice(kRequestFailedNotice);
                return;
            }
            // Cleared on success only. After a failure the deck still counts as changed, and the
            // exit goes on asking about saving.
            screen->ArenaDefDeckChange = false;
            screen->LeaveForLobby();
        },
        GameData::InvenData, static_cast<int>(deck));
}

// Stops the countdown to the next automatic start as well as the flag. Clearing the flag alone
// would leave an already running routine to its own end.
void StageUIController::OnClickAutoBattleCalcle() {
    if (NormalStageControl* control = engine::Object::FindObjectOfType<NormalStageControl>())
        control->StopCoroutine(control->AutoStartDelayRoutine);
    GameData::GetInstance()->isDailyAuto = false;
    SetActive(AutoBattleUIParent, false);
}

// Unlocks the speed button: taps now toggle the speed, and its first child is shown if it has one.
// Each call adds a listener, so calling it twice without a disable in between would make one tap
// toggle twice and leave the speed unchanged.
void StageUIController::IngameVIPTimeScaleOpen() {
    VipTimeScaleOpen = true;
    engine::GameObject* speed = BattleTimeScaleBtn.Get();
    if (speed == nullptr)
        return;
    if (engine::Button* button = speed->GetComponent<engine::Button>())
        button->onClick.AddListener([this] { OnClickBattleTimeSacle(); });
    if (speed->ChildCount() > 0)
        speed->GetChild(0)->SetActive(true);
}

// Locked form of the speed button: it does not react to a click but shows the unlock condition for
// as long as it is held, which is why it needs press and release events instead of onClick.
void StageUIController::IngameVIPTimeScaleClose() {
    VipTimeScaleOpen = false;
    engine::GameObject* speed = BattleTimeScaleBtn.Get();
    if (speed == nullptr)
        return;
    // An existing trigger is reused, so the object does not collect several trigger components.
    engine::EventTrigger* trigger = speed->GetComponent<engine::EventTrigger>();
    if (trigger == nullptr)
        trigger = speed->AddComponent<engine::EventTrigger>();
    trigger->AddListener(engine::EventTriggerType::PointerDown,
                         [this](engine::PointerEventData&) { OnTimeScaleConditionBtnDown(); });
    trigger->AddListener(engine::EventTriggerType::PointerUp,
                         [this](engine::PointerEventData&) { OnTimeScaleConditionBtnUp(); });
}

void StageUIController::OnTimeScaleConditionBtnDown() {
    SetActive(TimeScaleConditionParent, true);
}

void StageUIController::OnTimeScaleConditionBtnUp() {
    SetActive(TimeScaleConditionParent, false);
}

// Switches between normal and double speed, keeping BattleManager's value, the engine's time
// scale, the sprite and the saved preference in step.
void StageUIController::OnClickBattleTimeSacle() {
    BattleManager* battle = BattleManager::GetInstance();
    engine::GameObject* speed = BattleTimeScaleBtn.Get();
    engine::Image* image = speed ? speed->GetComponent<engine::Image>() : nullptr;
    // Any other speed is left alone, though it is still saved below. Exact comparison works
    // because 1 and 2 have exact float values and are assigned here as literals.
    if (battle->IngameTimeScale == 1.0f || battle->IngameTimeScale == 2.0f) {
        const bool toDouble = battle->IngameTimeScale == 1.0f;
        battle->IngameTimeScale = toDouble ? 2.0f : 1.0f;
        // Taken by reference, so the sprite loaded on the first toggle stays in the member and
        // later toggles reuse it.
        std::shared_ptr<engine::Sprite>& look = toDouble ? VipPet_Pressed : VipPet_EnableButton;
        if (!look)
            look = engine::Resources::Load<engine::Sprite>(toDouble ? kSpeedOnSprite
                                                                    : kSpeedOffSprite);
        if (image && look)
            image->sprite = look;
        engine::Time::SetTimeScale(battle->IngameTimeScale);
    }
    engine::PlayerPrefs::SetFloat(std::string(BattleManager::BattleTimeScaleSaveKey),
                                  battle->IngameTimeScale);
}

// Flips the flag, tells the battle core and then changes the sprite, which is picked from the old
// value: if it was on, it is now off and the off image is needed. Both images are loaded on first
// use and kept.
void StageUIController::OnClickUseAutoSkill() {
    const bool wasOn = useautoskill;
    useautoskill = !useautoskill;
    BattleManager::GetInstance()->UnitUseActiveAutoSkillSwitch(useautoskill);
    std::shared_ptr<engine::Sprite>& look = wasOn ? AutoOffImage : AutoOnImage;
    if (!look)
        look = engine::Resources::Load<engine::Sprite>(wasOn ? kAutoOffSprite : kAutoOnSprite);
    engine::GameObject* button = AutoSkillBtn.Get();
    if (engine::Image* image = button ? button->GetComponent<engine::Image>() : nullptr;
        image && look)
        image->sprite = look;
}

void StageUIController::StartBattleUI() {
    engine::GameObject* shield = BattleStationShield.Get();
    if (shield == nullptr)
        return;
    engine::Tweens::ShakeRotation(shield->GetTransform(), 2.0f, {0.0f, 0.0f, 30.0f}, 5, 90.0f, true)
        .SetLoops(-1, engine::LoopType::Incremental);
    // Set only when there is a shield to shake, so the flag stays untouched on a screen without
    // one.
    BattleStationShieldPlaying = true;
}

// Builds an image the size of the screen over the main canvas. StartSceneFadeOut finds it through
// LoadSceneFadeOut, so that reference must be set before OnEnable gets that far.
void StageUIController::MakeFadeCover() {
    engine::GameObject* canvas = mainCanvas.Get();
    if (canvas == nullptr)
        return;
    const glm::vec2 screen{static_cast<float>(engine::Screen::Width()),
                           static_cast<float>(engine::Screen::Height())};
    engine::GameObject* cover = engine::WidgetBuilder::CreateImage(
        canvas, "LoadSceneFadeOut", engine::RectLayout::At({0.0f, 0.0f}, screen),
        engine::Resources::Load<engine::Sprite>(kFadeCoverSprite));
    cover->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // The cover only shows the scene in: taps reach the screen under it from the first frame.
    if (auto* image = cover->GetComponent<engine::Image>())
        image->raycastTarget = false;
    LoadSceneFadeOut = cover;
}

void StageUIController::StartSceneFadeOut() {
    engine::GameObject* cover = LoadSceneFadeOut.Get();
    if (cover == nullptr)
        return;
    FadeOut* fade = cover->AddComponent<FadeOut>();
    fade->ResetAnim(nullptr);
}

// The banner appears only if the request succeeded, the text could be read as a record, and the
// record's isShow is 1. In the other cases it stays as it was and the battle goes on without a
// message.
void StageUIController::UrgentNoticeSet(const WebRequestPtr& www, bool isSuccess) {
    if (!isSuccess || !www)
        return;
    const std::optional<UrgentNoticeData> notice = ReadRecord<UrgentNoticeData>("", www->Text());
    UrgentNotice* banner = ServerNotice.Get();
    if (!notice || notice->isShow != 1 || banner == nullptr)
        return;
    // The banner is activated before the text is handed over, so it is already live when SetNotice
    // runs.
    banner->GetGameObject()->SetActive(true);
    banner->SetNotice(*notice);
}

void StageUIController::OnClickChatUIBtn() {
    SetActive(IngameChat, true);
    HideFieldInterface();
}

// Shared by both buff buttons. Each panel is the first child of its button; the other panel is
// closed first, then the pressed one is flipped, so opening one closes the other and a second
// press on the same button closes it.
void StageUIController::ToggleBuffPanel(const engine::Ref<engine::Button>& shown,
                                        const engine::Ref<engine::Button>& other) {
    auto panelOf = [](const engine::Ref<engine::Button>& button) -> engine::GameObject* {
        engine::Button* b = button.Get();
        // A button without children has no panel. Testing the count first avoids asking for a
        // child that does not exist.
        if (b == nullptr || b->GetGameObject()->ChildCount() == 0)
            return nullptr;
        return b->GetGameObject()->GetChild(0);
    };
    if (engine::GameObject* hide = panelOf(other); hide && hide->ActiveSelf())
        hide->SetActive(false);
    if (engine::GameObject* flip = panelOf(shown))
        flip->SetActive(!flip->ActiveSelf());
}

void StageUIController::OnClickShowBuffState() {
    ToggleBuffPanel(BuffStateBtn, DeBuffStateBtn);
}

void StageUIController::OnClickShowEnemyDeBuffState() {
    ToggleBuffPanel(DeBuffStateBtn, BuffStateBtn);
}

// Closes both panels whatever their state, where ToggleBuffPanel would flip one of them.
void StageUIController::BuffStageUIOff() {
    for (const engine::Ref<engine::Button>* button : {&BuffStateBtn, &DeBuffStateBtn}) {
        engine::Button* b = button->Get();
        if (b != nullptr && b->GetGameObject()->ChildCount() > 0)
            b->GetGameObject()->GetChild(0)->SetActive(false);
    }
}

// --- What the battle core asks ---------------------------------------------------------------

void StageUIController::ShowBattleControls() {
    for (const engine::Ref<engine::GameObject>* shown :
         {&ActiveSkillParent, &AutoSkillBtn, &BattleTimeScaleBtn})
        SetActive(*shown, true);
}

// Changes the look only; the speed itself is set by whoever calls this. OnClickBattleTimeSacle
// changes both.
void StageUIController::ShowBattleTimeScale(bool doubled) {
    engine::GameObject* button = BattleTimeScaleBtn.Get();
    if (engine::Image* image = button ? button->GetComponent<engine::Image>() : nullptr)
        image->sprite =
            engine::Resources::Load<engine::Sprite>(doubled ? kSpeedOnSprite : kSpeedOffSprite);
}

// Sets the flag alone, without touching the sprite or the battle core. OnClickUseAutoSkill does
// all three, but it toggles and cannot set a given value.
void StageUIController::SetUseAutoSkill(bool use) {
    useautoskill = use;
}

void StageUIController::ShowDamageCountParent() {
    SetActive(DamageCountParent, true);
}

void StageUIController::DestroyStageTutorial() {
    if (engine::GameObject* tutorial = StageTutorial.Get())
        Destroy(tutorial);
}

// Replaces the target view and freezes camera input along with it, as the other view changes on
// this screen do.
void StageUIController::SetStageCameraView(const CameraData::CameraTransform& view) {
    if (IngameCamera* camera = StageCamera.Get()) {
        camera->CameraViewTransform = view;
        camera->InputFfreeze = true;
    }
}

// Hides the board's object but leaves its openInventory flag as it is. Code that asks whether the
// board is open reads that flag, not the object's visibility.
void StageUIController::HideInvenController() {
    if (IngameInvenController* inventory = invenController.Get())
        inventory->GetGameObject()->SetActive(false);
}

void StageUIController::AddActiveSkillIcon(engine::GameObject& icon) {
    icon.SetParent(ActiveSkillParent.Get(), false);
}

void StageUIController::ShowAutoBattleUIParent() {
    SetActive(AutoBattleUIParent, true);
}

engine::GameObject* StageUIController::MainCanvas() const {
    return mainCanvas.Get();
}

// May be called repeatedly: the panel is switched on the first time and afterwards only the text
// changes. The format shows whole seconds.
void StageUIController::ShowArenaTimer(float secondsLeft) {
    if (engine::GameObject* panel = ArenaTimerParent.Get(); panel && !panel->ActiveSelf())
        panel->SetActive(true);
    if (engine::Text* text = ArenaTimer.Get())
        text->text = platform::Format("{0:0}", secondsLeft);
}

// The total is grouped by thousands, so 1234567 reads 1,234,567.
void StageUIController::ShowDamageCount(int totalDamage) {
    if (engine::Text* text = DamageCountText.Get())
        text->text = platform::Format("{0:#,##0}", totalDamage);
}

bool StageUIController::GoldGachaOrChatShown() const {
    const engine::GameObject* gold = GoldGachaUI.Get();
    const engine::GameObject* chat = IngameChat.Get();
    return gold ? gold->ActiveInHierarchy() : (chat && chat->ActiveInHierarchy());
}

// Records whether the defence deck differs from the saved one. The pause button uses it to decide
// about the question, and the save uses it to skip a needless request.
void StageUIController::SetArenaDefDeckChange(bool changed) {
    ArenaDefDeckChange = changed;
}

// Does one of two things depending on the battle's state. During the fight it steps through three
// views; before it, it flips between two views of the field. In other states the view stays, but
// input is still frozen if there is a camera.
void StageUIController::OnClickCameraView() {
    IngameCamera* camera = StageCamera.Get();
    const ZUG::eBattleState state = BattleManager::GetInstance()->BattleState;
    const bool hero = BattleMode() == Mode::HeroBattle;
    if (state == ZUG::eBattleState::BattleInProgress) {
        // Raised first and wrapped afterwards. Hero battle runs 11, 12, 13 and back to 11, since
        // 14 wraps; the other modes run 1, 2, 3 and back to 1, since 4 wraps.
        ++cameraviewindex;
        if (hero && cameraviewindex >= 14)
            cameraviewindex = 11;
        else if (!hero && cameraviewindex >= 4)
            cameraviewindex = 1;
        if (const CameraData::CameraTransform* row = CameraRow(cameraviewindex); row && camera) {
            camera->CameraViewTransform = *row;
            // During the fight the new view is also applied by a call of its own, while the views
            // before the battle are only stored in the camera.
            camera->SetCameraView();
        }
    } else if (state == ZUG::eBattleState::BeforeBattle) {
        const bool wasMyDeck = CameraViewMyDeck;
        CameraViewMyDeck = !CameraViewMyDeck;
        // Picked from the value before the flip. Outside hero battle the first press with the flag
        // off takes row 4, the next row 5, then 4 again; hero battle alternates between 14 and 15
        // the same way.
        const int idx = hero ? (wasMyDeck ? 15 : 14) : (wasMyDeck ? 5 : 4);
        if (const CameraData::CameraTransform* row = CameraRow(idx); row && camera)
            camera->CameraViewTransform = *row;
    }
    if (camera)
        camera->InputFfreeze = true;
}

// Opens the board and rearranges the screen around it: the open button, station and price counters
// go, the power ratings and buff buttons come. The back key closes it again but restores only part
// of this.
void StageUIController::OnClickOpenInvenTory() {
    // Only a daily dungeon runs an auto battle: a flag left from one must not lock the board of
    // another mode.
    if (GameData::GetInstance()->isDailyAuto && IsDailyMode(BattleMode()))
        return;
    // Destroys a tutorial object that carries no IngameTutorial component. One with a running
    // lesson is kept, as the lesson may still need the open board.
    if (engine::GameObject* tutorial = StageTutorial.Get())
        if (tutorial->GetComponent<IngameTutorial>() == nullptr)
            Destroy(tutorial);
    IngameInvenController* board = invenController.Get();
    if (board) {
        board->GetGameObject()->SetActive(true);
        board->openInventory = true;
    }
    SetActive(FieldEvent, true);
    invenOpenCheck = true;
    SetActive(InvenOpenParent, false);
    SetActive(BattleStationParent, false);
    SetActive(PriceCountUI, false);
    SetActive(ArenaPowerRatingParent, true);
    const Mode mode = BattleMode();
    if (mode == Mode::BossRaid)
        SetActive(BossHpBar, !(board && board->openInventory));
    IngameCamera* camera = StageCamera.Get();
    if (mode == Mode::HeroBattle) {
        if (const CameraData::CameraTransform* row = CameraRow(16); row && camera)
            camera->CameraViewTransform = *row;
        // The camera cycle starts over each time the board is opened, so the first press in battle
        // goes to row 12 here and to row 2 in the other modes.
        cameraviewindex = 11;
        if (engine::Button* formation = FormationChangeBtn.Get())
            formation->GetGameObject()->SetActive(true);
    } else {
        if (const CameraData::CameraTransform* row = CameraRow(6); row && camera)
            camera->CameraViewTransform = *row;
        cameraviewindex = 1;
    }
    SetActive(BuffStateUIParent, true);
    if (camera)
        camera->InputFfreeze = true;
}

// Decides by priority what the back key does. Before the battle with the board open and no popup
// it closes the board; otherwise, with no popup, it pauses before or during the fight. With a
// popup open it closes that popup only if it has no cancel button.
void StageUIController::AndroidBackBtnCheck() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape))
        return;
    const ZUG::eBattleState state = BattleManager::GetInstance()->BattleState;
    IngamePopup* open = popup.Get();
    IngameInvenController* board = invenController.Get();
    const bool boardOpen = board != nullptr && board->openInventory;
    if (boardOpen && state == ZUG::eBattleState::BeforeBattle && open == nullptr) {
        // Only the board and its button: the rest stays as the open board left it.
        board->GetGameObject()->SetActive(true);
        board->openInventory = false;
        invenOpenCheck = false;
        SetActive(InvenOpenParent, true);
        if (BattleMode() == Mode::BossRaid) {
            SetActive(ArenaPowerRatingParent, false);
            SetActive(BossHpBar, true);
        }
    } else if ((!boardOpen && state == ZUG::eBattleState::BeforeBattle && open == nullptr) ||
               (state == ZUG::eBattleState::BattleInProgress && open == nullptr)) {
        // In defence editing this same call leads to the lobby or to the save question, since
        // OnClickIngamePause separates the modes itself.
        OnClickIngamePause();
    } else if (open != nullptr && open->CancleBtn.Get() == nullptr) {
        Destroy(open->GetGameObject());
    }
}

void StageUIController::UpdateGoodsCount() {
    const GameData* data = GameData::GetInstance();
    SetText(UserGoldCountText, platform::Format("{0:N0}", data->Coin()));
    SetText(UserCashCountText, platform::Format("{0:N0}", data->Cash()));
}

// Draws each gauge towards the number of units still in the list, with a share of twice the frame
// time. At 0.02 seconds the share is 0.04: a gauge at 10 with 5 units left goes to 9.8.
void StageUIController::UpdateBattleStationGage() {
    const BattleManager* battle = BattleManager::GetInstance();
    const float t = std::clamp(engine::Time::DeltaTime() * 2.0f, 0.0f, 1.0f);
    for (auto [slider, count] : {std::pair{FriendCountSlider.Get(), battle->FriendList.size()},
                                 std::pair{EnemyCountSlider.Get(), battle->EnemyList.size()}}) {
        if (slider == nullptr)
            continue;
        const float value = slider->Value();
        slider->SetValueWithoutNotify(value + (static_cast<float>(count) - value) * t);
    }
}

// Works out the summon price shown for a stage. Both discounts are taken from the full price and
// then subtracted together, so they do not compound. Price 1000, pet amount 10 and a type 2 event
// of 20 give 1000 - 100 - 200 = 700.
void StageUIController::CheckGoldGachaEvent(int currentStage) {
    // Both labels are hidden first, so a discount that no longer applies does not stay visible
    // when this runs again for another stage.
    SetActive(GoldGachaEventParent, false);
    SetActive(GoldGachaPetBounsParent, false);
    if (!GameBalance::unithachadata)
        return;
    const UnitGacha* match = nullptr;
    for (const auto& [idx, row] : GameBalance::unithachadata->GetUnitGachaList()) {
        // Both ends of the range count: a row from 1 to 50 covers stage 50, and 51 needs the next
        // row. The search stops at the first match, so overlapping rows are decided by list order.
        if (row != nullptr && row->stageStart <= currentStage && currentStage <= row->stageEnd) {
            match = row;
            break;
        }
    }
    // With no row for the stage the price text keeps its earlier content and the labels stay
    // hidden.
    if (match == nullptr)
        return;
    const ItemData* item =
        GameBalance::itemData ? GameBalance::itemData->GetItem(match->idx) : nullptr;
    // A row without a matching item gives price 0, and percentage discounts are then 0 as well.
    const float price = item ? static_cast<float>(item->sellPrice) : 0.0f;
    GameData* data = GameData::GetInstance();
    float petDiscount = 0.0f;
    // Owning the pet is enough to show the label; its amount is a percentage of the price. If the
    // pet table has no such row, the label shows a discount of 0.
    if (data->_userPetData && data->_userPetData->GetUserPet(kGoldGachaPet) != nullptr) {
        SetActive(GoldGachaPetBounsParent, true);
        const Pet* pet =
            GameBalance::petData ? GameBalance::petData->GetPetData(kGoldGachaPet) : nullptr;
        petDiscount = pet ? static_cast<float>(pet->amount) * 0.01f * price : 0.0f;
        SetText(GoldGachaPetBonusText, "-" + platform::Format("{0:#,##0}", petDiscount));
    }
    float eventDiscount = 0.0f;
    const auto& bonus = data->CurrentBonusEventData();
    if (const BonusEvent* row = bonus ? bonus->GetEventBonusData(kGoldGachaBonusMode) : nullptr) {
        SetActive(GoldGachaEventParent, true);
        // For type 1 the value is the reduced price itself, so the discount is the difference:
        // price 1000 and value 700 give 300 off. For type 2 the value is a percentage: 20 gives
        // 200 off. Any other type leaves the discount at 0.
        if (row->bonus_type == 1)
            eventDiscount = price - static_cast<float>(row->bonus_value);
        else if (row->bonus_type == 2)
            eventDiscount = static_cast<float>(row->bonus_value) * 0.01f * price;
        SetText(GoldGachaEventText, "-" + platform::Format("{0:#,##0}", eventDiscount));
    }
    SetText(GachaGoldCountText, platform::Format("{0:#,##0}", price - petDiscount - eventDiscount));
}

// Clears tutorials out of the way, then checks coins and free room before it opens the summon
// window. The window is made once and afterwards only shown again.
void StageUIController::OnClickOpenGachaBox() {
    GameData* data = GameData::GetInstance();
    if (data->isDailyAuto && IsDailyMode(BattleMode()))
        return;
    if (engine::GameObject* tutorial = StageTutorial.Get()) {
        // Three cases: an object without a lesson goes, the summon lesson goes because this tap
        // completes it, and any other lesson stays.
        const IngameTutorial* lesson = tutorial->GetComponent<IngameTutorial>();
        if (lesson == nullptr) {
            Destroy(tutorial);
        } else if (lesson->TutorialMode == ZUG::eIngameTutorial::IngameGacha) {
            // The summon lesson's finger sits on this button, outside the lesson's object.
            if (engine::Button* summon = UnitGachaBtn.Get())
                if (engine::GameObject* finger = summon->GetGameObject()->FindChild("FingerImgae"))
                    Destroy(finger);
            Destroy(tutorial);
        }
    }
    // The price tested comes from GameData and not from the text that CheckGoldGachaEvent wrote,
    // which is for display.
    if (data->Coin() < data->GetCoinGachaPrice()) {
        OpenGachaNotEnough();
        return;
    }
    const auto deck = static_cast<ZUG::eDeckIndex>(PickingManager::GetInstance()->CurrentDeckIndex);
    // Asks for room for one more character before the window opens, so a full inventory ends in a
    // notice instead of a summon.
    if (!GameData::InvenData.IsPossibleAddCharacter(1, deck)) {
        OpenInvenMaxPopup();
        return;
    }
    engine::GameObject* window = GoldGachaUI.Get();
    if (window == nullptr) {
        window = ResourceManager::GetInstance()->Instantiate("prefab/Ingame/IngameGoldGacha");
        if (window == nullptr)
            return;
        // Kept for the next press, which takes the branch that only switches the window back on.
        GoldGachaUI = window;
        if (engine::GameObject* canvas = mainCanvas.Get())
            window->SetParent(canvas, false);
        window->GetTransform()->SetLocalScale(glm::vec3(1.0f));
        window->GetTransform()->SetLocalPosition(glm::vec3(1.0f));
        if (IngameGoldGacha* gacha = window->GetComponent<IngameGoldGacha>())
            gacha->SetGachaCard();
        // The reveal is moved behind all its siblings in order, so it draws above the window just
        // added to the canvas.
        if (GachaUI* reveal = gachaUI.Get())
            reveal->GetGameObject()->SetAsLastSibling();
    } else {
        window->SetActive(true);
    }
    // The gold and cash counters move into the window, so they remain visible with it while the
    // field interface is hidden. The step is repeated on each opening, in case they were moved
    // elsewhere meanwhile.
    if (engine::GameObject* counters = PriceCountUI.Get())
        counters->SetParent(window, false);
    HideFieldInterface();
}

void StageUIController::OpenGachaNotEnough() {
    ShowNotice("20015");
}

// Builds the popup itself instead of using ShowNotice, because the text has a placeholder for the
// limit that must be filled in after the lookup.
void StageUIController::OpenInvenMaxPopup() {
    IngamePopup* made =
        ConfirmPopupManager::GetInstance()->CreateConfirmPopup(kPopupPath, mainCanvas.Get());
    popup = made;
    if (made != nullptr)
        made->ShowIngamePopup(platform::Format(LocalManager::GetStr("26019"), 300), {}, {}, true);
}

// After a summon has been answered, fetches the inventory again for the current deck. A failed
// summon reply stops here, so the board keeps what it shows.
void StageUIController::OpenGachaUpdateDeck(const WebRequestPtr& www) {
    if (!www || www->Result() != platform::WebRequestResult::Success)
        return;
    GameData::GetInstance()->Send(
        StageRequests::GetInventoryFromServer{.deckindex = static_cast<ZUG::eDeckIndex>(
                                                  PickingManager::GetInstance()->CurrentDeckIndex)},
        [](const WebRequestPtr& request, bool ok) {
            // The screen is looked up when the reply arrives and not captured, so a screen that
            // has been replaced or closed in the meantime is not touched.
            if (StageUIController* screen =
                    StageUIController::Of(BattleManager::GetInstance()->UIController))
                screen->GetInvenUpdate(request, ok);
        });
}

// Rebuilds the board with the filter and sort order the player already had, then refreshes the
// filter counts and the number of unplaced units, all of which depend on the new records.
void StageUIController::GetInvenUpdate(const WebRequestPtr& www, bool isSuccess) {
    if (!www || www->Result() != platform::WebRequestResult::Success || !isSuccess)
        return;
    if (IngameInvenController* board = invenController.Get()) {
        board->InitInven(board->unitFilterState, board->SortType());
        board->UpdateFilterBtnCount();
    }
    InvenUiUnitCount();
}

// Hands the callback on to the reveal window. Without that window nothing is shown and the
// callback is not run.
void StageUIController::IngameOpenGachaUI(const CharacterData* data, std::function<void()> act) {
    if (GachaUI* reveal = gachaUI.Get())
        reveal->OpenGachaObj(data, {}, std::move(act));
}

// The view is created on first use and then reused with a new address. It is moved to the front on
// each opening, because other windows may have been added above it since.
void StageUIController::OpenWebView(const std::string& url) {
    engine::GameObject* view = webview.Get();
    if (view == nullptr) {
        view = ResourceManager::GetInstance()->Instantiate("prefab/WebViewUI");
        if (view == nullptr)
            return;
        webview = view;
        if (engine::GameObject* canvas = mainCanvas.Get())
            view->SetParent(canvas, false);
    }
    view->SetActive(true);
    view->SetAsLastSibling();
    if (WebViewUI* page = view->GetComponent<WebViewUI>())
        page->SetWebView(url);
}

// The chooser is built and initialised once; later presses only show it again, so it keeps the
// state it had.
void StageUIController::OnClickFormationChange() {
    if (IngameFormationPopup* open = FormationPopupUI.Get()) {
        open->GetGameObject()->SetActive(true);
        return;
    }
    engine::GameObject* made =
        ResourceManager::GetInstance()->Instantiate("prefab/Ingame/IngameFormationPopup");
    IngameFormationPopup* chooser = made ? made->GetComponent<IngameFormationPopup>() : nullptr;
    if (chooser == nullptr)
        return;
    FormationPopupUI = chooser;
    chooser->InitFormationPopup();
    if (engine::GameObject* canvas = mainCanvas.Get())
        made->SetParent(canvas, false);
    made->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    if (auto* rect = dynamic_cast<engine::RectTransform*>(made->GetTransform()))
        rect->SetAnchoredPosition({0.0f, 0.0f});
}

void StageUIController::ShowOnlyCheckPopup(const std::string& strIndex) {
    ShowNotice(strIndex);
}

// --- Results ----------------------------------------------------------------------------------

void StageUIController::ResultUICheck() {
    const BattleManager* battle = BattleManager::GetInstance();
    const Mode mode = BattleMode();
    if (battle->BattleResult == ZUG::eBattleResult::Victory) {
        GameData* data = GameData::GetInstance();
        // The stage is read before the rewards are booked, so the row belongs to the stage just
        // won even if booking moves the progress on.
        const int stage = data->GetNextStage();
        if (mode == Mode::Normal) {
            const StageRewardData* row = GameBalance::stageRewardData
                                             ? GameBalance::stageRewardData->GetStage(stage)
                                             : nullptr;
            if (row != nullptr)
                data->ReceiveStageRewards(row, true, 0, true);
            SetResultPopup();
            return;
        }
    } else if (battle->BattleResult == ZUG::eBattleResult::Defeated) {
        if (mode == Mode::Normal) {
            SetResultPopup();
            return;
        }
    } else {
        return;
    }
    if (IsDailyMode(mode))
        SetResultPopup();
}

// Waits for CheckStageKillRewardCallback: as long as it is not set, the call returns without a
// trace and has to be made again later.
void StageUIController::SetResultPopup() {
    if (!BattleManager::GetInstance()->CheckStageKillRewardCallback)
        return;
    engine::GameObject* made = MakeResultPopup("prefab/Ingame/IngameResultPopup");
    if (made == nullptr)
        return;
    ShownResult = ResultPopup::Stage;
    if (IngameResultPopup* result = made->GetComponent<IngameResultPopup>())
        result->InitResultPopup();
    SavePreferences();
    // The daily auto bar stays above the popup.
    if (engine::GameObject* bar = AutoBattleUIParent.Get())
        bar->SetAsLastSibling();
    HideFieldInterface();
}

void StageUIController::StageResultBg() {
    SetActive(CanvasBG, true);
}

// Gives the player a way out when the result cannot be confirmed: a notice whose button leads to
// the lobby.
void StageUIController::ResultReplyFailed() {
    IngamePopup* made =
        ConfirmPopupManager::GetInstance()->CreateConfirmPopup(kPopupPath, mainCanvas.Get());
    popup = made;
    if (made != nullptr)
        made->ShowIngamePopup(
            LocalManager::GetStr(kRequestFailedNotice),
            [] {
                // The same steps as LeaveForLobby, written out so that the callback captures
                // nothing and does not depend on this screen still existing when the button is
                // pressed.
                engine::Time::SetTimeScale(1.0f);
                BattleManager::GetInstance()->IngameBattlePause = false;
                engine::SceneManager::LoadScene(kLobbyScene);
            },
            {}, true);
}

// Shared construction of the three result windows. The object is stored in ResultPopupObject and
// not in popup, so IsPopupOpen does not count it. Null means the prefab could not be made, and
// callers then leave their own state unchanged.
engine::GameObject* StageUIController::MakeResultPopup(const char* path) {
    engine::GameObject* made = ResourceManager::GetInstance()->Instantiate(path);
    if (made == nullptr)
        return nullptr;
    if (engine::GameObject* canvas = mainCanvas.Get())
        made->SetParent(canvas, false);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(made->GetTransform()))
        rect->SetAnchoredPosition({0.0f, 0.0f});
    ResultPopupObject = made;
    return made;
}

void StageUIController::SetArenaResultPopup() {
    engine::GameObject* made = MakeResultPopup("prefab/Ingame/ArenaResultPopup");
    if (made == nullptr)
        return;
    ShownResult = ResultPopup::Arena;
    if (ArenaResultPopup* result = made->GetComponent<ArenaResultPopup>())
        result->InitArenaResult(BattleManager::GetInstance()->BattleResult);
    HideFieldInterface();
    SavePreferences();
}

void StageUIController::SetBossRaidResultPopup(int itemcode, int itemcount, int TicketCount) {
    engine::GameObject* made = MakeResultPopup("prefab/Ingame/RaidResultPopup");
    if (made == nullptr)
        return;
    ShownResult = ResultPopup::BossRaid;
    // The reward values are kept on the screen as well as passed to the window, so they outlast
    // this call.
    RaidRewardItemCode = itemcode;
    RaidRewardItemCount = itemcount;
    RaidTicketCount = TicketCount;
    if (RaidResultPopup* result = made->GetComponent<RaidResultPopup>())
        result->InitBossRaidPopup(itemcode, itemcount, TicketCount);
    HideFieldInterface();
    SavePreferences();
}

// Stores speed and auto skill under BattleManager's keys. PlayerPrefs has no boolean here, so the
// flag is saved as 1 or 0.
void StageUIController::SavePreferences() {
    engine::PlayerPrefs::SetFloat(std::string(BattleManager::BattleTimeScaleSaveKey),
                                  BattleManager::GetInstance()->IngameTimeScale);
    engine::PlayerPrefs::SetInt(std::string(BattleManager::BattleAutoSkillSaveKey),
                                useautoskill ? 1 : 0);
}

// Hides the canvas with the units' widgets under a popup or window. After a pause,
// OnClickPauseCanale shows it again.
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
        SetText(FriendCountText, std::to_string(FriendStationCount));
        if (!running) {
            // The rating is frozen once the battle runs, so losses do not lower the number the
            // sides started with.
            FriendPowerRating =
                battle->GetPowerRating(static_cast<int>(ZUG::eUnitTeamType::Friend));
            FriendSliderMax = FriendStationCount;
            SetText(FriendPowerRatingCountText, Grouped(FriendPowerRating));
            SetText(FriendPowerRatingCountTextArenaDef, Grouped(FriendPowerRating));
            if (engine::Slider* slider = FriendCountSlider.Get())
                slider->SetMaxValue(static_cast<float>(FriendSliderMax));
        }
    }
    if (teamType == 1 || teamType == 2) {
        EnemyStationCount = static_cast<int>(battle->EnemyList.size());
        SetText(EnemyCountText, std::to_string(EnemyStationCount));
        if (!running) {
            EnemyPowerRating = battle->GetPowerRating(static_cast<int>(ZUG::eUnitTeamType::Enemy));
            EnemySliderMax = EnemyStationCount;
            SetText(EnemyPowerRatingCountText, Grouped(EnemyPowerRating));
            if (engine::Slider* slider = EnemyCountSlider.Get())
                slider->SetMaxValue(static_cast<float>(EnemySliderMax));
        }
    }
}

// Counts the records of the current deck that have no place on the field, marked by char_pos -1.
void StageUIController::InvenUiUnitCount() {
    const auto deck = static_cast<ZUG::eDeckIndex>(PickingManager::GetInstance()->CurrentDeckIndex);
    const InventoryArray* records = GameData::InvenData.GetInvenData(deck);
    if (records == nullptr) {
        // Marks the count as unknown, which differs from 0 for a fully placed deck. The text keeps
        // its last number.
        UnplacedUnitCount = -1;
        return;
    }
    int unplaced = 0;
    for (const auto& record : *records)
        unplaced += record->char_pos == -1 ? 1 : 0;
    UnplacedUnitCount = unplaced;
    SetText(InvenCountText, std::to_string(unplaced));
}

void StageUIController::HeroBattleChangeFormation(int FormationIndex) {
    ChangeFormation(FormationIndex, true);
}

void StageUIController::HeroBattleEnemyChangeFormation(int FormationIndex) {
    ChangeFormation(FormationIndex, false);
}

// Applies a formation to one side in two passes: first the tile groups move to their anchors, then
// each unit is set on its own tile again. In the reverse order the units would be placed by the
// old layout and left behind when the tiles move.
void StageUIController::ChangeFormation(int FormationIndex, bool friendly) {
    const Formation* row = GameBalance::formationdata
                               ? GameBalance::formationdata->GetFormationData(FormationIndex)
                               : nullptr;
    if (row == nullptr)
        return;
    PickingManager* picking = PickingManager::GetInstance();
    const auto& groups = friendly ? picking->PlayerTileGroupList : picking->EnemyTileGroupList;
    const auto& anchors = friendly ? picking->PlayerFormationList : picking->EnemyFormationList;
    // Slot k names the anchor for tile group k. If formationG1 is 2, the first group takes the
    // position of the third anchor.
    const int slots[] = {row->formationG1, row->formationG2, row->formationG3, row->formationG4,
                         row->formationG5};
    for (std::size_t k = 0; k < groups.size() && k < std::size(slots); ++k) {
        engine::GameObject* group = groups[k].Get();
        const int anchor = slots[k];
        // A missing group or an index outside the anchor list skips that one group, which stays
        // where it is while the others still move.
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
        // Units without a tile keep their position; the rest ask for the tile by its own index and
        // the side's tile type.
        if (tile != nullptr)
            unit->GetTransform()->SetPosition(picking->GetTilePos(kind, tile->index_));
    }
    // Only the player's choice is recorded; the enemy's formation changes the field and nothing
    // else.
    if (friendly)
        battle->HeroBattleFormationIndex = FormationIndex;
}

// Builds the boss's bar and ties it to the unit and its level. Until this has run, BossHpBar is
// empty and the calls that show or hide it do nothing.
void StageUIController::CreateBossRaidHpBar(RaidBossUnit* boss, int level) {
    engine::GameObject* bar =
        ResourceManager::GetInstance()->Instantiate("prefab/Ingame/RaidBossHpBar");
    if (bar == nullptr)
        return;
    // Kept for the board, the back key and the board's close, which hide and show it.
    BossHpBar = bar;
    if (engine::GameObject* canvas = mainCanvas.Get())
        bar->SetParent(canvas, false);
    bar->GetTransform()->SetLocalScale(glm::vec3(0.4f));
    if (auto* rect = dynamic_cast<engine::RectTransform*>(bar->GetTransform()))
        rect->SetAnchoredPosition({-120.0f, -72.0f});
    // First among its siblings, so the popups and windows on the same canvas draw over the bar.
    bar->SetAsFirstSibling();
    if (RaidBossHPBar* hpBar = bar->GetComponent<RaidBossHPBar>())
        hpBar->SetBossHPBarTarget(boss, level);
}

// --- Popups -----------------------------------------------------------------------------------

bool StageUIController::IsPopupOpen() const {
    return popup.Get() != nullptr;
}

// One-way message: it takes a text key, not a finished text, and passes no callbacks. The popup
// becomes the current one, so pausing is blocked until it is gone.
void StageUIController::ShowNotice(const std::string& key) {
    IngamePopup* made =
        ConfirmPopupManager::GetInstance()->CreateConfirmPopup(kPopupPath, mainCanvas.Get());
    popup = made;
    if (made != nullptr)
        made->ShowIngamePopup(LocalManager::GetStr(key), {}, {}, true);
}

// Like ShowNotice but with an action for each answer. The callbacks capture this screen directly,
// so they are meant for popups that live on its canvas.
void StageUIController::ShowQuestion(const std::string& key, std::function<void()> yes,
                                     std::function<void()> no) {
    IngamePopup* made =
        ConfirmPopupManager::GetInstance()->CreateConfirmPopup(kPopupPath, mainCanvas.Get());
    popup = made;
    if (made != nullptr)
        made->ShowIngamePopup(LocalManager::GetStr(key), std::move(yes), std::move(no), false);
}

void StageUIController::ClosePopup() {
    if (IngamePopup* open = popup.Get())
        Destroy(open->GetGameObject());
    // Cleared at once, so IsPopupOpen answers no straight after this call and a new pause is
    // possible without waiting for the object's removal.
    popup = nullptr;
}
