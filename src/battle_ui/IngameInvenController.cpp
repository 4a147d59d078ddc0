/*
 * Runs the board on which a player manages units before a battle: it lists unplaced units as
 * cards, places them on tiles, merges and sells them. Update turns one press into a tap, a scroll
 * or a drag, using pointerIn, ClickTimeCount and invenMoveImage, which the sell area reads too.
 * Cards mirror GameData::InvenData but do not follow it by themselves, so a change there needs a
 * rebuilt list or a removed card, and then UpdateFilterBtnCount. Merges and failed sales end in a
 * reload from the server. Replies hold a Ref to the board, as it may be gone by then.
 */
#include "battle_ui/IngameInvenController.h"

#include <string>
#include <utility>

#include "battle/BattleManager.h"
#include "battle/HeroUnit.h"
#include "battle/PickingManager.h"
#include "battle/State_Die.h"
#include "battle/Tile.h"
#include "battle/Unit.h"
#include "battle_ui/ArmyUIUnit.h"
#include "battle_ui/ConfirmPopupManager.h"
#include "battle_ui/IngameCamera.h"
#include "battle_ui/IngamePopup.h"
#include "battle_ui/IngameSellPopup.h"
#include "battle_ui/StageUIController.h"
#include "battle_ui/WidgetRefs.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/scene/Collider.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "enums/ArmyListEnums.h"
#include "platform/Format.h"
#include "platform/WebRequest.h"
#include "services/ResourceManager.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/ModeManager.h"
#include "state/StageRequests.h"
#include "tables/CameraData.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

ENGINE_REGISTER_COMPONENT(IngameInvenController);

namespace {

using Entry = std::shared_ptr<InventoryData>;
using Mode = ZUG::eIngameModeType;

// Null without a character table, and callers pass over a unit that has no row.
const CharacterData* RowOf(const InventoryData& record) {
    return GameBalance::characterData ? GameBalance::characterData->GetCharacter(record.char_code)
                                      : nullptr;
}

ZUG::eDeckIndex CurrentDeck() {
    return static_cast<ZUG::eDeckIndex>(PickingManager::GetInstance()->CurrentDeckIndex);
}

Mode CurrentMode() {
    return ModeManager::GetInstance()->ModeType;
}

template <class T>
engine::RectTransform* RectOf(const engine::Ref<T>& ref) {
    T* component = ref.Get();
    return component ? widgetrefs::RectOf(component->GetGameObject()) : nullptr;
}

using widgetrefs::SetText;

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr)
        object->SetActive(active);
}

void ShowStar(Unit* unit, bool show) {
    if (unit != nullptr)
        if (engine::GameObject* star = unit->FieldPickingStar.GetGameObject())
            star->SetActive(show);
}

// The unit held by the picking manager, whether lifted from the field or created for a drag; null
// when nothing is held or the object carries no Unit.
Unit* PickedUnit() {
    engine::GameObject* picked = PickingManager::GetInstance()->pickingTargetObject.Get();
    return picked ? picked->GetComponent<Unit>() : nullptr;
}

constexpr int kFriend = static_cast<int>(ZUG::eUnitTeamType::Friend);

}  // namespace

IngameInvenController* IngameInvenController::Of(const ViewRef<BoardView>& binding) {
    // The cast gives null both for an empty binding and for a view of another class.
    return dynamic_cast<IngameInvenController*>(binding.Get());
}

void IngameInvenController::Reflect(engine::TypeBuilder<IngameInvenController>& b) {
    b.Field("canvas", &IngameInvenController::canvas)
        .Field("InvenScroll", &IngameInvenController::InvenScroll)
        .Field("InvenItemParent", &IngameInvenController::InvenItemParent)
        .Field("InvenHeight", &IngameInvenController::InvenHeight)
        .Field("InvenSortDropDown", &IngameInvenController::InvenSortDropDown)
        .Field("HeroFilterBtn", &IngameInvenController::HeroFilterBtn)
        .Field("HeroFilterBtnText", &IngameInvenController::HeroFilterBtnText)
        .Field("HeroFilterBtnCount", &IngameInvenController::HeroFilterBtnCount)
        .Field("NormalFilterBtn", &IngameInvenController::NormalFilterBtn)
        .Field("NormalFilterBtnText", &IngameInvenController::NormalFilterBtnText)
        .Field("NormalFilterBtnCount", &IngameInvenController::NormalFilterBtnCount)
        .Field("FilterBtnBG", &IngameInvenController::FilterBtnBG)
        .Field("AutoPickBtn", &IngameInvenController::AutoPickBtn)
        .Field("AutoPickBtnText", &IngameInvenController::AutoPickBtnText)
        .Field("AutoMergeBtn", &IngameInvenController::AutoMergeBtn)
        .Field("ResetFieldBtn", &IngameInvenController::ResetFieldBtn)
        .Field("ResetFieldBtnText", &IngameInvenController::ResetFieldBtnText)
        .Field("InvenMAXCountText", &IngameInvenController::InvenMAXCountText)
        .Field("InvenCrrentCountText", &IngameInvenController::InvenCrrentCountText)
        .Field("CurrentCountText", &IngameInvenController::CurrentCountText)
        .Field("PickingMaxCountText", &IngameInvenController::PickingMaxCountText)
        .Field("SellBtn", &IngameInvenController::SellBtn)
        .Field("CloseBtn", &IngameInvenController::CloseBtn);
}

// --- Set-up -------------------------------------------------------------------------------------

