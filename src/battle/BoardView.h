#pragma once

#include <memory>

class InventoryData;

/// What the placement rules ask of the merge board (the inventory of unplaced units before the
/// battle): exactly the calls and the gesture flags they read. The board implements it and binds
/// itself when it is created (PickingManager::invenController); with none bound, placement by
/// pointer works on the field alone.
class BoardView {
public:
    virtual ~BoardView() = default;

    // --- Gesture state ------------------------------------------------------------------------
    /// An automatic placement is running.
    virtual bool IsAutoPickProgress() const = 0;
    /// The board's own popup is open.
    virtual bool HasIngamePopup() const = 0;
    /// The pointer is over the board.
    virtual bool PointerIn() const = 0;
    /// The pointer is over the sell button.
    virtual bool SellBtnPointerIn() const = 0;
    /// A drag card follows the pointer.
    virtual bool HasInvenMoveImage() const = 0;
    /// The dragged unit was taken from the board (`invenCreateUnit`).
    virtual bool InvenCreateUnit() const = 0;
    virtual void SetInvenCreateUnit(bool created) = 0;

    // --- The list -----------------------------------------------------------------------------
    /// The drag card of an entry, under the board.
    virtual void CreatePointerImgae(std::shared_ptr<InventoryData> invendata) = 0;
    /// Refreshes the filter counts, the inventory size and the placed count.
    virtual void UpdateFilterBtnCount() = 0;
    /// Selects the kind listed (1 army units, 2 heroes); nothing when it is already selected.
    virtual void OnClickUnitFilter(int FilterUnitType) = 0;
    /// Rebuilds the cards of the unplaced units of `unitType` in `sortType` order.
    virtual void InitInven(int unitType, int sortType) = 0;
    /// The sort order the board selects.
    virtual int SortType() const = 0;
    /// Marks the cards that have a merge partner again.
    virtual void InvenMergeIconUpdate(int CharCode) = 0;
    /// Shows the placed count of the kind selected (`CurrentCountText`).
    virtual void UpdateCurrentCountText() = 0;
};
