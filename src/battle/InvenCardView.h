#pragma once

#include <memory>

class InventoryData;

/// A card of the merge board's list: the placement rules remove the card of a record that was
/// placed on the field.
class InvenCardView {
public:
    virtual ~InvenCardView() = default;
    /// The record the card shows, or null.
    virtual const std::shared_ptr<InventoryData>& InvenData() const = 0;
};