void IngameInvenController::Awake() {
    InvenRectTransform = widgetrefs::RectOf(GetGameObject());
    // The panel's starting spot counts as open. It is read before the panel is moved, and the
    // closed spot lies the height plus 50 below it: with a height of 600, y 0 becomes -650.
    if (InvenRectTransform != nullptr) {
        InvenClosePos = InvenRectTransform->AnchoredPosition();
        InvenOpenPos = InvenClosePos;
        if (engine::RectTransform* height = widgetrefs::RectOf(InvenHeight.Get()))
            InvenClosePos.y -= height->GetRect().height + 50.0f;
    }
    PickingManager* picking = PickingManager::GetInstance();
    picking->invenParent = InvenItemParent;
    picking->invenController = this;
    // The board starts at the closed spot, from where FixedUpdate eases it up once openInventory
    // is set.
    if (engine::RectTransform* height = widgetrefs::RectOf(InvenHeight.Get()))
        height->SetAnchoredPosition(InvenClosePos);
    if (InvenRectTransform != nullptr)
        InvenRectTransform->SetAnchoredPosition(InvenClosePos);

    BtnSelectImage = engine::Resources::Load<engine::Sprite>(kSelectedFilterSprite);
    if (engine::Button* hero = HeroFilterBtn.Get())
        hero->onClick.AddListener([this] { OnClickUnitFilter(2); });
    if (engine::Button* army = NormalFilterBtn.Get())
        army->onClick.AddListener([this] { OnClickUnitFilter(1); });
    if (engine::Dropdown* sort = InvenSortDropDown.Get()) {
        sort->ClearOptions();
        // The order is binding: SortType adds 1 to the chosen position and the result is cast to
        // ArmyListSortType.
        sort->AddOptions({LocalManager::GetStr("20087"), LocalManager::GetStr("20086"),
                          LocalManager::GetStr("20170")});
        sort->onValueChanged.AddListener([this](int) { OnValueChangeInvenSort(); });
    }
    if (engine::Button* button = AutoPickBtn.Get())
        button->onClick.AddListener([this] { AutoPickConfirm(); });
    if (engine::Button* button = AutoMergeBtn.Get())
        button->onClick.AddListener([this] { AutoMergeConfirm(); });
    if (engine::Button* button = ResetFieldBtn.Get())
        button->onClick.AddListener([this] { ResetFieldConfirm(); });
    if (engine::Button* button = CloseBtn.Get())
        button->onClick.AddListener([this] { OnCliclInvenClose(); });
    if (engine::GameObject* sell = SellBtn.Get()) {
        auto* trigger = sell->GetComponent<engine::EventTrigger>();
        if (trigger == nullptr)
            trigger = sell->AddComponent<engine::EventTrigger>();
        trigger->AddListener(engine::EventTriggerType::PointerEnter,
                             [this](engine::PointerEventData&) { OnSellUnitPointerIn(); });
        trigger->AddListener(engine::EventTriggerType::PointerExit,
                             [this](engine::PointerEventData&) { OnSellUnitPointerExit(); });
    }

    SetText(HeroFilterBtnCount, std::to_string(CalcInvenUnitCount(2)));
    SetText(NormalFilterBtnCount, std::to_string(CalcInvenUnitCount(1)));
    const InventoryArray* records = GameData::InvenData.GetInvenData(CurrentDeck());
    const int size = records ? static_cast<int>(records->size()) : 0;
    if (engine::Text* count = InvenCrrentCountText.Get()) {
        count->text = std::to_string(size);
        if (size > kInventoryCap)
            count->color = engine::Color::Red();
    }
    SetText(InvenMAXCountText, "/" + std::to_string(kInventoryCap));
    SetText(AutoPickBtnText, LocalManager::GetStr("20202"));
    SetText(ResetFieldBtnText, LocalManager::GetStr("20204"));
    SetText(HeroFilterBtnText, LocalManager::GetStr("20408"));
    SetText(NormalFilterBtnText, LocalManager::GetStr("20409"));
    FilterBtnRT = widgetrefs::RectOf(FilterBtnBG.Get());
    HeroBtnRT = RectOf(HeroFilterBtn);
    NormalBtnlRT = RectOf(NormalFilterBtn);
}

int IngameInvenController::SortType() const {
    // Without a dropdown this is 1, the first sort order.
    const engine::Dropdown* sort = InvenSortDropDown.Get();
    return (sort ? sort->Value() : 0) + 1;
}

// --- The list -----------------------------------------------------------------------------------

bool IngameInvenController::MergeMarkOf(const InventoryData& entry,
                                        const std::vector<Entry>& all) const {
    // A mark needs a higher tier to exist (-1 means none) and a second unit of the same code.
    // Comparing army_idx keeps a unit from being its own partner: units 7 and 9 with code 100 mark
    // each other, while 7 alone gets no mark.
    if (!GameBalance::characterData ||
        GameBalance::characterData->GetNextTierCharacterIndex(entry.char_code, false) == -1)
        return false;
    for (const Entry& other : all)
        if (other->char_code == entry.char_code && other->army_idx != entry.army_idx)
            return true;
    return false;
}

// Rebuilds the whole list for one unit type. The old cards go even when the inventory gives no
// list, so the board is then empty.
void IngameInvenController::InitInven(int unitType, int sortType) {
    engine::GameObject* parent = InvenItemParent.Get();
    if (parent == nullptr)
        return;
    // Backward, so removing a card cannot shift the ones still to be visited. Each is hidden
    // first, which takes it off the screen whenever its destruction takes effect.
    for (int i = parent->ChildCount(); i-- > 0;) {
        engine::GameObject* card = parent->GetChild(i);
        card->SetActive(false);
        Destroy(card);
    }
    const auto order = static_cast<ArmyListSortType>(sortType);
    const auto unplaced = GameData::InvenData.GetInventoryDataList(ArmyListType::OnlyNotTargetDeck,
                                                                   order, CurrentDeck());
    if (!unplaced)
        return;
    // Cards come from the units outside the current deck, but partners for the merge mark are
    // searched in the separate OnlyNotAllDeck selection.
    const auto all = GameData::InvenData.GetInventoryDataList(ArmyListType::OnlyNotAllDeck, order,
                                                              CurrentDeck());
    for (const Entry& entry : *unplaced) {
        const CharacterData* row = RowOf(*entry);
        if (row == nullptr || row->unitType != unitType)
            continue;
        engine::GameObject* object = ResourceManager::GetInstance()->Instantiate(kCardPrefab);
        ArmyUIUnit* card = object ? object->GetComponent<ArmyUIUnit>() : nullptr;
        if (card == nullptr) {
            // A prefab without the card component is removed again, or it would stay in the scene
            // without an owner.
            if (object != nullptr)
                Destroy(object);
            continue;
        }
        card->SetArmyUnit(entry, ArmyUIType::InGameInventory, nullptr);
        object->SetParent(parent, false);
        object->GetTransform()->SetLocalScale(glm::vec3(kCardScale));
        card->SetUpgradeMaskSwitch(all && MergeMarkOf(*entry, *all));
    }
}

