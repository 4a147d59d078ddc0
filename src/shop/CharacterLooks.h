#pragma once

#include <memory>
#include <string>

#include "engine/io/Sprite.h"

/// The pictures a character card takes from a character row: frames and background by rarity 1
/// to 4, the element icon by `specification` and the story (faction) icon by `unitStory`. Each
/// gives the sprite path, or the empty text for a value without a picture (the card then keeps
/// the one it has).
struct CharacterLooks {
    static std::string HeroFrame(int rarity);
    static std::string UnitFrame(int rarity);
    static std::string Background(int rarity);
    static std::string ElementIcon(int specification);
    static std::string StoryIcon(int unitStory);
    /// The sprite at `path`; nullptr for the empty path or a missing sprite.
    static std::shared_ptr<engine::Sprite> Load(const std::string& path);
};
