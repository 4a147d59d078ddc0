#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "battle/BoardView.h"
#include "battle/ViewRef.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "state/RequestCallback.h"

class ArmyUIUnit;
class CharacterData;
class IngamePopup;
class StageUIController;
class Tile;
class InventoryData;
namespace engine {
class RectTransform;
}

/// The merge inventory board of the battle screen ("InvenBack"): before the battle it lists one
/// card per unplaced unit of the deck being played, of the kind of its filter, in the order of
/// its sort dropdown; a tap on a card places that unit, a press held for half a second drags it
/// onto the field or onto the sell button. Its buttons place every unit, merge equal army units
/// through the game server and send every placed unit back. It slides up when opened and down
/// (then deactivates) when closed.
class IngameInvenController : public engine::Component,
                              public engine::IPointerDownHandler,
                              public engine::IPointerEnterHandler,
                              public BoardView {
    ENGINE_COMPONENT(IngameInvenController)
public:
    static void Reflect(engine::TypeBuilder<IngameInvenController>& builder);
    /// The board a binding of the battle core holds (PickingManager::invenController), or null
    /// when none is bound or another view is.
    static IngameInvenController* Of(const ViewRef<BoardView>& binding);

    static constexpr const char* kCardPrefab = "prefab/Ingame/InvenItem";
    static constexpr const char* kPopupPrefab = "prefab/Ingame/IngamePopup";
    static constexpr const char* kSellPopupPrefab = "prefab/Ingame/IngameUnitSellPopup";
    static constexpr const char* kSelectedFilterSprite =
        "Sprites/VikingList/VikingMenu_ActivateButton";
    /// Only shown: the inventory is not refused past it here.
    static constexpr int kInventoryCap = 300;
    /// A press held this long on a card becomes a drag.
    static constexpr float kHoldSeconds = 0.5f;
    /// Auto placement spaces its units this far apart (scaled time).
    static constexpr double kAutoPickSpacing = 0.05;
    static constexpr float kCardScale = 0.7f;
    /// The closed panel deactivates once this close to its place.
    static constexpr float kCloseSnap = 5.0f;
    /// The merge confirmation is a fixed text, not a text key.
    static constexpr const char* kAutoMergeText = "오토머지 메인";

    // --- The list ------------------------------------------------------------------------------
    /// Destroys every card and makes one (scale 0.7) for every unplaced unit of the current deck
    /// of `unitType`, in `sortType` order, each marked when it has a merge partner.
    void InitInven(int unitType, int sortType) override;
    /// Selects the kind listed (1 army units, 2 heroes): highlight, rebuilt list, field maximum
    /// and placed count; nothing when it is already selected.
    void OnClickUnitFilter(int FilterUnitType) override;
    /// The dropdown changed: the list is rebuilt in its order.
    void OnValueChangeInvenSort();
    /// Unplaced units of that kind in the current deck; 0 without an array.
    int CalcInvenUnitCount(int unitType);
    /// Refreshes the two filter counts, the inventory size (red above the cap) and the placed
    /// count of the selected kind.
    void UpdateFilterBtnCount() override;
    /// Marks every card again (the argument is not looked at).
    void InvenMergeIconUpdate(int CharCode) override;
    /// Removes the first card whose unit has that army_idx.
    void DeleteInvenItem(int armyindex);
    /// The filter, auto-placement, auto-merge and reset buttons usable or not.
    void SetInvenButtonswitch(bool enalble);
    /// Closes the board (its close button): the display's field controls come back, the camera
    /// returns to the deck view and a running auto placement stops.
    void OnCliclInvenClose();
    /// The sort order the dropdown selects (its value + 1).
    int SortType() const override;

    // --- Gestures ------------------------------------------------------------------------------
    /// The drag card ("MousePointerImage") for a card (`ArmyUIData`) or an entry, under the board.
    void CreatePointerImgae(ArmyUIUnit* ArmyUIData, std::shared_ptr<InventoryData> invendata);
    /// The drag card of an entry (the placement rules' form).
    void CreatePointerImgae(std::shared_ptr<InventoryData> invendata) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;

    // --- Auto place, auto merge, reset ---------------------------------------------------------
    /// Places the unit on the first free fitting tile, from the tile added last; nothing when
    /// none is free or its kind has reached its limit.
    void UnitAutoFindPicking(const std::shared_ptr<InventoryData>& entry);
    void AutoPickConfirm();
    void AutoMergeConfirm();
    void ResetFieldConfirm();
    /// Places every unplaced unit, one every 0.05 s, until the field is full.
    void AutoPicking();
    void AutoPickFinished();
    /// Every placed friendly unit goes back to the board, which is rebuilt.
    void ResetField();
    /// Saves the deck, then merges equal unplaced army units in pairs through the server.
    void AutoMerge();
    /// The deck save's reply: reports every pair and, after the last merge reply, reloads.
    void AutoMergeRun(const WebRequestPtr& request);
    /// The inventory reload's reply: on success the board is rebuilt and recounted.
    void InvenAutoMergeResultCallBack(const WebRequestPtr& request, bool isSuccess);
    int MergeCharacter(const InventoryData& armyindexL, const InventoryData& armyindexR) const;
    int InvenCheckMergeUnit(const InventoryData& armyindexL, const InventoryData& armyindexR) const;

    // --- Selling -------------------------------------------------------------------------------
    void OnSellUnitPointerIn();
    void OnSellUnitPointerExit();
    /// Offers the drag card's unit in the sell popup; refuses with a notice below 2 owned units
    /// and silently for heroes.
    void CheckSellUnit();
    /// OK of the sell popup.
    void OnClickSellArmy(const std::shared_ptr<InventoryData>& invendata);
    /// Sells every unplaced army unit at once (bound to no control).
    void SellAllInven();
    /// A sale's report came back: on failure the deck is reloaded and the gold count refreshed,
    /// so the card and the decks come back.
    void OnSaleReported(bool sold);

    IngamePopup* CurrentIngamePopup() const { return ingamePopup.Get(); }

    // --- What the placement rules read (see BoardView) ----------------------------------------
    bool IsAutoPickProgress() const override { return AutoPickProgress; }
    bool HasIngamePopup() const override { return ingamePopup.Get() != nullptr; }
    bool PointerIn() const override { return pointerIn; }
    bool SellBtnPointerIn() const override { return sellBtnPointerIn; }
    bool HasInvenMoveImage() const override { return invenMoveImage.Get() != nullptr; }
    bool InvenCreateUnit() const override { return invenCreateUnit; }
    void SetInvenCreateUnit(bool created) override { invenCreateUnit = created; }
    void UpdateCurrentCountText() override { ShowPlacedCount(unitFilterState); }

    // --- Widgets (set in the document) ---------------------------------------------------------
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::ScrollRect> InvenScroll;
    engine::Ref<engine::GameObject> InvenItemParent;
    engine::Ref<engine::GameObject> InvenHeight;
    engine::Ref<engine::Dropdown> InvenSortDropDown;
    engine::Ref<engine::Button> HeroFilterBtn;
    engine::Ref<engine::Text> HeroFilterBtnText;
    engine::Ref<engine::Text> HeroFilterBtnCount;
    engine::Ref<engine::Button> NormalFilterBtn;
    engine::Ref<engine::Text> NormalFilterBtnText;
    engine::Ref<engine::Text> NormalFilterBtnCount;
    engine::Ref<engine::GameObject> FilterBtnBG;
    engine::Ref<engine::Button> AutoPickBtn;
    engine::Ref<engine::Text> AutoPickBtnText;
    engine::Ref<engine::Button> AutoMergeBtn;
    engine::Ref<engine::Button> ResetFieldBtn;
    engine::Ref<engine::Text> ResetFieldBtnText;
    engine::Ref<engine::Text> InvenMAXCountText;
    engine::Ref<engine::Text> InvenCrrentCountText;
    engine::Ref<engine::Text> CurrentCountText;
    engine::Ref<engine::Text> PickingMaxCountText;
    /// The sell button (pointer enter and exit) and the close button.
    engine::Ref<engine::GameObject> SellBtn;
    engine::Ref<engine::Button> CloseBtn;

    std::shared_ptr<engine::Sprite> BtnSelectImage;

    // --- State ---------------------------------------------------------------------------------
    engine::Ref<IngamePopup> ingamePopup;
    bool invenCreateUnit = false;
    bool sellBtnPointerIn = false;
    engine::Ref<StageUIController> stageUI;
    glm::vec2 InvenClosePos{0.0f};
    glm::vec2 InvenOpenPos{0.0f};
    bool openInventory = false;
    float ClickTimeCount = 0.0f;
    bool invenItemClick = false;
    engine::Ref<ArmyUIUnit> currentClickInvenData;
    engine::Ref<ArmyUIUnit> invenMoveImage;
    /// The entry the last drag card showed: the sell popup opened at a release sells it.
    std::shared_ptr<InventoryData> moveImageEntry;
    bool pointerIn = false;
    int sellTargetArmyIndex = 0;
    int unitFilterState = -1;
    bool AutoPickProgress = false;
    bool IsInvenDrag = false;

protected:
    void Awake() override;
    /// The gestures, before the battle.
    void Update() override;
    /// The slide.
    void FixedUpdate() override;

private:
    engine::Routine AutoDeckCorutine(std::vector<std::shared_ptr<InventoryData>> inventoryList,
                                     std::function<void()> AutoPickFinishedCallback);
    bool MergeMarkOf(const InventoryData& entry,
                     const std::vector<std::shared_ptr<InventoryData>>& all) const;
    void ShowPlacedCount(int unitType);
    void ShowPopup(const std::string& text, std::function<void()> ok);
    void CloseOwnPopup();
    void ForgetDragCard();
    // Spawns the unit of the entry on the tile; false when it could not be made.
    bool SpawnOn(const std::shared_ptr<InventoryData>& entry, const CharacterData& row, Tile* tile);
    void MergeReplied(int serial, bool ok);
    // Reloads the current deck; its reply ends an auto merge (or a sale of all units).
    void ReloadDeckForAutoMerge();
    void ShowFailureNotice();

    engine::RectTransform* InvenRectTransform = nullptr;
    engine::RectTransform* FilterBtnRT = nullptr;
    engine::RectTransform* HeroBtnRT = nullptr;
    engine::RectTransform* NormalBtnlRT = nullptr;
    engine::RoutineHandle autoPickRoutine_;
    // The auto merge in flight: its serial (a later run makes replies of an earlier one stale),
    // the merge replies still awaited and whether one failed.
    int mergeSerial_ = 0;
    int mergesAwaited_ = 0;
    bool mergeFailed_ = false;
};