// Re-marks the present cards in place instead of rebuilding them. All cards are checked, whatever
// code is passed, because one unit's removal can take the mark from its last partner.
void IngameInvenController::InvenMergeIconUpdate(int /*CharCode*/) {
    engine::GameObject* parent = InvenItemParent.Get();
    if (parent == nullptr)
        return;
    const auto all = GameData::InvenData.GetInventoryDataList(
        ArmyListType::OnlyNotAllDeck, static_cast<ArmyListSortType>(SortType()), CurrentDeck());
    for (int i = 0; i < parent->ChildCount(); ++i) {
        ArmyUIUnit* card = parent->GetChild(i)->GetComponent<ArmyUIUnit>();
        if (card != nullptr && card->invendata)
            card->SetUpgradeMaskSwitch(all && MergeMarkOf(*card->invendata, *all));
    }
}

// Counts what InitInven would list for this type, using the same selection and the same test on
// the row, so badge and list agree.
int IngameInvenController::CalcInvenUnitCount(int unitType) {
    const auto unplaced = GameData::InvenData.GetInventoryDataList(
        ArmyListType::OnlyNotTargetDeck, ArmyListSortType::DefaultRecent, CurrentDeck());
    if (!unplaced)
        return 0;
    int count = 0;
    for (const Entry& entry : *unplaced)
        if (const CharacterData* row = RowOf(*entry); row && row->unitType == unitType)
            ++count;
    return count;
}

void IngameInvenController::ShowPlacedCount(int unitType) {
    SetText(CurrentCountText,
            std::to_string(BattleManager::GetInstance()->GetCurrentUnitCount(unitType)));
}

// Call it after a change to the inventory or the field: it refreshes both filter badges, the owned
// total and the placed count of the open filter.
void IngameInvenController::UpdateFilterBtnCount() {
    SetText(HeroFilterBtnCount, std::to_string(CalcInvenUnitCount(2)));
    SetText(NormalFilterBtnCount, std::to_string(CalcInvenUnitCount(1)));
    const InventoryArray* records = GameData::InvenData.GetInvenData(CurrentDeck());
    const int size = records ? static_cast<int>(records->size()) : 0;
    if (engine::Text* count = InvenCrrentCountText.Get()) {
        // Only a total over the cap turns red, equal to it stays white; the colour is set both
        // ways because the total can fall again.
        count->color = size > kInventoryCap ? engine::Color::Red() : engine::Color::White();
        count->text = std::to_string(size);
    }
    ShowPlacedCount(unitFilterState);
}

void IngameInvenController::OnClickUnitFilter(int FilterUnitType) {
    // Choosing the open filter again does nothing, so code that needs a fresh list calls InitInven
    // itself, as the sort change does.
    if (FilterUnitType == unitFilterState)
        return;
    auto select = [this](const engine::Ref<engine::Button>& button, engine::RectTransform* rect) {
        if (engine::Button* chosen = button.Get())
            if (auto* image = chosen->GetGameObject()->GetComponent<engine::Image>())
                image->sprite = BtnSelectImage;
        if (FilterBtnRT != nullptr && rect != nullptr)
            FilterBtnRT->SetAnchoredPosition(rect->AnchoredPosition());
    };
    if (FilterUnitType == 1) {
        select(NormalFilterBtn, NormalBtnlRT);
        unitFilterState = 1;
        InitInven(1, SortType());
        // Army units are limited by the number of normal tiles, heroes by the mode's own count.
        SetText(PickingMaxCountText,
                "/ " + std::to_string(PickingManager::GetInstance()->PlayerNormalTile.size()));
    } else if (FilterUnitType == 2) {
        select(HeroFilterBtn, HeroBtnRT);
        unitFilterState = 2;
        InitInven(2, SortType());
        SetText(PickingMaxCountText,
                "/" + std::to_string(ModeManager::GetInstance()->GetModeHeroPickingCount()));
    }
    ShowPlacedCount(FilterUnitType);
}

void IngameInvenController::OnValueChangeInvenSort() {
    InitInven(unitFilterState, SortType());
}

void IngameInvenController::DeleteInvenItem(int armyindex) {
    engine::GameObject* parent = InvenItemParent.Get();
    if (parent == nullptr)
        return;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        engine::GameObject* object = parent->GetChild(i);
        const ArmyUIUnit* card = object->GetComponent<ArmyUIUnit>();
        // The search ends at the first match, since army_idx identifies one unit and the removal
        // may change the child list.
        if (card != nullptr && card->invendata && card->invendata->army_idx == armyindex) {
            object->SetActive(false);
            Destroy(object);
            return;
        }
    }
}

