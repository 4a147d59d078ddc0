#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Ref.h"

class EffectManager;
class Unit;

// Sits on every effect object and watches its particle system: once the particles have died it
// destroys the object or, for an effect bound to a unit and reused, stops and hides it. An
// effect the manager keeps for reuse (one it never handed to anyone) is hidden and given back
// to the manager instead.
//
// It also settles the manager's count of playing effects: every start it was given is handed
// back exactly once, when the effect ends, when its object is hidden or destroyed by anyone
// (its owner, a scene change), or at once when there is no particle system to end it.
class EffectAutoDestroy : public engine::Component {
    ENGINE_COMPONENT(EffectAutoDestroy)
public:
    // Stops the main system with its children, gives it this looping flag and cycle duration
    // (seconds), and plays it with its children again.
    void SetEffectData(bool isloop, float LifeTime);
    // Restarts from nothing with looping on for every system below the object, hidden ones too.
    void SetLoopStart();
    // Lets one last cycle run: looping off everywhere below the object, then played again.
    void SetLoopStop();
    void PlayEffect();
    void StopEffect();
    /// Ends an effect its manager keeps now: hidden and kept for the next start of its key, as
    /// at the end of its particles. False (nothing done) for an effect the manager does not
    /// keep.
    bool HandBack();

    // The main system: the one on this object, else the first one among its children.
    engine::Ref<engine::ParticleSystem> particle;
    // Set for effects made in advance for a unit; those are hidden at their end, not destroyed.
    engine::Ref<Unit> UseUnit;
    // Set once the scale factor has been applied, so that replays do not multiply it again.
    bool SetEffectSclae = false;

    // Starts counted by the manager and not yet handed back.
    int OutstandingStarts() const { return outstanding_; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class EffectManager;
    // One more start counted by `manager`; handed back at once when nothing can end it.
    void CountStart(EffectManager& manager);
    // Hands every outstanding start back to the manager that counted it.
    void ReleaseStarts();
    void FindParticle();
    void SetLoopBelow(bool loop);

    // The template's own values, as the object was made: a reuse starts from them again.
    struct Fresh {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        bool loop = true;
        float duration = 5.0f;
    };
    // Takes the values a reuse returns to (the object as instantiated).
    void RememberFresh();
    // Back to those values, unbound and unscaled, ready to be shown again.
    void RestoreFresh();

    engine::Ref<EffectManager> counter_;
    int outstanding_ = 0;
    // Set for effects the manager keeps: it takes them back at their end (kept list `keptList_`).
    engine::Ref<EffectManager> keeper_;
    std::vector<engine::Ref<EffectAutoDestroy>>* keptList_ = nullptr;
    // Hidden in the manager's kept list, waiting for the next start of its key.
    bool waiting_ = false;
    Fresh fresh_;
};
