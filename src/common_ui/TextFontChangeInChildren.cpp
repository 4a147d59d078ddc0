/*
 * Sets fonts on the text widgets below one object. ChangeFont and ChangeFontLogin each reduce
 * their language source to a yes or no for Apply, which does the walk; ChangeOneFontToThai
 * bypasses both for a single widget and checks no language.
 */
#include "common_ui/TextFontChangeInChildren.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Text.h"
#include "state/GameData.h"
#include "state/UserSetting.h"

ENGINE_REGISTER_COMPONENT(TextFontChangeInChildren);

void TextFontChangeInChildren::Reflect(engine::TypeBuilder<TextFontChangeInChildren>& builder) {
    builder.Field("_thaiFont", &TextFontChangeInChildren::_thaiFont)
        .Field("_allFont", &TextFontChangeInChildren::_allFont);
}

void TextFontChangeInChildren::ChangeFont() {
    const bool thai = GameData::mySettingData &&
                      GameData::mySettingData->GetLanguage() == LanguageSetting::LanguageThai;
    Apply(thai);
}

// Takes the language from the caller, so it does not depend on a settings record being there.
void TextFontChangeInChildren::ChangeFontLogin(const std::string& code) {
    Apply(code == UserSetting::SETTING_LANG_TH);
}

void TextFontChangeInChildren::ChangeOneFontToThai(engine::Text* txt) {
    if (txt && !_thaiFont.empty())
        txt->font = _thaiFont;
}

void TextFontChangeInChildren::Apply(bool thai) {
    if (thai) {
        // Without a Thai path the widgets keep the font they have; the common font is not used in
        // its place.
        if (_thaiFont.empty())
            return;
        for (engine::Text* t : GetComponentsInChildren<engine::Text>(true))
            t->font = _thaiFont;
        return;
    }
    if (_allFont.empty())
        return;
    const auto texts = GetComponentsInChildren<engine::Text>(true);
    // The first widget tells whether the panel already carries the common font.
    if (texts.empty() || texts.front()->font == _allFont)
        return;
    for (engine::Text* t : texts)
        t->font = _allFont;
}
