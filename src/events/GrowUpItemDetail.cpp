/*
 * Fills a reward slot from the item table. Init links the widgets once, whether Awake or a caller
 * reaches it first, and SetItem can then be called repeatedly.
 */
#include "events/GrowUpItemDetail.h"

#include <string>

#include "engine/core/Reflection.h"
#include "events/RewardIcon.h"
#include "platform/Format.h"
#include "state/LocalManager.h"
#include "tables/GameBalance.h"
#include "tables/GameFunction.h"
#include "tables/ItemDatas.h"

ENGINE_REGISTER_COMPONENT(GrowUpItemDetail);

void GrowUpItemDetail::Reflect(engine::TypeBuilder<GrowUpItemDetail>& builder) {
    builder.Child("_itemIcon", &GrowUpItemDetail::_itemIcon, "Icon")
        .Child("_countText", &GrowUpItemDetail::_countText, "Count")
        .Child("_bubble", &GrowUpItemDetail::_bubble, "Bubble")
        .Child("_bubbleText", &GrowUpItemDetail::_bubbleText, "Bubble/Text");
}

void GrowUpItemDetail::Init() {
    if (_inited)
        return;
    // Set before the work, so later calls neither link again nor hide a bubble that has been shown
    // since.
    _inited = true;
    engine::LinkChildren(*this);
    if (_bubble)
        _bubble->SetActive(false);
}

void GrowUpItemDetail::Awake() {
    Init();
}

void GrowUpItemDetail::SetItem(int itemCode, int itemCount) {
    Init();
    const ItemData* item =
        GameBalance::itemData ? GameBalance::itemData->GetItem(itemCode) : nullptr;
    // An unknown item or a sprite that does not load keeps the icon's present picture. The count
    // is still written, and an unknown item's name becomes empty.
    if (_itemIcon && item) {
        if (auto sprite = GameFunction::LoadItemImage(item)) {
            _itemIcon->sprite = sprite;
            RewardIcon::FitToHeight(*_itemIcon);
        }
    }
    // The format groups thousands: 1500 is shown as "x1,500".
    if (_countText)
        _countText->text = "x" + platform::Format("{0:#,0}", itemCount);
    if (_bubbleText)
        _bubbleText->text = item ? LocalManager::GetStr(item->stringIndex) : std::string();
}
