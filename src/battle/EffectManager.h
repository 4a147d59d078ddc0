#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "battle/EffectAutoDestroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "tables/MonoSingleton.h"

class Unit;

// Makes particle effects from the templates under "FX/Prefabs/" (or from a resource path given
// directly), places, turns and scales them, and counts how many play so that their number
// stays bounded. Positions are world positions; a scale factor multiplies the template's own
// scale, after the rules of each operation.
//
// Effects it never hands out (`CreateEffect`, `CreateLookAtTargetEffect`) are kept when they
// end, hidden, one list per key, and the next start of that key shows a kept one again, as the
// template made it; so a battle copies a template only up to the number of its effects that
// play at once. Effects handed to a caller are never kept.
class EffectManager : public MonoSingleton<EffectManager> {
    ENGINE_COMPONENT(EffectManager)
public:
    static constexpr const char* Defaultpath = "FX/Prefabs/";
    static constexpr int EffectMaxCount = 9999;

    // A new effect at a position; false when refused or when there is no template.
    bool CreateEffect(const std::string& key, const glm::vec3& position, float scale);
    // The same, after restarting its particle system with this looping flag and duration.
    bool CreateEffect(const std::string& key, const glm::vec3& position, bool isloop,
                      float lifetime, float scale);
    // A new effect at a position, never refused; the object, or nullptr without a template.
    engine::GameObject* CreateBulletEffect(const std::string& key, const glm::vec3& position,
                                           float scale);
    /// CreateBulletEffect for a bullet that is handed back at its end: an ended one of the key
    /// (hidden and kept on lists apart from the other effects', as it carries what its caster
    /// added) shown again as a new copy of the template would start, the last root of the
    /// scene, else a new copy. It comes back when its particles die or when its caster ends it
    /// (`EffectAutoDestroy::HandBack`). Never refused; nullptr without a template.
    engine::GameObject* TakeBulletEffect(const std::string& key, const glm::vec3& position,
                                         float scale);
    // A new effect at the parent's position turned towards the target (isloop and lifetime are
    // not used).
    bool CreateLookAtTargetEffect(const std::string& key, engine::Transform* parent,
                                  engine::Transform* target, bool isloop, float lifetime,
                                  float scale);
    // An effect made in advance for a unit: bound to it, stopped, hidden and kept under the pool
    // object "Effect"; neither scaled nor counted.
    engine::GameObject* PreCreateEffect(const std::string& key, Unit* unit);
    // Shows and replays an effect made in advance at a position.
    void PlayEffect(engine::GameObject* effect, const glm::vec3& position, float scale);
    // Shows and replays it at the parent's position turned towards the target.
    void PlayLookAtTargetEffect(engine::GameObject* effect, engine::Transform* parent,
                                engine::Transform* target, bool isloop, float lifetime,
                                float scale);
    // A new effect, scaled but not placed (refused only while effects are off).
    engine::GameObject* GetCreateEffectObject(const std::string& key, float scale);
    // "FX/Prefabs/" + key, remembered per key.
    std::string GetEffectPath(const std::string& key);

    int EffectCount() const { return effectCount; }
    void SetEffectCount(int count) { effectCount = count; }
    bool IsEffectOff() const { return isEffectOff; }
    void SetIsEffectOff(bool off) { isEffectOff = off; }

    std::unordered_map<std::string, std::string> EffectPathmap;
    engine::Ref<engine::GameObject> UnitEffectPool;
    int effectCount = 0;
    bool isEffectOff = false;

private:
    // Whether a start must be refused (effects off, or too many playing).
    bool Refused() const;
    // The template of the key (or the key as a path) copied into the scene with its
    // EffectAutoDestroy attached; nullptr when neither exists.
    EffectAutoDestroy* Make(const std::string& key);
    void Count(EffectAutoDestroy& effect);
    // For the starts that hand nothing out: a kept effect of the key, back as the template made
    // it and shown, else a new one that comes back to this manager at its end.
    EffectAutoDestroy* MakeKept(const std::string& key);
    // The same over one of the two kept maps.
    EffectAutoDestroy* MakeKept(
        const std::string& key,
        std::unordered_map<std::string, std::vector<engine::Ref<EffectAutoDestroy>>>& lists);
    // Hides an ended kept effect and puts it on its key's list.
    void Keep(EffectAutoDestroy& effect);

    friend class EffectAutoDestroy;
    // Ended effects waiting for reuse, by key; one destroyed meanwhile reads null and is passed
    // over. A kept effect points at its key's list (map nodes stay where they are).
    std::unordered_map<std::string, std::vector<engine::Ref<EffectAutoDestroy>>> kept_;
    // Ended bullets of TakeBulletEffect, by key, under the same rule.
    std::unordered_map<std::string, std::vector<engine::Ref<EffectAutoDestroy>>> keptBullets_;
};
