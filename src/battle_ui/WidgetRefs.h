#pragma once

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/Format.h"

/// Writes to widgets held by handle that do nothing when the widget is gone: the battle
/// screens' optional parts (a label or a row a prefab may lack, or one destroyed meanwhile).
namespace widgetrefs {

inline void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.Get())
        t->text = std::move(value);
}

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get())
        o->SetActive(active);
}

/// An amount with its thousands grouped ("1,200,000"), as the battle screens show money.
inline std::string Grouped(long long value) {
    return platform::Format("{0:#,##0}", value);
}

/// The object's rect transform; nullptr for none or for an object that is not a widget.
inline engine::RectTransform* RectOf(engine::GameObject* object) {
    return object ? dynamic_cast<engine::RectTransform*>(object->GetTransform()) : nullptr;
}

}  // namespace widgetrefs
