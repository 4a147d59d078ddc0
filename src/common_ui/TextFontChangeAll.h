#pragma once

#include <string>

#include "engine/core/Component.h"

/// Gives every text widget of the loaded scenes, shown or hidden, the Thai font while the
/// interface language is Thai. Fonts are resource paths.
class TextFontChangeAll : public engine::Component {
    ENGINE_COMPONENT(TextFontChangeAll)
public:
    static void Reflect(engine::TypeBuilder<TextFontChangeAll>& builder);

    std::string Thiafont;
    std::string publicFont;  // kept for the interface designer; the rule never reads it

    void ChangeFont();
};