// Locks the filter and auto buttons during auto placement. AutoPickFinished and OnCliclInvenClose
// both unlock them, so each way the placement ends must come through one of these.
void IngameInvenController::SetInvenButtonswitch(bool enalble) {
    for (const engine::Ref<engine::Button>* ref :
         {&HeroFilterBtn, &NormalFilterBtn, &AutoPickBtn, &AutoMergeBtn, &ResetFieldBtn})
        if (engine::Button* button = ref->Get())
            button->interactable = enalble;
}

// Starts the closing rather than hiding the board: FixedUpdate slides it down and deactivates it
// at the end. Meanwhile the HUD gets its battle widgets back and the camera its battle view.
void IngameInvenController::OnCliclInvenClose() {
    openInventory = false;
    StageUIController* screen = stageUI.Get();
    if (screen != nullptr) {
        screen->invenOpenCheck = false;
        screen->InvenUiUnitCount();
    }
    pointerIn = false;
    const Mode mode = CurrentMode();
    if (screen != nullptr) {
        SetActive(screen->FieldEvent.Get(), false);
        SetActive(screen->ArenaPowerRatingParent.Get(), false);
        if (mode != Mode::BossRaid)
            SetActive(screen->BattleStationParent.Get(), true);
        SetActive(screen->BossHpBar.Get(), true);
        SetActive(screen->InvenOpenParent.Get(), true);
        SetActive(screen->PriceCountUI.Get(), true);
        IngameCamera* camera = screen->StageCamera.Get();
        const CameraData* views = GameBalance::cameradata.get();
        const int view = mode == Mode::HeroBattle ? 14 : 4;
        if (const CameraData::CameraTransform* row = views ? views->GetCameraData(view) : nullptr;
            row && camera) {
            camera->CameraViewTransform = *row;
            // HeroBattle jumps to the view at once, and the glide started below then finds itself
            // arrived. Other modes really glide.
            if (mode == Mode::HeroBattle)
                camera->SetCameraView();
        }
        if (mode == Mode::HeroBattle)
            if (engine::Button* formation = screen->FormationChangeBtn.Get())
                formation->GetGameObject()->SetActive(false);
        SetActive(screen->BuffStateUIParent.Get(), false);
        if (camera)
            camera->InputFfreeze = true;
    }
    // Stopping the routine means its finish callback never runs, so the same three steps are done
    // here; without them the buttons would stay locked.
    if (AutoPickProgress) {
        autoPickRoutine_.Stop();
        SetInvenButtonswitch(true);
        UpdateFilterBtnCount();
        AutoPickProgress = false;
    }
}

void IngameInvenController::FixedUpdate() {
    if (InvenRectTransform == nullptr)
        return;
    // Each tick covers a fixed share of the way: at 0.02 s t is 0.1, so a gap of 600 shrinks to
    // 540, then 486. The clamp prevents overshoot at long ticks.
    const float t = glm::clamp(engine::Time::FixedDeltaTime() * 5.0f, 0.0f, 1.0f);
    const glm::vec2 current = InvenRectTransform->AnchoredPosition();
    const glm::vec2 goal = openInventory ? InvenOpenPos : InvenClosePos;
    const glm::vec2 next = current + (goal - current) * t;
    InvenRectTransform->SetAnchoredPosition(next);
    // The easing only approaches the goal, so closing needs a tolerance to end. Deactivation waits
    // until then, as the slide depends on these updates.
    if (!openInventory && glm::length(next - InvenClosePos) <= kCloseSnap)
        GetGameObject()->SetActive(false);
}

// --- Gestures -----------------------------------------------------------------------------------

void IngameInvenController::OnPointerDown(engine::PointerEventData& /*eventData*/) {
    // A press sets the flag too, because closing or a sale clears it while the pointer may still
    // rest on the board.
    pointerIn = true;
}

void IngameInvenController::OnPointerEnter(engine::PointerEventData& /*eventData*/) {
    pointerIn = true;
}

void IngameInvenController::ForgetDragCard() {
    if (ArmyUIUnit* card = invenMoveImage.Get())
        Destroy(card->GetGameObject());
    // The reference is cleared with the card, since Update tests it to know whether a drag is on.
    invenMoveImage = nullptr;
}

// One press has three outcomes. Released early it is a tap and places the unit; moved first it is
// a scroll, told by IsInvenDrag; held for kHoldSeconds it becomes a drag card plus a picking
// target. Outside the time before battle nothing is handled.
void IngameInvenController::Update() {
    if (BattleManager::GetInstance()->BattleState != ZUG::eBattleState::BeforeBattle)
        return;
    engine::ScrollRect* scroll = InvenScroll.Get();
    auto scrolling = [scroll](bool on) {
        if (scroll != nullptr)
            scroll->vertical = on;
    };
    // Once the pointer is off the board, a dragged card is dropped and the held unit shows its
    // star instead: the drag goes on over the field.
    if (!pointerIn) {
        if (engine::Input::PointerUp()) {
            currentClickInvenData = nullptr;
            scrolling(true);
            ClickTimeCount = 0.0f;
            // The scroll flag belongs to one press: left set, it would swallow the next tap.
            IsInvenDrag = false;
        }
        if (invenMoveImage) {
            ForgetDragCard();
            ShowStar(PickedUnit(), true);
        }
        ClickTimeCount = 0.0f;
        return;
    }
    if (engine::Input::PointerHeld() && !invenMoveImage)
        ClickTimeCount += engine::Time::DeltaTime();
    if (engine::Input::PointerUp()) {
        if (invenMoveImage) {
            // The sale check reads the drag card, so it has to come before the card is destroyed.
            CheckSellUnit();
            ForgetDragCard();
        } else if (ArmyUIUnit* pressed = currentClickInvenData.Get()) {
            if (IsInvenDrag) {
                IsInvenDrag = false;
            } else {
                UnitAutoFindPicking(pressed->invendata);
                UpdateFilterBtnCount();
            }
        }
        currentClickInvenData = nullptr;
        scrolling(true);
        ClickTimeCount = 0.0f;
        IsInvenDrag = false;
    }
    // A release above has already cleared currentClickInvenData, so a press that ends in this very
    // frame cannot turn into a drag.
    if (!invenMoveImage && currentClickInvenData && ClickTimeCount >= kHoldSeconds) {
        ArmyUIUnit* pressed = currentClickInvenData.Get();
        CreatePointerImgae(pressed, nullptr);
        PickingManager::GetInstance()->CreatePickingTargetCharacter(pressed->invendata);
        scrolling(false);
    }
    if (ArmyUIUnit* card = invenMoveImage.Get()) {
        if (engine::RectTransform* rect = widgetrefs::RectOf(card->GetGameObject()))
            rect->SetPosition(glm::vec3(engine::Input::PointerPosition(), 0.0f));
        Unit* picked = PickedUnit();
        // Over the board the card stands for the unit, so the star of the held unit is hidden
        // until the pointer leaves.
        if (picked != nullptr && picked->FieldPickingStar &&
            picked->FieldPickingStar.GetGameObject()->ActiveSelf())
            ShowStar(picked, false);
    }
}

