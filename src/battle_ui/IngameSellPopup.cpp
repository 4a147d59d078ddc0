/*
 * Fills the popup that offers a unit for sale and handles its two buttons. ShowIngamePopup sets
 * the text and wires OK and cancel, while SetBtnGoldCount and SetSellTargetUI fill the price and
 * the card and do not depend on it. Cancel runs UnitSellCancle, which first ends the drag kept in
 * the shared PickingManager and its board and then closes the popup.
 */
#include "battle_ui/IngameSellPopup.h"

#include <utility>

#include "battle/PickingManager.h"
#include "battle_ui/ArmyUIUnit.h"
#include "battle_ui/IngameInvenController.h"
#include "battle_ui/InvenItemHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "platform/Format.h"

ENGINE_REGISTER_COMPONENT(IngameSellPopup);

void IngameSellPopup::Reflect(engine::TypeBuilder<IngameSellPopup>& b) {
    b.Base<IngamePopup>()
        .Field("armyuiUnit", &IngameSellPopup::armyuiUnit)
        .Field("SellGoldCountText", &IngameSellPopup::SellGoldCountText);
}

void IngameSellPopup::ShowIngamePopup(const std::string& maintext, std::function<void()> OkCallback,
                                      std::function<void()> /*CanaleCallback*/,
                                      bool /*OnlyCheck*/) {
    if (engine::Text* text = MainText.Get())
        text->text = maintext;
    // Listeners are added, not replaced, so a second call on the same popup would make one press
    // run both actions. When an action is supplied, nothing here closes the popup after it; only a
    // missing action turns OK into a plain close.
    if (engine::Button* ok = OKBtn.Get())
        ok->onClick.AddListener([this, action = std::move(OkCallback)] {
            if (action)
                action();
            else
                OnClickCanaleBtn();
        });
    if (engine::Button* cancel = CancleBtn.Get())
        cancel->onClick.AddListener([this] { UnitSellCancle(); });
    if (auto* rect = dynamic_cast<engine::RectTransform*>(GetTransform()))
        rect->SetAnchoredPosition({0.0f, 0.0f});
}

void IngameSellPopup::SetBtnGoldCount(int gold) {
    if (engine::Text* text = SellGoldCountText.Get())
        text->text = platform::Format("{0:#,##0}", gold);
}

void IngameSellPopup::SetSellTargetUI(const std::shared_ptr<InventoryData>& invendata) {
    if (ArmyUIUnit* card = armyuiUnit.Get()) {
        card->SetArmyUnit(invendata, ArmyUIType::InGameInventory, nullptr);
        // The popup's card only shows the unit: a press on it must not become a board tap.
        if (auto* handler = card->GetGameObject()->GetComponent<InvenItemHandler>())
            handler->SetEnabled(false);
    }
}

// The board's pointer flags and sell target are reset before the picked object is destroyed, so
// the board holds no sell state from a drag that has ended.
void IngameSellPopup::UnitSellCancle() {
    PickingManager* picking = PickingManager::GetInstance();
    if (IngameInvenController* board = IngameInvenController::Of(picking->invenController)) {
        board->pointerIn = false;
        board->sellBtnPointerIn = false;
        board->sellTargetArmyIndex = 0;
    }
    picking->DestroyPickingTargetObject();
    OnClickCanaleBtn();
}
