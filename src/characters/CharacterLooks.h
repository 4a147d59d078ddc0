#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine
class ViewCharacterRotate;

/// The looks every character card and screen shares: frames and backgrounds by rarity, element
/// and faction icons, portraits, tier stars' paths, and the one way a sprite goes into an image.
class CharacterLooks {
public:
    /// Hero frame, army-unit (and pet) frame and background of rarities 1 to 4; empty for any
    /// other rarity, whose template pictures stay.
    static std::string HeroFrame(int rarity);
    static std::string UnitFrame(int rarity);
    static std::string Background(int rarity);
    /// Element icon by `specification` (0 light, 1 fire, 2 water, 3 wood); empty otherwise.
    static std::string ElementIcon(int specification);
    /// Faction icon by `unitStory` (1 to 3); empty otherwise.
    static std::string FactionIcon(int unitStory);
    /// "UITexture/Character/" and the thumbnail.
    static std::string Portrait(const std::string& thumbnail);
    /// The rarity name key, "20060" to "20064" for rarities 1 to 5; empty otherwise.
    static std::string RarityKey(int rarity);

    /// Puts the sprite at `path` into the image. An empty path, or one that does not resolve,
    /// changes nothing, so the image keeps the picture it has. False when nothing was set.
    static bool SetSprite(engine::Image* image, const std::string& path);
    /// The hero-piece gauge of a card or screen: the fill `width` units wide at most, as
    /// `have` of `need` (clamped to 0 and full), and the text "have/need". A need of 0 (no
    /// hero-level row for the tier) gives the full gauge and "MAX": there is nothing to divide by.
    static float GaugeWidth(int have, int need, float width);

    /// The four tier stars "Stars/Star_0" to "Stars/Star_3" under a card, in this order; a star
    /// the card lacks is a null entry.
    static std::vector<engine::Ref<engine::Image>> FindStars(engine::GameObject& card);
    /// The tier stars of a card: every star off, then below tier 5 the first `tier` stars on
    /// and the badge hidden; from tier 5 up the badge shown with the tier and no star.
    static void ShowStars(int tier, const std::vector<engine::Ref<engine::Image>>& stars,
                          engine::Image* badge, engine::Text* badgeText);

    /// Puts `model` under a screen's model-view anchor, `height` above its origin and turned
    /// `yaw` degrees about the vertical, out of the lobby's ray casts, and hands it to the view's
    /// rotation; the camera is on while a model shows. A model that does not load, or a screen
    /// without an anchor, adds nothing and leaves the camera off. The model placed, or null.
    static engine::GameObject* LoadModel(const std::string& model, engine::GameObject* anchor,
                                         engine::GameObject* camera, ViewCharacterRotate* rotate,
                                         float height = 0.0f, float yaw = 0.0f);
    /// Destroys every model under the anchor, then switches the camera off when one is given.
    static void ClearModels(engine::GameObject* anchor, engine::GameObject* camera);

    /// The emblems and ribbons a screen's document sets, by the rarity they stand for.
    struct RaritySprites {
        std::shared_ptr<engine::Sprite> rare, epic, legendary;
        std::shared_ptr<engine::Sprite> commonRibbon, rareRibbon, epicRibbon, legendaryRibbon;
    };
    /// The rarity look of the character screens: the emblem is made visible, then rarity 1
    /// hides it and shows the common ribbon, 2 to 5 show their emblem at its own pixel size and
    /// their ribbon, with the rarity name; another rarity changes nothing more.
    static void ShowRarity(int rarity, const RaritySprites& sprites, engine::Image* emblem,
                           engine::Image* ribbon, engine::Text* name);
};
