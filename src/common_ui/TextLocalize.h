#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

/// Fills the text widget on the same object from a localisation key each time the object is
/// shown, so a language change shows up the next time the screen opens.
class TextLocalize : public engine::Component {
    ENGINE_COMPONENT(TextLocalize)
public:
    static void Reflect(engine::TypeBuilder<TextLocalize>& builder);

    /// The key, set when the interface is designed.
    std::string _localStr;
    /// The text widget on the same object, found when shown.
    engine::Ref<engine::Text> _text;

protected:
    void OnEnable() override;
};