void IngameInvenController::CreatePointerImgae(std::shared_ptr<InventoryData> invendata) {
    CreatePointerImgae(nullptr, std::move(invendata));
}

// Takes its entry from one source: invendata when ArmyUIData is null, otherwise the pressed card,
// with invendata left empty. If no card can be made, invenMoveImage stays as it was.
void IngameInvenController::CreatePointerImgae(ArmyUIUnit* ArmyUIData,
                                               std::shared_ptr<InventoryData> invendata) {
    engine::GameObject* object = ResourceManager::GetInstance()->Instantiate(kCardPrefab);
    ArmyUIUnit* card = object ? object->GetComponent<ArmyUIUnit>() : nullptr;
    if (card == nullptr) {
        if (object != nullptr)
            Destroy(object);
        return;
    }
    if (auto* button = object->GetComponent<engine::Button>())
        button->interactable = false;
    // The drag card follows the pointer: it must never catch it, or the pointer would stay
    // "over the board" wherever it goes.
    if (auto* own = object->GetComponent<engine::Graphic>())
        own->raycastTarget = false;
    for (int i = 0; i < object->ChildCount(); ++i)
        if (auto* image = object->GetChild(i)->GetComponent<engine::Image>())
            image->raycastTarget = false;
    card->IsPointerImage = true;
    invenMoveImage = card;
    object->SetName("MousePointerImage");
    if (ArmyUIData == nullptr)
        card->SetArmyUnit(invendata, ArmyUIType::InGameInventory, nullptr);
    else if (!invendata)
        card->SetArmyUnit(ArmyUIData->invendata, ArmyUIType::InGameInventory, nullptr);
    moveImageEntry = card->invendata;
    object->SetParent(GetGameObject(), false);
    // Parked well away until Update, which moves the card to the pointer, has run.
    if (engine::RectTransform* rect = widgetrefs::RectOf(object))
        rect->SetAnchoredPosition({999.0f, 999.0f});
    object->GetTransform()->SetLocalScale(glm::vec3(kCardScale, kCardScale, 0.0f));
}

// --- Auto place ---------------------------------------------------------------------------------

bool IngameInvenController::SpawnOn(const Entry& entry, const CharacterData& row, Tile* tile) {
    // Puts a unit straight on a tile. False is returned only when the model could not be created,
    // which lets the army loop in UnitAutoFindPicking go on to another tile.
    engine::GameObject* model = ResourceManager::GetInstance()->Instantiate(row.model);
    if (model == nullptr)
        return false;
    // The row decides the component: unitType 2 becomes a HeroUnit, everything else a plain Unit.
    Unit* unit = row.unitType == 2 ? model->AddComponent<HeroUnit>() : model->AddComponent<Unit>();
    if (unit == nullptr) {
        Destroy(model);
        return true;
    }
    PickingManager* picking = PickingManager::GetInstance();
    // A waiting position; the tile is assigned further down, after the unit has its data and its
    // inventory entry.
    model->GetTransform()->SetPosition(glm::vec3(30.0f, 30.0f, -30.0f));
    model->SetTag("Player");
    unit->SetCharacterData(&row, ZUG::eUnitTeamType::Friend);
    model->SetParent(picking->friendUnitParent.Get());
    unit->myInvenData = entry;
    unit->SetTargetTile(tile);
    if (engine::Collider* collider = unit->MyCollider.Get())
        collider->SetEnabled(true);
    // The list grows before the screen is updated, because the slider takes both its maximum and
    // its value from the new size: the third unit gives 3 of 3.
    BattleManager::UnitList& friends = BattleManager::GetInstance()->FriendList;
    friends.emplace_back(unit);
    if (StageUIController* screen = stageUI.Get()) {
        screen->UpdateBattleStation(kFriend);
        if (engine::Slider* slider = screen->FriendCountSlider.Get()) {
            slider->SetMaxValue(static_cast<float>(friends.size()));
            slider->SetValue(static_cast<float>(friends.size()));
        }
        screen->ArenaDefDeckChange = true;
    }
    picking->DeleteInvenItem(entry, InvenItemParent.Get());
    return true;
}

