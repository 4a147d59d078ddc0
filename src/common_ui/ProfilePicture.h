#pragma once

#include <memory>

namespace engine {
class Image;
class Sprite;
}  // namespace engine
class ProfileItem;

/// Profile pictures: a portrait, a frame or a mark is a profile item id, shown as the sprite at
/// the item's `itemImage` path. The rows and popups that show players look them up here.
class ProfilePicture {
public:
    /// The profile item row of `itemId`, or nullptr (no such item, or no table loaded).
    static const ProfileItem* Item(int itemId);
    /// The sprite of profile item `itemId`, or nullptr when the table has no such item or its
    /// sprite is missing; a caller then keeps its template's picture.
    static std::shared_ptr<engine::Sprite> Of(int itemId);
    /// Shows the sprite of profile item `itemId` on `image`, or `fallback` (the template's
    /// picture) when Of finds none; nothing without an image.
    static void ShowOn(engine::Image* image, int itemId,
                       const std::shared_ptr<engine::Sprite>& fallback);
};
