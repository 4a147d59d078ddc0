#include "battle_ui/IngameInvenController.h"

#include <string>

#include "battle/BattleManager.h"
#include "battle/ModeManager.h"
#include "battle/PickingManager.h"
#include "battle/State_Die.h"
#include "battle/Unit.h"
#include "battle_ui/ArmyUIUnit.h"
#include "battle_ui/StageUIController.h"
#include "engine/RectTransform.h"
#include "engine/Reflection.h"
#include "engine/Transform.h"
#include "enums/ArmyListEnums.h"
#include "foundation/CharacterDatas.h"
#include "foundation/GameBalance.h"
#include "foundation/ResourceManager.h"
#include "state/GameData.h"

ENGINE_REGISTER_COMPONENT(IngameInvenController);

namespace {

const CharacterData* RowOf(const InventoryData& record) {
    return GameBalance::characterData ? GameBalance::characterData->GetCharacter(record.char_code)
                                      : nullptr;
}

ZUG::eDeckIndex CurrentDeck() {
    return static_cast<ZUG::eDeckIndex>(PickingManager::GetInstance()->CurrentDeckIndex);
}

}  // namespace

void IngameInvenController::Reflect(engine::TypeBuilder<IngameInvenController>& b) {
    b.Field("CurrentCountText", &IngameInvenController::CurrentCountText)
        .Field("InvenItemParent", &IngameInvenController::InvenItemParent);
}

void IngameInvenController::Awake() {
    PickingManager* picking = PickingManager::GetInstance();
    picking->invenParent = InvenItemParent;
    picking->invenController = this;
}

void IngameInvenController::LateUpdate() {
    if (invenMoveImage && !PickingManager::GetInstance()->pickingTargetObject) {
        Destroy(invenMoveImage.Get());
        invenMoveImage = nullptr;
    }
}

void IngameInvenController::OnPointerEnter(engine::PointerEventData& /*eventData*/) {
    pointerIn = true;
}

void IngameInvenController::OnPointerExit(engine::PointerEventData& /*eventData*/) {
    pointerIn = false;
}

void IngameInvenController::UpdateFilterBtnCount() {
    ArmyFilterCount = 0;
    HeroFilterCount = 0;
    InventorySize = 0;
    if (const InventoryArray* records = GameData::InvenData.GetInvenData(CurrentDeck())) {
        InventorySize = static_cast<int>(records->size());
        for (const auto& record : *records) {
            const CharacterData* row = RowOf(*record);
            if (row == nullptr || record->char_pos != -1)
                continue;
            ArmyFilterCount += row->unitType == 1 ? 1 : 0;
            HeroFilterCount += row->unitType == 2 ? 1 : 0;
        }
    }
    ShowPlacedCount();
}

void IngameInvenController::OnClickUnitFilter(int FilterUnitType) {
    if (FilterUnitType == unitFilterState)
        return;
    unitFilterState = FilterUnitType;
    FilterMaxCount = FilterUnitType == 2
                         ? ModeManager::GetInstance()->GetModeHeroPickingCount()
                         : static_cast<int>(PickingManager::GetInstance()->PlayerNormalTile.size());
    ShowPlacedCount();
}

void IngameInvenController::ShowPlacedCount() {
    if (engine::Text* text = CurrentCountText.Get())
        text->text =
            std::to_string(BattleManager::GetInstance()->GetCurrentUnitCount(unitFilterState));
}

void IngameInvenController::InitInven(int unitType, int sortType) {
    engine::GameObject* parent = InvenItemParent.Get();
    if (parent == nullptr)
        return;
    for (int i = parent->ChildCount(); i-- > 0;) {
        engine::GameObject* card = parent->GetChild(i);
        card->SetActive(false);
        Destroy(card);
    }
    const auto records = GameData::InvenData.GetInventoryDataList(
        ArmyListType::OnlyNotTargetDeck, static_cast<ArmyListSortType>(sortType), CurrentDeck());
    if (!records)
        return;
    float x = kCardSpacing * 0.5f;
    for (const auto& record : *records) {
        const CharacterData* row = RowOf(*record);
        if (row == nullptr || row->unitType != unitType)
            continue;
        engine::GameObject* card = ResourceManager::GetInstance()->Instantiate(kCardPrefab);
        if (card == nullptr)
            return;
        card->SetParent(parent, false);
        card->GetTransform()->SetLocalScale(glm::vec3(0.7f));
        if (auto* rect = dynamic_cast<engine::RectTransform*>(card->GetTransform()))
            rect->SetAnchoredPosition({x, 0.0f});
        x += kCardSpacing;
        if (ArmyUIUnit* unit = card->GetComponent<ArmyUIUnit>())
            unit->invendata = record;
    }
    MarkUpgrades();
}

void IngameInvenController::CreatePointerImgae(ArmyUIUnit* /*ArmyUIData*/,
                                               std::shared_ptr<InventoryData> invendata) {
    engine::GameObject* card = ResourceManager::GetInstance()->Instantiate(kCardPrefab);
    if (card == nullptr)
        return;
    card->SetName("MousePointerImage");
    // Under the board itself, apart from the cards of the records.
    card->SetParent(GetGameObject(), false);
    card->GetTransform()->SetLocalScale(glm::vec3(0.7f));
    if (auto* rect = dynamic_cast<engine::RectTransform*>(card->GetTransform()))
        rect->SetAnchoredPosition({999.0f, 999.0f});
    if (ArmyUIUnit* unit = card->GetComponent<ArmyUIUnit>()) {
        unit->invendata = std::move(invendata);
        unit->IsPointerImage = true;
    }
    invenMoveImage = card;
}

void IngameInvenController::InvenMergeIconUpdate(int /*CharCode*/) {
    MarkUpgrades();
}

void IngameInvenController::MarkUpgrades() {
    engine::GameObject* parent = InvenItemParent.Get();
    const InventoryArray* records = GameData::InvenData.GetInvenData(CurrentDeck());
    if (parent == nullptr || records == nullptr || !GameBalance::characterData)
        return;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        ArmyUIUnit* card = parent->GetChild(i)->GetComponent<ArmyUIUnit>();
        if (card == nullptr || !card->invendata)
            continue;
        const InventoryData& mine = *card->invendata;
        const bool hasNextTier =
            GameBalance::characterData->GetNextTierCharacterIndex(mine.char_code, false) != -1;
        card->UpgradeMark = false;
        for (const auto& other : *records) {
            if (hasNextTier && other->char_code == mine.char_code &&
                other->army_idx != mine.army_idx) {
                card->UpgradeMark = true;
                break;
            }
        }
    }
}

void IngameInvenController::ResetField() {
    PickingManager* picking = PickingManager::GetInstance();
    if (engine::GameObject* field = picking->friendUnitParent.Get()) {
        for (int i = field->ChildCount(); i-- > 0;)
            if (Unit* unit = field->GetChild(i)->GetComponent<Unit>())
                unit->ChangeState(State_Die::Instance());
    }
    InitInven(unitFilterState, InvenSortDropDown + 1);
    if (StageUIController* screen = picking->UIController.Get())
        screen->UpdateBattleStation(0);
}
