/*
 * Looks up a profile id in the profile item table and puts the sprite of its image path on the
 * given image.
 */
#include "guild/GuildProfileImage.h"

#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "engine/ui/Image.h"
#include "tables/GameBalance.h"
#include "tables/ProfileItemData.h"

void GuildProfileImage::Show(engine::Image* image, int profileId,
                             const std::shared_ptr<engine::Sprite>& fallback) {
    if (!image)
        return;
    std::shared_ptr<engine::Sprite> sprite;
    if (const ProfileItemData* table = GameBalance::profileItemData.get()) {
        if (const ProfileItem* item = table->GetProfile(profileId))
            sprite = engine::Resources::Load<engine::Sprite>(item->itemImage);
    }
    // Assigned on every path past the null test, so a reused image cannot keep an earlier sprite
    // when the table, the item or the sprite is missing.
    image->sprite = sprite ? sprite : fallback;
}