void IngameInvenController::UnitAutoFindPicking(const Entry& entry) {
    // A unit placed meanwhile (a tap during auto placement) is not placed twice.
    if (!entry || entry->char_pos != -1)
        return;
    const CharacterData* row = RowOf(*entry);
    if (row == nullptr)
        return;
    PickingManager* picking = PickingManager::GetInstance();
    const bool heroBattle = CurrentMode() == Mode::HeroBattle;
    // In HeroBattle heroes share the normal tiles, looked up as PlayerPublic, while other modes
    // give them tiles of their own.
    if (row->unitType == 2) {
        const int limit = ModeManager::GetInstance()->GetModeHeroPickingCount();
        const PickingManager::TileMap& tiles =
            heroBattle ? picking->PlayerNormalTile : picking->PlayerHeroTile;
        const ZUG::eTileType kind =
            heroBattle ? ZUG::eTileType::PlayerPublic : ZUG::eTileType::PlayerHero;
        for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
            // Checked before a tile is taken, so a full set of heroes adds none, however many
            // tiles are free.
            if (picking->GetCurrentHeroUnitCount() >= limit)
                return;
            Tile* tile = picking->GetTileObject(kind, it->first);
            if (tile == nullptr || tile->isOnUnit)
                continue;
            // In this mode a free tile is not enough: its group is checked for a hero as well.
            if (heroBattle && picking->CheckTileGroupHeroUnit(tile))
                continue;
            SpawnOn(entry, *row, tile);
            return;
        }
        return;
    }
    if (row->unitType != 1)
        return;
    const ZUG::eTileType kind =
        heroBattle ? ZUG::eTileType::PlayerPublic : ZUG::eTileType::PlayerNormal;
    const PickingManager::TileMap& tiles = picking->PlayerNormalTile;
    // From the last tile backward, the first free one is taken. No count limits army units here;
    // free tiles do.
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
        Tile* tile = picking->GetTileObject(kind, it->first);
        if (tile == nullptr || tile->isOnUnit)
            continue;
        if (SpawnOn(entry, *row, tile))
            return;
    }
}

// ingamePopup remembers the popup so that CloseOwnPopup can remove it after the confirmed action.
// It becomes null if none could be created, and then nothing is asked and nothing runs.
void IngameInvenController::ShowPopup(const std::string& text, std::function<void()> ok) {
    IngamePopup* popup =
        ConfirmPopupManager::GetInstance()->CreateConfirmPopup(kPopupPrefab, canvas.Get());
    ingamePopup = popup;
    if (popup != nullptr)
        popup->ShowIngamePopup(text, std::move(ok), nullptr, false);
}

void IngameInvenController::CloseOwnPopup() {
    if (IngamePopup* popup = ingamePopup.Get())
        Destroy(popup->GetGameObject());
    ingamePopup = nullptr;
}

void IngameInvenController::AutoPickConfirm() {
    ShowPopup(LocalManager::GetStr("20564"), [this] { AutoPicking(); });
}

void IngameInvenController::ResetFieldConfirm() {
    ShowPopup(LocalManager::GetStr("20563"), [this] { ResetField(); });
}

void IngameInvenController::AutoMergeConfirm() {
    ShowPopup(kAutoMergeText, [this] { AutoMerge(); });
}

void IngameInvenController::AutoPicking() {
    const auto order = static_cast<ArmyListSortType>(SortType());
    const auto list = GameData::InvenData.GetInventoryDataList(ArmyListType::OnlyNotTargetDeck,
                                                               order, CurrentDeck());
    // The buttons are locked only when there is something to place: with an empty list no routine
    // would run to unlock them again.
    if (list && !list->empty()) {
        SetInvenButtonswitch(false);
        auto entries = GameData::InvenData.GetInventoryDataList(ArmyListType::OnlyNotTargetDeck,
                                                                order, CurrentDeck());
        autoPickRoutine_ = StartCoroutine(AutoDeckCorutine(
            entries ? std::move(*entries) : std::vector<Entry>{}, [this] { AutoPickFinished(); }));
    }
    CloseOwnPopup();
}

engine::Routine IngameInvenController::AutoDeckCorutine(
    std::vector<Entry> inventoryList, std::function<void()> AutoPickFinishedCallback) {
    // The list and the callback are taken by value, so the coroutine's frame owns them after
    // AutoPicking has returned.
    AutoPickProgress = true;
    std::size_t step = 0;
    const PickingManager* picking = PickingManager::GetInstance();
    const Mode mode = CurrentMode();
    std::size_t capacity = picking->PlayerHeroTile.size() + picking->PlayerNormalTile.size();
    // Sizes are unsigned, so 1 - 2 would wrap to a huge number; the test makes it 0 instead.
    if (mode != Mode::BossRaid && mode != Mode::HeroBattle)
        capacity = capacity >= 2 ? capacity - 2 : 0;
    bool run = true;
    while (true) {
        if (!run) {
            AutoPickFinishedCallback();
            co_return;
        }
        // step + 1 is compared rather than size - 1, which would wrap for an empty list. With
        // three entries and enough room, steps 0, 1 and 2 each handle one, step 2 clears run, and
        // the callback follows one spacing later.
        if (BattleManager::GetInstance()->FriendList.size() >= capacity ||
            step + 1 >= inventoryList.size())
            run = false;
        if (step < inventoryList.size())
            UnitAutoFindPicking(inventoryList[step]);
        co_await engine::WaitForSeconds(kAutoPickSpacing);
        ++step;
    }
}

void IngameInvenController::AutoPickFinished() {
    SetInvenButtonswitch(true);
    UpdateFilterBtnCount();
    AutoPickProgress = false;
}

void IngameInvenController::ResetField() {
    PickingManager* picking = PickingManager::GetInstance();
    if (engine::GameObject* field = picking->friendUnitParent.Get()) {
        // Backward, since a unit sent into its death state may leave the parent during the loop.
        for (int i = field->ChildCount(); i-- > 0;)
            if (Unit* unit = field->GetChild(i)->GetComponent<Unit>())
                unit->ChangeState(State_Die::Instance());
    }
    // The list and counts are read after the units have gone through the state change, so they
    // show its result.
    InitInven(unitFilterState, SortType());
    UpdateFilterBtnCount();
    if (StageUIController* screen = stageUI.Get())
        screen->UpdateBattleStation(kFriend);
    CloseOwnPopup();
}

