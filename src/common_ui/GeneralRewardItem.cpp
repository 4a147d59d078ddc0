/*
 * Fills a reward slot from an item record: the icon comes from the item index, the name from its
 * string index, and the count is shown as the caller wrote it. Awake links the widgets first;
 * SetItem then writes to those that exist and fits the icon to its new sprite.
 */
#include "common_ui/GeneralRewardItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/io/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "state/LocalManager.h"
#include "tables/GameFunction.h"

ENGINE_REGISTER_COMPONENT(GeneralRewardItem);

void GeneralRewardItem::Reflect(engine::TypeBuilder<GeneralRewardItem>& builder) {
    // Looked up when created, whatever the document linked; the name bubble is optional.
    builder.Child("_icon", &GeneralRewardItem::_icon, "Image", {.replacesLink = true})
        .Child("_count", &GeneralRewardItem::_count, "Count", {.replacesLink = true})
        .Child("_bubbleText", &GeneralRewardItem::_bubbleText, "Bubble/Text",
               {.replacesLink = true, .optional = true});
}

void GeneralRewardItem::Awake() {
    engine::LinkChildren(*this);
}

void GeneralRewardItem::SetItem(const ItemData& d, const std::string& count) {
    _itemData = d;
    if (_icon)
        _icon->sprite = GameFunction::LoadItemImage(d.itemIndex);
    if (_count)
        _count->text = count;
    if (_bubbleText)
        _bubbleText->text = LocalManager::GetStr(d.stringIndex);
    // Has to follow the sprite assignment, because the size is worked out from the sprite now on
    // the icon. A missing icon arrives as null and is ignored.
    ImageSizeSet(_icon.Get());
}

void GeneralRewardItem::ImageSizeSet(engine::Image* img) {
    if (!img || !img->sprite)
        return;
    const float w = static_cast<float>(img->sprite->Width());
    const float h = static_cast<float>(img->sprite->Height());
    // Both sides serve as divisors below, so an empty sprite leaves the size as it was.
    if (w <= 0.0f || h <= 0.0f)
        return;
    const bool wide = w > h;
    // The longer side becomes kIconSide and the other is scaled by the same factor. A 130x100
    // sprite gives 65x50 and a 50x100 one gives 32.5x65; a square one takes the second branch and
    // gives 65x65.
    const float width = wide ? kIconSide : w * kIconSide / h;
    const float height = wide ? h * kIconSide / w : kIconSide;
    engine::RectTransform* rect = img->GetRectTransform();
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}
