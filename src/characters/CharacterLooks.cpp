/*
 * Turns table values such as rarity, element, faction and tier into resource paths, text keys and
 * widget states for character cards and screens. The path functions answer an unknown value with
 * an empty string, and SetSprite refuses an empty path, so the two can be chained without a check
 * between them. FindStars collects the star images that ShowStars later switches. LoadModel and
 * ClearModels form a pair around a model anchor and its camera. Nothing is kept here between
 * calls; the state lives in the widgets passed in.
 */
#include "characters/CharacterLooks.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common_ui/ViewCharacterRotate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "engine/scene/SphereCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/ResourceManager.h"
#include "state/LocalManager.h"

namespace {

const char* const kCharacterHeroFrames[] = {
    "Sprites/PlayerInfo/HeroFrame_Nomal", "Sprites/PlayerInfo/HeroFrame_Rare",
    "Sprites/PlayerInfo/HeroFrame_Hero", "Sprites/PlayerInfo/HeroFrame_Legend"};
const char* const kCharacterUnitFrames[] = {
    "Sprites/PlayerInfo/Frame_Nomal", "Sprites/PlayerInfo/Frame_Rare",
    "Sprites/PlayerInfo/Frame_Hero", "Sprites/PlayerInfo/Frame_Legend"};
const char* const kCharacterBackgrounds[] = {
    "Sprites/PlayerInfo/HeroBackground_Nomal", "Sprites/PlayerInfo/HeroBackground_Rare",
    "Sprites/PlayerInfo/HeroBackground_Hero", "Sprites/PlayerInfo/HeroBackground_Legend"};

// The array reference fixes the length at four, so a table of another size does not compile and
// the range check always matches it. Rarity 4 reads index 3; rarity 5 gives an empty path here,
// although RarityKey and ShowRarity accept it.
std::string CharacterLookOfRarity(const char* const (&paths)[4], int rarity) {
    return rarity >= 1 && rarity <= 4 ? paths[rarity - 1] : "";
}

}  // namespace

std::string CharacterLooks::HeroFrame(int rarity) {
    return CharacterLookOfRarity(kCharacterHeroFrames, rarity);
}

std::string CharacterLooks::UnitFrame(int rarity) {
    return CharacterLookOfRarity(kCharacterUnitFrames, rarity);
}

std::string CharacterLooks::Background(int rarity) {
    return CharacterLookOfRarity(kCharacterBackgrounds, rarity);
}

// Zero is a real element here, whereas FactionIcon and the rarity lookups start at 1, so a
// zero-initialised value shows the light icon rather than nothing.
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
            return "";
    }
}

std::string CharacterLooks::FactionIcon(int unitStory) {
    switch (unitStory) {
        case 1:
            return "Sprites/IngameUI/Renewal/Ingame_Viking";
        case 2:
            return "Sprites/IngameUI/Renewal/Ingame_Middle";
        case 3:
            return "Sprites/IngameUI/Renewal/Ingame_Tribe";
        default:
            return "";
    }
}

// An empty thumbnail still gives a non-empty path, so SetSprite's empty check does not catch it
// and the outcome rests on the load.
std::string CharacterLooks::Portrait(const std::string& thumbnail) {
    return "UITexture/Character/" + thumbnail;
}

std::string CharacterLooks::RarityKey(int rarity) {
    // Rarities start at 1, hence the base one below the first key: rarity 3 gives "20062".
    return rarity >= 1 && rarity <= 5 ? std::to_string(20059 + rarity) : "";
}

bool CharacterLooks::SetSprite(engine::Image* image, const std::string& path) {
    if (!image || path.empty())
        return false;
    auto sprite = engine::Resources::Load<engine::Sprite>(path);
    // The image is touched only after the load has succeeded, which is what keeps its old picture
    // on failure.
    if (!sprite)
        return false;
    image->sprite = std::move(sprite);
    return true;
}

float CharacterLooks::GaugeWidth(int have, int need, float width) {
    if (need <= 0)
        return width;
    // The cast comes before the division, since integer division would drop the fraction. With a
    // width of 127, 5 of 20 gives 31.75, and 30 of 20 is clamped from 1.5 to the full 127.
    const float ratio = static_cast<float>(have) / static_cast<float>(need);
    return width * std::clamp(ratio, 0.0f, 1.0f);
}

