#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/EventHandlers.h"

class InventoryData;

/// One card of the merge inventory board (least form): the record it shows; pressing it takes
/// the unit onto the field to be placed.
class ArmyUIUnit : public engine::Component, public engine::IPointerDownHandler {
    ENGINE_COMPONENT(ArmyUIUnit)
public:
    /// Unless the board runs its automatic placement or shows its popup, starts dragging the
    /// card's unit (PickingManager::CreatePickingTargetCharacter).
    void OnPointerDown(engine::PointerEventData& eventData) override;

    /// The record the card shows.
    std::shared_ptr<InventoryData> invendata;
    /// Another record of the deck merges with this one.
    bool UpgradeMark = false;
    /// The card follows the pointer and takes no input.
    bool IsPointerImage = false;
};