// --- Auto merge ---------------------------------------------------------------------------------

int IngameInvenController::MergeCharacter(const InventoryData& armyindexL,
                                          const InventoryData& armyindexR) const {
    // The same unit twice, different codes or no table all give -1. Otherwise the next tier's code
    // is the answer, itself -1 at the top: units 7 and 9, both with code 100, give whatever
    // follows 100.
    if (armyindexL.army_idx == armyindexR.army_idx ||
        armyindexL.char_code != armyindexR.char_code || !GameBalance::characterData)
        return -1;
    return GameBalance::characterData->GetNextTierCharacterIndex(armyindexL.char_code, false);
}

int IngameInvenController::InvenCheckMergeUnit(const InventoryData& armyindexL,
                                               const InventoryData& armyindexR) const {
    return MergeCharacter(armyindexL, armyindexR);
}

// The decks are saved first; pairing starts from that reply, so no merge is sent before the save
// has been answered.
void IngameInvenController::AutoMerge() {
    GameData::GetInstance()->UpdateAllDeck(
        [board = engine::Ref<IngameInvenController>(this)](const WebRequestPtr& request) {
            if (IngameInvenController* live = board.Get())
                live->AutoMergeRun(request);
        },
        GameData::InvenData, PickingManager::GetInstance()->CurrentDeckIndex);
}

void IngameInvenController::AutoMergeRun(const WebRequestPtr& request) {
    if (!request || !request->Succeeded())
        return;
    const auto list = GameData::InvenData.GetInventoryDataList(
        ArmyListType::OnlyNotTargetDeck, static_cast<ArmyListSortType>(SortType()), CurrentDeck());
    const std::vector<Entry> entries = list ? *list : std::vector<Entry>{};
    // Paired entries are marked here, in this run's own list: the inventory keeps its units as
    // they are until the reload replaces them.
    std::vector<bool> paired(entries.size(), false);
    struct Pair {
        // army_idx of both partners and the code of the unit they become.
        int left, right, code;
    };
    std::vector<Pair> pairs;
    // Greedy pairing from the end of the list: three equal units at 0, 1 and 2 pair 2 with 1, and
    // 0 stays alone. Heroes are left out, and paired keeps a unit from being used twice.
    for (std::size_t i = entries.size(); i-- > 0;) {
        for (std::size_t j = entries.size(); j-- > 0;) {
            const CharacterData* rowI = RowOf(*entries[i]);
            const CharacterData* rowJ = RowOf(*entries[j]);
            if (!rowI || !rowJ || rowI->unitType != 1 || rowJ->unitType != 1 || paired[i] ||
                paired[j])
                continue;
            const int code = MergeCharacter(*entries[i], *entries[j]);
            if (code == -1)
                continue;
            pairs.push_back({entries[i]->army_idx, entries[j]->army_idx, code});
            paired[i] = true;
            paired[j] = true;
            break;
        }
    }
    // The counters are set before any request goes out, so even the earliest reply finds the full
    // number. A new serial makes replies of an earlier run worthless.
    const int serial = ++mergeSerial_;
    mergesAwaited_ = static_cast<int>(pairs.size());
    mergeFailed_ = false;
    for (const Pair& pair : pairs) {
        GameData::GetInstance()->Send(
            StageRequests::UpdateMergeResult{
                .ArmyIndexL = pair.left,
                .ArmyIndexR = pair.right,
                .MergeResultItemCode = pair.code,
                .TargetPos = -1,
                .Deckindex = PickingManager::GetInstance()->CurrentDeckIndex},
            [board = engine::Ref<IngameInvenController>(this), serial](const WebRequestPtr&,
                                                                       bool ok) {
                if (IngameInvenController* live = board.Get())
                    live->MergeReplied(serial, ok);
            });
    }
    // No reply will come, so one is simulated: the counter goes from 0 to -1, which passes as
    // finished and triggers the reload.
    if (pairs.empty())
        MergeReplied(serial, true);
    CloseOwnPopup();
}

void IngameInvenController::MergeReplied(int serial, bool ok) {
    // A reply of an older run must not lower the counter of the current one.
    if (serial != mergeSerial_)
        return;
    // One failure is remembered until the last reply. The player then gets a single notice, and
    // the reload runs in both cases, since some of the merges may have gone through.
    mergeFailed_ = mergeFailed_ || !ok;
    if (--mergesAwaited_ > 0)
        return;
    if (mergeFailed_)
        ShowFailureNotice();
    ReloadDeckForAutoMerge();
}

void IngameInvenController::ReloadDeckForAutoMerge() {
    GameData::GetInstance()->Send(StageRequests::GetInventoryFromServer{.deckindex = CurrentDeck()},
                                  [board = engine::Ref<IngameInvenController>(this)](
                                      const WebRequestPtr& request, bool success) {
                                      if (IngameInvenController* live = board.Get())
                                          live->InvenAutoMergeResultCallBack(request, success);
                                  });
}

void IngameInvenController::InvenAutoMergeResultCallBack(const WebRequestPtr& request,
                                                         bool isSuccess) {
    // The board is redrawn only from a good reload. The notice appears when the request is absent
    // or failed itself.
    if (isSuccess) {
        InitInven(unitFilterState, SortType());
        UpdateFilterBtnCount();
    } else if (!request || !request->Succeeded()) {
        ShowFailureNotice();
    }
}

void IngameInvenController::ShowFailureNotice() {
    if (StageUIController* screen = stageUI.Get())
        screen->ShowOnlyCheckPopup(StageUIController::kRequestFailedNotice);
}

// --- Selling ------------------------------------------------------------------------------------

void IngameInvenController::OnSellUnitPointerIn() {
    sellBtnPointerIn = true;
}

