/*
 * Turns a profile item id into a sprite in two steps, table row and then resource path, with a
 * null result passed on from either step.
 */
#include "common_ui/ProfilePicture.h"

#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Image.h"
#include "tables/GameBalance.h"
#include "tables/ProfileItemData.h"

const ProfileItem* ProfilePicture::Item(int itemId) {
    const ProfileItemData* table = GameBalance::profileItemData.get();
    return table ? table->GetProfile(itemId) : nullptr;
}

std::shared_ptr<engine::Sprite> ProfilePicture::Of(int itemId) {
    const ProfileItem* item = Item(itemId);
    return item ? engine::Resources::Load<engine::Sprite>(item->itemImage) : nullptr;
}

void ProfilePicture::ShowOn(engine::Image* image, int itemId,
                            const std::shared_ptr<engine::Sprite>& fallback) {
    if (!image)
        return;
    auto sprite = Of(itemId);
    // The image is assigned in both cases, so a null fallback clears whatever sprite it had
    // before.
    image->sprite = sprite ? sprite : fallback;
}
