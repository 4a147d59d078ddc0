/*
 * Creates, places, scales and counts effect objects, and reuses finished ones. A start gets an
 * object by key, or is given one made in advance, then sizes it and counts it. EffectAutoDestroy
 * later hands the count back and returns a kept effect through Keep. Bullets taken for reuse have
 * lists of their own. Counting comes last, because a start counted on an object that is not
 * running is given back at once.
 */
#include "battle/EffectManager.h"

#include <glm/geometric.hpp>

#include "battle/Unit.h"
#include "engine/core/Reflection.h"
#include "services/ResourceManager.h"

ENGINE_REGISTER_COMPONENT(EffectManager);

namespace {

// How each operation reads its scale factor.
enum class ScaleRule {
    Plain,   // 99 or more, and 0 or less: 1
    LookAt,  // 99 or more: 10; 0 or less: 1
    Object,  // 99 or more: 10; anything else as given
};

// A scale of 120 gives 1 under Plain and 10 under LookAt and Object; a scale of -2 gives 1, 1 and
// -2.
float Factor(ScaleRule rule, float scale) {
    switch (rule) {
        case ScaleRule::Plain:
            return (scale >= 99.0f || scale <= 0.0f) ? 1.0f : scale;
        case ScaleRule::LookAt:
            if (scale >= 99.0f)
                return 10.0f;
            return scale <= 0.0f ? 1.0f : scale;
        case ScaleRule::Object:
            return scale >= 99.0f ? 10.0f : scale;
    }
    return 1.0f;
}

void ApplyScale(EffectAutoDestroy& effect, ScaleRule rule, float scale) {
    engine::Transform* t = effect.GetTransform();
    // Multiplies the present scale, so repeated calls add up: a template of 2 with a factor of 1.5
    // becomes 3, then 4.5.
    t->SetLocalScale(t->LocalScale() * Factor(rule, scale));
}

// Once per object: replays keep the size of the first play.
void ApplyScaleOnce(EffectAutoDestroy& effect, ScaleRule rule, float scale) {
    // The first factor wins on replays, whatever later calls pass. RestoreFresh clears the flag
    // together with the scale, so a reused kept effect is scaled anew.
    if (effect.SetEffectSclae)
        return;
    ApplyScale(effect, rule, scale);
    effect.SetEffectSclae = true;
}

void Place(EffectAutoDestroy& effect, const glm::vec3& position) {
    engine::Transform* t = effect.GetTransform();
    // The local position is cleared first, then the world position is set, which holds under a
    // parent too.
    t->SetLocalPosition({0.0f, 0.0f, 0.0f});
    t->SetPosition(position);
}

// At the parent's position, facing the target; the identity when the two nearly coincide.
void PlaceLookingAt(EffectAutoDestroy& effect, const engine::Transform& parent,
                    const engine::Transform& target) {
    const glm::vec3 from = parent.Position();
    Place(effect, from);
    const glm::vec3 offset = target.Position() - from;
    const float distance = glm::length(offset);
    const glm::vec3 direction = distance > 0.00001f ? offset / distance : glm::vec3(0.0f);
    effect.GetTransform()->SetRotation(engine::Transform::LookRotation(direction));
}

}  // namespace

bool EffectManager::Refused() const {
    // With a maximum of 30, a start at a count of 30 still passes and makes it 31; the next is
    // refused until an effect ends. Bullets and GetCreateEffectObject do not ask this, so they can
    // push the count higher.
    return isEffectOff || effectCount > EffectMaxCount;
}

std::string EffectManager::GetEffectPath(const std::string& key) {
    // A path already in the map wins over the default one. A key without an entry gets the default
    // path plus the key, stored so that it is built only once.
    if (auto it = EffectPathmap.find(key); it != EffectPathmap.end())
        return it->second;
    std::string path = std::string(Defaultpath) + key;
    EffectPathmap.emplace(key, path);
    return path;
}

