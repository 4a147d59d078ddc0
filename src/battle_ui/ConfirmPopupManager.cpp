/*
 * Turns a template path into a popup on a canvas. Parenting comes before placing, so the anchored
 * position and the scale of 1 are written last and hold under the new parent.
 */
#include "battle_ui/ConfirmPopupManager.h"

#include "battle_ui/IngamePopup.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "services/ResourceManager.h"

ENGINE_REGISTER_COMPONENT(ConfirmPopupManager);

IngamePopup* ConfirmPopupManager::CreateConfirmPopup(const std::string& filepath,
                                                     engine::GameObject* _canvas) {
    engine::GameObject* object = ResourceManager::GetInstance()->Instantiate(filepath);
    if (object == nullptr)
        return nullptr;
    IngamePopup* popup = object->GetComponent<IngamePopup>();
    if (_canvas != nullptr)
        object->SetParent(_canvas, false);
    // Only a rectangle transform has an anchored position; an object with another transform just
    // gets the scale.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(object->GetTransform()))
        rect->SetAnchoredPosition({225.0f, 400.0f});
    object->GetTransform()->SetLocalScale(glm::vec3(1.0f));
    return popup;
}