void IngameInvenController::OnSellUnitPointerExit() {
    // A release can arrive together with the exit, and CheckSellUnit needs the flag still set, so
    // the check precedes the reset.
    if (engine::Input::PointerUp())
        CheckSellUnit();
    sellBtnPointerIn = false;
}

// Opens the sale question for the dragged card; the sale itself waits for OnClickSellArmy. Nothing
// happens unless the pointer is on the sell area. Update and the exit event can both call this for
// one release, and the flag cleared at the end keeps the second call from asking again.
void IngameInvenController::CheckSellUnit() {
    ArmyUIUnit* dragCard = invenMoveImage.Get();
    if (!sellBtnPointerIn || dragCard == nullptr || !dragCard->invendata)
        return;
    // Copied because Update destroys the drag card right after this call, while the popup's
    // callback still needs the entry.
    const Entry entry = dragCard->invendata;
    // Every owned unit is listed once in the deck's array.
    const InventoryArray* owned = GameData::InvenData.GetInvenData(CurrentDeck());
    // The last unit cannot be sold: with one left the player gets a notice instead.
    if (owned == nullptr || owned->size() < 2) {
        if (StageUIController* screen = stageUI.Get())
            screen->ShowOnlyCheckPopup("20207");
        return;
    }
    const CharacterData* row = RowOf(*entry);
    // Heroes are not for sale.
    if (row == nullptr || row->unitType == 2)
        return;
    // The price goes into the text as plain digits; the popup's price label groups them.
    const std::string text =
        platform::Format(LocalManager::GetStr("20205"), LocalManager::GetStr(row->stringIndex),
                         std::to_string(row->money));
    IngamePopup* made =
        ConfirmPopupManager::GetInstance()->CreateConfirmPopup(kSellPopupPrefab, canvas.Get());
    ingamePopup = made;
    if (made != nullptr) {
        made->ShowIngamePopup(
            text, [this, entry] { OnClickSellArmy(entry); }, nullptr, false);
        if (auto* sell = dynamic_cast<IngameSellPopup*>(made)) {
            sell->SetBtnGoldCount(row->money);
            sell->SetSellTargetUI(entry);
        }
    }
    PickingManager* picking = PickingManager::GetInstance();
    // A unit lifted from the field goes back to its tile; one spawned from the board has no
    // tile and goes, its card staying until the sale.
    engine::GameObject* spawned =
        picking->PutFieldUnit ? nullptr : picking->pickingTargetObject.Get();
    // Runs after spawned has been read, because the picking state may change here.
    picking->SellPopupMouseUp();
    if (spawned != nullptr)
        Destroy(spawned);
    sellTargetArmyIndex = entry->army_idx;
    if (StageUIController* screen = stageUI.Get())
        screen->popup = made;
    sellBtnPointerIn = false;
}

// The sale is applied locally as soon as it is accepted, ahead of the server's answer; if that
// says no, OnSaleReported fetches the inventory again and so undoes it.
void IngameInvenController::OnClickSellArmy(const Entry& invendata) {
    const ArmySellErrorType result = GameData::GetInstance()->SellCharacterInArmy(
        invendata, [board = engine::Ref<IngameInvenController>(this)](bool sold) {
            if (IngameInvenController* live = board.Get())
                live->OnSaleReported(sold);
        });
    if (result == ArmySellErrorType::Success) {
        DeleteInvenItem(invendata->army_idx);
        if (StageUIController* screen = stageUI.Get())
            screen->UpdateGoodsCount();
        // The record goes before the counts and merge marks are worked out, or the sold unit would
        // still be counted and could still act as a partner.
        GameData::InvenData.DeleteInvenUnit(*invendata, CurrentDeck());
        UpdateFilterBtnCount();
        pointerIn = false;
        sellBtnPointerIn = false;
        PickingManager::GetInstance()->DestroyPickingTargetObject();
        sellTargetArmyIndex = 0;
        InvenMergeIconUpdate(invendata->char_code);
    }
    sellBtnPointerIn = false;
    sellTargetArmyIndex = 0;
    // A unit sold from the field has to leave it as well; null means it has no object there.
    if (Unit* unit = BattleManager::GetInstance()->GetPlayerUnitObject(invendata->army_idx))
        unit->ChangeState(State_Die::Instance());
    if (StageUIController* screen = stageUI.Get())
        screen->UpdateBattleStation(kFriend);
    CloseOwnPopup();
}

void IngameInvenController::OnSaleReported(bool sold) {
    // A confirmed sale was already applied, so only a refusal needs work: the goods are refreshed
    // now and again after the reload.
    if (sold)
        return;
    GameData::GetInstance()->Send(StageRequests::GetInventoryFromServer{.deckindex = CurrentDeck()},
                                  [board = engine::Ref<IngameInvenController>(this)](
                                      const WebRequestPtr& request, bool success) {
                                      if (IngameInvenController* live = board.Get()) {
                                          live->InvenAutoMergeResultCallBack(request, success);
                                          if (StageUIController* screen = live->stageUI.Get())
                                              screen->UpdateGoodsCount();
                                      }
                                  });
    if (StageUIController* screen = stageUI.Get())
        screen->UpdateGoodsCount();
}

void IngameInvenController::SellAllInven() {
    const auto list = GameData::InvenData.GetInventoryDataList(
        ArmyListType::OnlyNotTargetDeck, static_cast<ArmyListSortType>(SortType()), CurrentDeck());
    // Collected first, army units only, so heroes stay; then each is sold without a callback, and
    // one reload at the end brings the board in line.
    std::vector<Entry> collected;
    if (list)
        for (auto it = list->rbegin(); it != list->rend(); ++it)
            if (const CharacterData* row = RowOf(**it); row && row->unitType == 1)
                collected.push_back(*it);
    for (const Entry& entry : collected)
        GameData::GetInstance()->SellCharacterInArmy(entry);
    ReloadDeckForAutoMerge();
}