EffectAutoDestroy* EffectManager::Make(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance();
    // The mapped path is tried first, then the key itself, so a key may also be a complete
    // resource path.
    engine::GameObject* object = resources->Instantiate(GetEffectPath(key));
    if (!object)
        object = resources->Instantiate(key);
    if (!object)
        return nullptr;
    return object->AddComponent<EffectAutoDestroy>();
}

EffectAutoDestroy* EffectManager::MakeKept(const std::string& key) {
    return MakeKept(key, kept_);
}

EffectAutoDestroy* EffectManager::MakeKept(
    const std::string& key,
    std::unordered_map<std::string, std::vector<engine::Ref<EffectAutoDestroy>>>& lists) {
    auto kept = lists.find(key);
    if (kept != lists.end()) {
        std::vector<engine::Ref<EffectAutoDestroy>>& waiting = kept->second;
        while (!waiting.empty()) {
            EffectAutoDestroy* effect = waiting.back().Get();
            // Removed before the checks, so an unusable entry is dropped for good and the loop
            // must end.
            waiting.pop_back();
            // Destroyed (a scene change) or about to be: never handed out again.
            if (!effect || !effect->waiting_ || effect->GetGameObject()->IsDestroyMarked())
                continue;
            effect->waiting_ = false;
            // Restored while still hidden: showing the object plays its particles, which must
            // already have the template's loop flag and duration.
            effect->RestoreFresh();
            effect->GetGameObject()->SetActive(true);
            return effect;
        }
    }
    EffectAutoDestroy* effect = Make(key);
    if (!effect)
        return nullptr;
    // The list is made only once a copy exists, so a key that cannot be loaded leaves no entry.
    if (kept == lists.end())
        kept = lists.try_emplace(key).first;
    effect->keeper_ = this;
    // The pointer survives growth of the map, since an unordered_map does not move its elements
    // when it rehashes. Erasing the entry would leave it dangling.
    effect->keptList_ = &kept->second;
    // Must run before the caller places or scales the copy, or later reuses would start from those
    // changed values.
    effect->RememberFresh();
    return effect;
}

void EffectManager::Keep(EffectAutoDestroy& effect) {
    // Hiding also makes the effect release its outstanding starts, so the count is settled even
    // when HandBack ends it early.
    effect.GetGameObject()->SetActive(false);
    // A second listing would let one object be handed to two starts.
    if (effect.waiting_)
        return;  // listed already
    effect.waiting_ = true;
    effect.keptList_->emplace_back(&effect);
}

void EffectManager::Count(EffectAutoDestroy& effect) {
    // Raised before CountStart, which may give the start back at once: without a particle system
    // the count goes from 5 to 6 and back to 5.
    ++effectCount;
    effect.CountStart(*this);
}

bool EffectManager::CreateEffect(const std::string& key, const glm::vec3& position, float scale) {
    if (Refused())
        return false;
    EffectAutoDestroy* effect = MakeKept(key);
    if (!effect)
        return false;
    Place(*effect, position);
    // No once-only guard is needed, as MakeKept returns either a new copy or one back at its
    // template scale.
    ApplyScale(*effect, ScaleRule::Plain, scale);
    Count(*effect);
    return true;
}

bool EffectManager::CreateEffect(const std::string& key, const glm::vec3& position, bool isloop,
                                 float lifetime, float scale) {
    if (Refused())
        return false;
    EffectAutoDestroy* effect = MakeKept(key);
    if (!effect)
        return false;
    effect->SetEffectData(isloop, lifetime);
    Place(*effect, position);
    ApplyScaleOnce(*effect, ScaleRule::Plain, scale);
    Count(*effect);
    return true;
}

engine::GameObject* EffectManager::CreateBulletEffect(const std::string& key,
                                                      const glm::vec3& position, float scale) {
    // Made without a keeper, so the object is destroyed when its particles end, and HandBack
    // returns false for it.
    EffectAutoDestroy* effect = Make(key);
    if (!effect)
        return nullptr;
    Place(*effect, position);
    ApplyScale(*effect, ScaleRule::Plain, scale);
    Count(*effect);
    return effect->GetGameObject();
}

