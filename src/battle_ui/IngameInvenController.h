#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/EventHandlers.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Text.h"

class ArmyUIUnit;
class StageUIController;
class InventoryData;

/// The merge inventory board of the battle screen (least form): one card per unplaced record of
/// the deck being played, of the unit type of its filter; a card pressed takes its unit onto the
/// field. It tells the board code whether the pointer is over it, and keeps the counts it shows
/// in plain fields.
class IngameInvenController : public engine::Component,
                              public engine::IPointerEnterHandler,
                              public engine::IPointerExitHandler {
    ENGINE_COMPONENT(IngameInvenController)
public:
    static void Reflect(engine::TypeBuilder<IngameInvenController>& builder);

    static constexpr const char* kCardPrefab = "prefab/Ingame/InvenItem";
    /// Cards stand in one row this far apart, from the left edge of the card parent.
    static constexpr float kCardSpacing = 130.0f;

    /// Refreshes the counts of the two filter buttons (unplaced army units and heroes of the
    /// current deck), the deck's inventory size and the placed count of the filter's type.
    void UpdateFilterBtnCount();
    /// Selects the filter (1 army units, 2 heroes) and shows its maximum and placed count;
    /// nothing when it is already selected. The cards are not rebuilt.
    void OnClickUnitFilter(int FilterUnitType);
    /// Destroys every card and makes one for every unplaced record of the current deck of
    /// `unitType`, marked for upgrade when another record of the deck merges with it.
    void InitInven(int unitType, int sortType);
    /// The card that follows the pointer for the record ("MousePointerImage", parked at
    /// (999, 999)), kept as invenMoveImage.
    void CreatePointerImgae(ArmyUIUnit* ArmyUIData, std::shared_ptr<InventoryData> invendata);
    /// Marks the cards for upgrade again.
    void InvenMergeIconUpdate(int CharCode);
    /// Before the battle: every unit on the friendly field returns to the inventory, the cards
    /// are rebuilt and the friendly count refreshed.
    void ResetField();

    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    bool AutoPickProgress = false;
    /// The board is open or sliding open.
    bool openInventory = false;
    /// The battle's heads-up display, set by it.
    engine::Ref<StageUIController> stageUI;
    engine::Ref<engine::GameObject> ingamePopup;
    bool pointerIn = false;
    bool sellBtnPointerIn = false;
    engine::Ref<engine::GameObject> invenMoveImage;
    bool invenCreateUnit = false;
    int unitFilterState = 1;
    engine::Ref<engine::Text> CurrentCountText;
    /// The sort choice; its value + 1 is the sort order.
    int InvenSortDropDown = 0;
    engine::Ref<engine::GameObject> InvenItemParent;

    // What the board shows (kept instead of drawn).
    int ArmyFilterCount = 0;
    int HeroFilterCount = 0;
    int InventorySize = 0;
    int FilterMaxCount = 0;

protected:
    /// Hands the card parent and itself to the placement board.
    void Awake() override;
    /// The card following the pointer goes once no unit is dragged.
    void LateUpdate() override;

private:
    void ShowPlacedCount();
    void MarkUpgrades();
};