std::vector<engine::Ref<engine::Image>> CharacterLooks::FindStars(engine::GameObject& card) {
    std::vector<engine::Ref<engine::Image>> stars;
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* star = card.FindChild("Stars/Star_" + std::to_string(i));
        // A missing star is still added as null, so that the index in the list stays equal to the
        // star's number.
        stars.emplace_back(star ? star->GetComponent<engine::Image>() : nullptr);
    }
    return stars;
}

void CharacterLooks::ShowStars(int tier, const std::vector<engine::Ref<engine::Image>>& stars,
                               engine::Image* badge, engine::Text* badgeText) {
    // Cards may be filled again with a lower tier, so stars left on by an earlier call have to go
    // off first.
    for (const auto& image : stars) {
        if (image)
            image->GetGameObject()->SetActive(false);
    }
    if (tier < 5) {
        // The smaller of tier and list size bounds the loop: tier 3 lights stars 0 to 2, tier 0 or
        // below lights none, and a short list is not overrun.
        for (int i = 0; i < std::min<int>(tier, static_cast<int>(stars.size())); ++i) {
            if (stars[i])
                stars[i]->GetGameObject()->SetActive(true);
        }
        if (badge)
            badge->GetGameObject()->SetActive(false);
    } else {
        if (badge)
            badge->GetGameObject()->SetActive(true);
        if (badgeText)
            badgeText->text = std::to_string(tier);
    }
}

engine::GameObject* CharacterLooks::LoadModel(const std::string& model, engine::GameObject* anchor,
                                              engine::GameObject* camera,
                                              ViewCharacterRotate* rotate, float height,
                                              float yaw) {
    if (camera)
        camera->SetActive(true);
    engine::GameObject* made = ResourceManager::GetInstance()->Instantiate(model);
    if (!made || !anchor) {
        // Without an anchor the new instance would have no place in the view, so it is destroyed
        // here, and the camera switched on above goes off again.
        if (made)
            engine::Object::Destroy(made);
        if (camera)
            camera->SetActive(false);
        return nullptr;
    }
    // Parenting comes first because the position and angles set next are relative to the anchor.
    // Models already under it stay, so a caller that wants a single one calls ClearModels
    // beforehand.
    made->SetParent(anchor, false);
    made->GetTransform()->SetLocalPosition({0.0f, height, 0.0f});
    made->GetTransform()->SetLocalEulerAngles({0.0f, yaw, 0.0f});
    // The model is for the eye: it takes no part in the lobby's ray casts.
    if (auto* collider = made->GetComponent<engine::SphereCollider>())
        collider->SetEnabled(false);
    if (rotate)
        rotate->_charTrans = made->GetTransform();
    return made;
}

void CharacterLooks::ClearModels(engine::GameObject* anchor, engine::GameObject* camera) {
    if (anchor) {
        for (int i = 0; i < anchor->ChildCount(); ++i)
            engine::Object::Destroy(anchor->GetChild(i));
    }
    if (camera)
        camera->SetActive(false);
}

void CharacterLooks::ShowRarity(int rarity, const RaritySprites& sprites, engine::Image* emblem,
                                engine::Image* ribbon, engine::Text* name) {
    // An earlier call with rarity 1 may have hidden the emblem, so it is shown again before the
    // rarity is looked at.
    if (emblem)
        emblem->GetGameObject()->SetActive(true);
    std::shared_ptr<engine::Sprite> emblemSprite;
    std::shared_ptr<engine::Sprite> ribbonSprite;
    switch (rarity) {
        case 1:
            ribbonSprite = sprites.commonRibbon;
            break;
        case 2:
            emblemSprite = sprites.rare;
            ribbonSprite = sprites.rareRibbon;
            break;
        case 3:
            emblemSprite = sprites.epic;
            ribbonSprite = sprites.epicRibbon;
            break;
        case 4:
        // Rarities 4 and 5 share emblem and ribbon and differ only in the name, "20063" against
        // "20064".
        case 5:
            emblemSprite = sprites.legendary;
            ribbonSprite = sprites.legendaryRibbon;
            break;
        default:
            return;
    }
    if (emblem) {
        if (rarity == 1) {
            emblem->GetGameObject()->SetActive(false);
        } else {
            emblem->sprite = std::move(emblemSprite);
            // The native size comes from the sprite, so this has to follow the assignment.
            emblem->SetNativeSize();
        }
    }
    if (ribbon)
        ribbon->sprite = std::move(ribbonSprite);
    if (name)
        name->text = LocalManager::GetStr(RarityKey(rarity));
}