engine::GameObject* EffectManager::TakeBulletEffect(const std::string& key,
                                                    const glm::vec3& position, float scale) {
    // Separate lists keep objects that may still carry a projectile from being reused as plain
    // effects of the same key.
    EffectAutoDestroy* effect = MakeKept(key, keptBullets_);
    if (!effect)
        return nullptr;
    // A new copy is the scene's last root: the contact step delivers first contacts in that
    // order, so a reused bullet takes the same place.
    effect->GetGameObject()->SetAsLastSibling();
    Place(*effect, position);
    ApplyScale(*effect, ScaleRule::Plain, scale);
    Count(*effect);
    return effect->GetGameObject();
}

bool EffectManager::CreateLookAtTargetEffect(const std::string& key, engine::Transform* parent,
                                             engine::Transform* target, bool /*isloop*/,
                                             float /*lifetime*/, float scale) {
    // Missing transforms are refused before anything is made, so no copy is left unplaced and
    // uncounted.
    if (Refused() || !parent || !target)
        return false;
    EffectAutoDestroy* effect = MakeKept(key);
    if (!effect)
        return false;
    PlaceLookingAt(*effect, *parent, *target);
    ApplyScaleOnce(*effect, ScaleRule::LookAt, scale);
    Count(*effect);
    return true;
}

engine::GameObject* EffectManager::PreCreateEffect(const std::string& key, Unit* unit) {
    EffectAutoDestroy* effect = Make(key);
    if (!effect)
        return nullptr;
    // Being bound to a unit is what makes the effect hide at its end instead of being destroyed,
    // so it can be played again.
    effect->UseUnit = unit;
    if (effect->particle)
        effect->particle->Stop(true);
    engine::GameObject* object = effect->GetGameObject();
    object->SetActive(false);
    // The shared parent is created on first use, and again if the reference has become empty.
    if (!UnitEffectPool)
        UnitEffectPool = engine::GameObject::Create("Effect");
    object->SetParent(UnitEffectPool.Get());
    return object;
}

void EffectManager::PlayEffect(engine::GameObject* effectObject, const glm::vec3& position,
                               float scale) {
    // The caller holds this object between plays, and it may have been destroyed meanwhile.
    if (Refused() || !engine::IsAlive(effectObject))
        return;
    auto* effect = effectObject->GetComponent<EffectAutoDestroy>();
    if (!effect)
        return;  // not an effect: nothing would end it or settle its count
    // Shown before it is played and counted: it was hidden at its last end, and a start counted on
    // a hidden object is handed straight back.
    effectObject->SetActive(true);
    Place(*effect, position);
    ApplyScaleOnce(*effect, ScaleRule::Plain, scale);
    effect->PlayEffect();
    Count(*effect);
}

void EffectManager::PlayLookAtTargetEffect(engine::GameObject* effectObject,
                                           engine::Transform* parent, engine::Transform* target,
                                           bool /*isloop*/, float /*lifetime*/, float scale) {
    if (Refused() || !engine::IsAlive(effectObject) || !parent || !target)
        return;
    auto* effect = effectObject->GetComponent<EffectAutoDestroy>();
    if (!effect)
        return;
    effectObject->SetActive(true);
    // The facing is worked out again for each play, from where both transforms are now.
    PlaceLookingAt(*effect, *parent, *target);
    ApplyScaleOnce(*effect, ScaleRule::LookAt, scale);
    effect->PlayEffect();
    Count(*effect);
}

engine::GameObject* EffectManager::GetCreateEffectObject(const std::string& key, float scale) {
    // Only the off switch is asked here, not the count. The object is not placed either, which
    // leaves its position to the caller.
    if (isEffectOff)
        return nullptr;
    EffectAutoDestroy* effect = Make(key);
    if (!effect)
        return nullptr;
    ApplyScale(*effect, ScaleRule::Object, scale);
    Count(*effect);
    return effect->GetGameObject();
}
