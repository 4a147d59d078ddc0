#include "common_ui/ProfilePicture.h"

#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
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
