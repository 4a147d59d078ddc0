/*
 * Creates, finds and ends the looping effects hung on a unit. Attach gives the object the effect's
 * name and the owner as parent, which is what lets Stop find it later by name when the caller
 * passes no object.
 */
#include "battle/BuffEffects.h"

#include "battle/EffectManager.h"
#include "battle/Unit.h"
#include "engine/core/Transform.h"

EffectAutoDestroy* BuffEffects::FindOnOwner(const Unit& owner, const std::string& name) {
    const engine::GameObject* object = owner.GetGameObject();
    for (int i = 0; i < object->ChildCount(); ++i) {
        const engine::GameObject* child = object->GetChild(i);
        // An effect already marked for destruction is passed over, so a live one of the same name
        // behind it can be found.
        if (child->Name() == name && !child->IsDestroyMarked())
            return child->GetComponent<EffectAutoDestroy>();
    }
    return nullptr;
}

engine::GameObject* BuffEffects::Attach(Unit& owner, const std::string& name,
                                        const glm::vec3& localPosition) {
    engine::GameObject* effect = EffectManager::GetInstance()->GetCreateEffectObject(name, 10.0f);
    if (effect == nullptr)
        return nullptr;
    effect->SetName(name);
    effect->SetParent(owner.GetGameObject());
    effect->GetTransform()->SetLocalPosition(localPosition);
    if (EffectAutoDestroy* looping = effect->GetComponent<EffectAutoDestroy>())
        looping->SetLoopStart();
    return effect;
}

void BuffEffects::Stop(const Unit& owner, engine::GameObject* effectobj, const std::string& name) {
    EffectAutoDestroy* effect = nullptr;
    // A given object settles the choice: if it lacks the component, nothing is stopped and the
    // name is not tried.
    if (effectobj != nullptr)
        effect = effectobj->GetComponent<EffectAutoDestroy>();
    else if (!name.empty())
        effect = FindOnOwner(owner, name);
    if (effect != nullptr)
        effect->SetLoopStop();
}
