/*
 * Looks up both the widget and the string on each enable, not once at creation; an object without
 * a text widget is left alone.
 */
#include "common_ui/TextLocalize.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "state/LocalManager.h"

ENGINE_REGISTER_COMPONENT(TextLocalize);

void TextLocalize::Reflect(engine::TypeBuilder<TextLocalize>& builder) {
    builder.Field("_localStr", &TextLocalize::_localStr);
}

void TextLocalize::OnEnable() {
    _text = GetComponent<engine::Text>();
    if (_text)
        _text->text = LocalManager::GetStr(_localStr);
}
