/*
 * Walks the object trees of the active scene and of the world's survivors and overwrites text
 * fonts while the language is Thai. With another language, or no settings record, it returns
 * without touching or restoring a font.
 */
#include "common_ui/TextFontChangeAll.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "state/GameData.h"
#include "state/UserSetting.h"

ENGINE_REGISTER_COMPONENT(TextFontChangeAll);

void TextFontChangeAll::Reflect(engine::TypeBuilder<TextFontChangeAll>& builder) {
    builder.Field("Thiafont", &TextFontChangeAll::Thiafont)
        .Field("publicFont", &TextFontChangeAll::publicFont);
}

void TextFontChangeAll::ChangeFont() {
    if (!GameData::mySettingData ||
        GameData::mySettingData->GetLanguage() != LanguageSetting::LanguageThai)
        return;
    std::vector<engine::GameObject*> roots = engine::SceneManager::GetActiveScene().RootObjects();
    // The survivors have a root list of their own, so it is joined to the scene's roots before the
    // walk.
    for (engine::GameObject* root : engine::Engine::Current().GetWorld().Survivors().RootObjects())
        roots.push_back(root);
    for (engine::GameObject* root : roots)
        for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(true))
            if (t->font != Thiafont)
                t->font = Thiafont;
}
