/*
 * Keeps a board cell's occupant and its look in step. SetOnTile and ResetTile change the occupant
 * reference and the occupied flag together and then pick a texture, while ChangeTileTier picks one
 * from the occupant's character row. Each look goes through Show, which draws on the material made
 * in Awake, so no look appears before Awake has run.
 */
#include "battle/Tile.h"

#include "battle/Unit.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/scene/MeshRenderer.h"
#include "state/InventoryData.h"
#include "tables/CharacterDatas.h"
#include "tables/GameBalance.h"

ENGINE_REGISTER_COMPONENT(Tile);

void Tile::Reflect(engine::TypeBuilder<Tile>& b) {
    b.Field("index_", &Tile::index_);
}

void Tile::Awake() {
    TexturePath = kDefaultTexture;
    if (const auto source = engine::Resources::Load<engine::Material>(kMaterialPath)) {
        if (auto* renderer = GetComponentInChildren<engine::MeshRenderer>(true)) {
            // The loaded material is copied because Show writes its texture: with a shared one, a
            // change on this cell would show on other cells too.
            myMaterial = std::make_shared<engine::Material>(*source);
            renderer->SetMaterial(myMaterial);
        }
    }
    MergeAssistTex = engine::Resources::Load<engine::Texture>(kMergeAssistTexture);
    IsUnitOnTex = engine::Resources::Load<engine::Texture>(kUnitOnTexture);
    IsEmptyTex = engine::Resources::Load<engine::Texture>(kDefaultTexture);
}

void Tile::Show(const std::shared_ptr<engine::Texture>& texture) {
    if (myMaterial)
        myMaterial->mainTexture = texture;
}

void Tile::SetOnTile(engine::GameObject* obj) {
    ontileCharacterobject = obj;
    isOnUnit = true;
    Show(IsUnitOnTex);
}

void Tile::ResetTile() {
    ontileCharacterobject = nullptr;
    isOnUnit = false;
    Show(IsEmptyTex);
}

void Tile::MergeAssistTexChange(bool on) {
    Show(on ? MergeAssistTex : IsUnitOnTex);
}

glm::vec3 Tile::GetTilePosition() const {
    return GetTransform()->Position();
}

// An occupant without a usable character row keeps the previous tier, so the look stays. Example:
// with 0 applied last, a tier 3 occupant loads "..._T3" and stores 3; a second call finds 3 equal
// to 3 and loads nothing.
void Tile::ChangeTileTier() {
    int tier = 0;
    if (engine::GameObject* occupant = ontileCharacterobject.Get()) {
        tier = PreOnCharacterTier;
        const Unit* unit = occupant->GetComponent<Unit>();
        if (unit && unit->myInvenData && GameBalance::characterData) {
            if (const CharacterData* row =
                    GameBalance::characterData->GetCharacter(unit->myInvenData->char_code))
                tier = row->tier;
        }
    }
    CurrentOnCharacterTier = tier;
    if (CurrentOnCharacterTier == PreOnCharacterTier)
        return;
    std::shared_ptr<engine::Texture> texture;
    if (isOnUnit) {
        TexturePath = kTierTexturePrefix + std::to_string(tier);
        texture = engine::Resources::Load<engine::Texture>(TexturePath);
    }
    // Reached with no texture both for a cell not flagged as occupied and for a failed load.
    if (!texture) {
        TexturePath = kDefaultTexture;
        texture = IsEmptyTex;
    }
    Show(texture);
    PreOnCharacterTier = CurrentOnCharacterTier;
}
