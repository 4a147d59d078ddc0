#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/io/Sprite.h"
#include "engine/scene/Material.h"
#include "enums/BoardEnums.h"

/// One cell of a placement board: its index (the key in the board maps and the position that
/// inventory records store), the unit object standing on it and its look (empty, occupied, merge
/// partner), drawn by a material of its own.
class Tile : public engine::Component {
    ENGINE_COMPONENT(Tile)
public:
    static void Reflect(engine::TypeBuilder<Tile>& builder);

    static constexpr const char* kMaterialPath = "Model_temp/Material/TileMaterial";
    static constexpr const char* kDefaultTexture = "UITexture/Ingame/Ingame_Tile_default";
    static constexpr const char* kMergeAssistTexture = "UITexture/Ingame/Ingame_Tile_T6";
    static constexpr const char* kUnitOnTexture = "UITexture/Ingame/Ingame_Tile_T3";
    /// The tier looks are this path followed by the tier.
    static constexpr const char* kTierTexturePrefix = "UITexture/Ingame/Ingame_Tile_T";

    /// Marks the cell occupied by `obj` and shows the occupied look.
    void SetOnTile(engine::GameObject* obj);
    /// Frees the cell and shows the empty look.
    void ResetTile();
    /// The merge-partner look when `on`, else the occupied look.
    void MergeAssistTexChange(bool on);
    /// The cell's world position.
    glm::vec3 GetTilePosition() const;
    /// The tile itself.
    Tile* GetTileObject() { return this; }
    /// Shows the tier look of the occupant ("..._T" + tier; the default look when the cell is
    /// empty or the texture is missing) when the occupant's tier differs from the last applied.
    void ChangeTileTier();

    engine::GameObject* OnTileCharacterObject() const { return ontileCharacterobject.Get(); }
    void SetOnTileCharacterObject(engine::GameObject* obj) { ontileCharacterobject = obj; }
    bool IsOnUnit() const { return isOnUnit; }
    void SetIsOnUnit(bool on) { isOnUnit = on; }
    int Index() const { return index_; }
    void SetIndex(int index) { index_ = index; }

    /// A unit stands on the cell.
    bool isOnUnit = false;
    /// The tile index, set in the board template.
    int index_ = 0;
    /// The occupant's object, or none.
    engine::Ref<engine::GameObject> ontileCharacterobject;
    /// The cell's kind, set when the board is built.
    ZUG::eTileType tiletype = ZUG::eTileType::Non;
    float color_r = 1.0f;
    float color_g = 1.0f;
    float color_b = 1.0f;
    float color_a = 1.0f;
    /// Path of the last tier texture.
    std::string TexturePath;
    int PreOnCharacterTier = 0;
    int CurrentOnCharacterTier = 0;
    /// The cell's own material (a copy of the tile material), or none when the resource or the
    /// renderer is missing.
    std::shared_ptr<engine::Material> myMaterial;
    std::shared_ptr<engine::Texture> MergeAssistTex;
    std::shared_ptr<engine::Texture> IsUnitOnTex;
    std::shared_ptr<engine::Texture> IsEmptyTex;

protected:
    /// The default tier path, the cell's own material on its first mesh renderer (or a child's)
    /// and the three looks.
    void Awake() override;

private:
    void Show(const std::shared_ptr<engine::Texture>& texture);
};
