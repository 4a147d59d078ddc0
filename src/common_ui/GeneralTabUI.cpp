/*
 * Switches a tab between two looks by handing the sprite and text colour of the wanted state to
 * one shared routine. The class stores no selected state, so the caller decides which tab is on.
 */
#include "common_ui/GeneralTabUI.h"

#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(GeneralTabUI);

void GeneralTabUI::Reflect(engine::TypeBuilder<GeneralTabUI>& builder) {
    builder.Field("_Image", &GeneralTabUI::_Image)
        .Field("_texts", &GeneralTabUI::_texts)
        .Field("_enableSpr", &GeneralTabUI::_enableSpr)
        .Field("_disableSpr", &GeneralTabUI::_disableSpr)
        .Field("_enableTextColor", &GeneralTabUI::_enableTextColor)
        .Field("_disableTextColor", &GeneralTabUI::_disableTextColor);
}

void GeneralTabUI::TabEnable() {
    Apply(_enableSpr, _enableTextColor);
}

void GeneralTabUI::TabDisable() {
    Apply(_disableSpr, _disableTextColor);
}

void GeneralTabUI::Apply(const std::shared_ptr<engine::Sprite>& sprite,
                         const engine::Color& textColor) {
    if (_Image) {
        // A look without a sprite turns the image off and leaves its old sprite assigned; the next
        // look that has one turns it on again.
        _Image->SetEnabled(sprite != nullptr);
        if (sprite)
            _Image->sprite = sprite;
    }
    for (const auto& text : _texts)
        if (text)
            text->color = textColor;
}
