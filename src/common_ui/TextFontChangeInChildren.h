#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

/// Swaps the font of every text widget below its object by the interface language: Thai has a
/// font of its own, every other language shares the common font. Fonts are resource paths; an
/// empty path means the font is not set.
class TextFontChangeInChildren : public engine::Component {
    ENGINE_COMPONENT(TextFontChangeInChildren)
public:
    static void Reflect(engine::TypeBuilder<TextFontChangeInChildren>& builder);

    std::string _thaiFont;
    std::string _allFont;

    /// Applies the rule for the language of the settings record (not Thai while there is no
    /// record).
    void ChangeFont();
    /// Applies the rule for a language code, Thai being "th".
    void ChangeFontLogin(const std::string& code);
    /// Gives that widget the Thai font when one is set.
    void ChangeOneFontToThai(engine::Text* txt);

private:
    void Apply(bool thai);
};
