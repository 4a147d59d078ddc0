/*
 * Maps numbers of a character row to sprite paths without loading anything; Load is the separate
 * step that fetches the sprite. The functions keep no state, and a value outside the known ones
 * gives an empty path, which Load answers with nullptr before it reaches the resources.
 */
#include "shop/CharacterLooks.h"

#include <array>

#include "engine/io/Resources.h"

namespace {

constexpr std::array<const char*, 4> kLookRarityNames = {"Nomal", "Rare", "Hero", "Legend"};

// Rarity counts from 1 and the array from 0, so rarity 3 reads entry 2 and the prefix "HeroFrame_"
// becomes "HeroFrame_Hero".
std::string LookByRarity(const char* prefix, int rarity) {
    if (rarity < 1 || rarity > 4) {
        return {};
    }
    return std::string(prefix) + kLookRarityNames[static_cast<std::size_t>(rarity - 1)];
}

}  // namespace

std::string CharacterLooks::HeroFrame(int rarity) {
    return LookByRarity("Sprites/PlayerInfo/HeroFrame_", rarity);
}

std::string CharacterLooks::UnitFrame(int rarity) {
    return LookByRarity("Sprites/PlayerInfo/Frame_", rarity);
}

std::string CharacterLooks::Background(int rarity) {
    return LookByRarity("Sprites/PlayerInfo/HeroBackground_", rarity);
}

// Zero is an element of its own here, while StoryIcon starts at 1 and has no picture for 0.
std::string CharacterLooks::ElementIcon(int specification) {
    switch (specification) {
        case 0:
            return "Sprites/CharacterInfo/Elemental_Light";
        case 1:
            return "Sprites/CharacterInfo/Elemental_Fire";
        case 2:
            return "Sprites/CharacterInfo/Elemental_Water";
        case 3:
            return "Sprites/CharacterInfo/Elemental_Wood";
        default:
            return {};
    }
}

std::string CharacterLooks::StoryIcon(int unitStory) {
    switch (unitStory) {
        case 1:
            return "Sprites/IngameUI/Renewal/Ingame_Viking";
        case 2:
            return "Sprites/IngameUI/Renewal/Ingame_Middle";
        case 3:
            return "Sprites/IngameUI/Renewal/Ingame_Tribe";
        default:
            return {};
    }
}

std::shared_ptr<engine::Sprite> CharacterLooks::Load(const std::string& path) {
    if (path.empty()) {
        return nullptr;
    }
    return engine::Resources::Load<engine::Sprite>(path);
}
