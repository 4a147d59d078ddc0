#pragma once

#include <memory>

#include "battle_ui/IngamePopup.h"

class ArmyUIUnit;
class InventoryData;

/// The sell popup: the offered unit on a card, its price and the OK and cancel buttons. Cancel
/// always stays and ends the board's drag; the unit stays where it is.
class IngameSellPopup : public IngamePopup {
    ENGINE_COMPONENT(IngameSellPopup)
public:
    static void Reflect(engine::TypeBuilder<IngameSellPopup>& builder);

    /// Main text, OK (the action or a close), cancel (UnitSellCancle; `CanaleCallback` and
    /// `OnlyCheck` are not looked at), anchored at (0, 0).
    void ShowIngamePopup(const std::string& maintext, std::function<void()> OkCallback,
                         std::function<void()> CanaleCallback, bool OnlyCheck) override;
    /// The price with thousands separators.
    void SetBtnGoldCount(int gold);
    void SetSellTargetUI(const std::shared_ptr<InventoryData>& invendata);
    void UnitSellCancle();

    engine::Ref<ArmyUIUnit> armyuiUnit;
    engine::Ref<engine::Text> SellGoldCountText;
};
