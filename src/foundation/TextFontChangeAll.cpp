/*
 * Puts one font on the texts under the root objects of the active scene and of the world's
 * survivors, and does so just for the Thai language setting. With another language, or before the
 * setting data exists, nothing changes.
 */
#include "foundation/TextFontChangeAll.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/UserSetting.h"
#include "state/GameData.h"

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
    // Survivors join the same list, so one loop covers both sets of roots.
    for (engine::GameObject* root : engine::Engine::Current().GetWorld().Survivors().RootObjects())
        roots.push_back(root);
    for (engine::GameObject* root : roots)
        for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(true))
            if (t->font != Thiafont)
                t->font = Thiafont;
}
