/*
 * Checks that materials load from descriptions by resource path, and that a mesh renderer can
 * change its material without affecting another made from the same prefab. Loads yield a material
 * or null. A renderer starts on the loaded material, and its first GetMaterial call swaps in a
 * private copy, which SharedMaterial returns from then on.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/io/Resources.h"
#include "engine/io/Sprite.h"
#include "engine/scene/Material.h"
#include "engine/scene/MeshRenderer.h"
#include "support/EngineHarness.h"

using engine::Material;
using engine::MeshRenderer;
using engine::Resources;
using engine::Texture;

TEST(MaterialLoading, DescriptionsByPath) {
    testsupport::EngineHarness h;
    auto tile = Resources::Load<Material>("materials/Tile");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Name(), "Tile");
    ASSERT_NE(tile->mainTexture, nullptr);
    EXPECT_EQ(tile->mainTexture->Name(), "TileDefault");
    EXPECT_EQ(tile->mainTexture->Width(), 64);
    EXPECT_EQ(tile->color, engine::Color(1, 0.5f, 0.5f, 1));

    // Lacking a texture still gives a usable material with a null mainTexture; the two paths after
    // it give no material at all.
    auto noTexture = Resources::Load<Material>("materials/NoTexture");
    ASSERT_NE(noTexture, nullptr);
    EXPECT_EQ(noTexture->mainTexture, nullptr);
    EXPECT_EQ(Resources::Load<Material>("materials/Broken"), nullptr);
    EXPECT_EQ(Resources::Load<Material>("materials/Missing"), nullptr);
}

TEST(MeshRendererMaterial, OwnCopySwitchesTextureAloneSharedChangesAll) {
    testsupport::EngineHarness h;
    engine::GameObject* a = h.Instantiate("prefab/Tile");
    engine::GameObject* b = h.Instantiate("prefab/Tile");
    ASSERT_TRUE(a && b);
    auto* ra = a->GetComponentInChildren<MeshRenderer>();
    auto* rb = b->GetComponentInChildren<MeshRenderer>();
    ASSERT_TRUE(ra && rb);
    ASSERT_NE(ra->SharedMaterial(), nullptr);
    EXPECT_EQ(ra->SharedMaterial()->Name(), "Tile");

    auto on = Resources::Load<Texture>("textures/TileOn");
    const auto& own = ra->GetMaterial();
    EXPECT_EQ(own->Name(), "Tile");  // a copy keeps the name
    own->mainTexture = on;
    // Compares the pointers, so a second copy with equal contents would fail here.
    EXPECT_EQ(ra->GetMaterial(), own);  // copied once
    EXPECT_EQ(ra->SharedMaterial()->mainTexture, on);
    // Still the default texture, so the write above went to ra's copy and not to the loaded
    // material.
    EXPECT_EQ(rb->SharedMaterial()->mainTexture->Name(), "TileDefault");

    // A material made from a loaded one and set as the renderer's own is used as it is.
    auto made = std::make_shared<Material>(*Resources::Load<Material>("materials/Tile"));
    rb->SetMaterial(made);
    EXPECT_EQ(rb->GetMaterial(), made);
    // Changed only after SetMaterial: a copy taken there would still show TileDefault.
    made->mainTexture = on;
    EXPECT_EQ(rb->SharedMaterial()->mainTexture, on);

    // A live copy of a renderer starts from the same material.
    engine::GameObject* c = engine::Object::Instantiate(a);
    EXPECT_EQ(c->GetComponentInChildren<MeshRenderer>()->SharedMaterial()->mainTexture, on);
    rb->SetEnabled(false);
    EXPECT_FALSE(rb->Enabled());
}
