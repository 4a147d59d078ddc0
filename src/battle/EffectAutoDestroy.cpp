#include "battle/EffectAutoDestroy.h"

#include <vector>

#include "battle/EffectManager.h"
#include "battle/Unit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(EffectAutoDestroy);

void EffectAutoDestroy::Awake() {
    FindParticle();
}

void EffectAutoDestroy::FindParticle() {
    if (!particle)
        particle = GetComponentInChildren<engine::ParticleSystem>();
}

void EffectAutoDestroy::CountStart(EffectManager& manager) {
    FindParticle();
    if (counter_.Get() != &manager) {
        ReleaseStarts();
        counter_ = &manager;
    }
    ++outstanding_;
    // Without a particle system, or on an object that does not run, nothing would ever end
    // this start: give it back now so the count cannot creep up.
    if (!particle || !IsActiveAndEnabled())
        ReleaseStarts();
}

void EffectAutoDestroy::ReleaseStarts() {
    if (outstanding_ == 0)
        return;
    if (EffectManager* manager = counter_.Get())
        manager->effectCount -= outstanding_;
    outstanding_ = 0;
}

void EffectAutoDestroy::Update() {
    if (!particle) {
        ReleaseStarts();
        return;  // stays until its owner removes it
    }
    if (particle->IsAlive(true))
        return;
    ReleaseStarts();
    if (UseUnit) {
        particle->Stop(true);
        // The effect's own object is hidden (not merely the system's, which may be a child):
        // the next replay shows this object again and must find the system playable.
        GetGameObject()->SetActive(false);
    } else if (EffectManager* keeper = keeper_.Get()) {
        keeper->Keep(*this);
    } else {
        engine::Object::Destroy(GetGameObject());
    }
}

bool EffectAutoDestroy::HandBack() {
    EffectManager* keeper = keeper_.Get();
    if (keeper == nullptr)
        return false;
    keeper->Keep(*this);
    return true;
}

void EffectAutoDestroy::RememberFresh() {
    const engine::Transform* t = GetTransform();
    fresh_.position = t->LocalPosition();
    fresh_.rotation = t->LocalRotation();
    fresh_.scale = t->LocalScale();
    if (particle) {
        fresh_.loop = particle->loop;
        fresh_.duration = particle->duration;
    }
}

void EffectAutoDestroy::RestoreFresh() {
    engine::Transform* t = GetTransform();
    if (GetGameObject()->Parent())
        GetGameObject()->SetParent(nullptr, false);
    t->SetLocalPosition(fresh_.position);
    if (t->LocalRotation() != fresh_.rotation)
        t->SetLocalRotation(fresh_.rotation);
    t->SetLocalScale(fresh_.scale);
    SetEffectSclae = false;
    UseUnit = nullptr;
    if (particle) {
        // Hiding stopped and cleared every system; showing the object again plays them from
        // the start as a new copy would.
        particle->loop = fresh_.loop;
        particle->duration = fresh_.duration;
    }
}

void EffectAutoDestroy::OnDisable() {
    // Hidden or being destroyed: it plays no more.
    ReleaseStarts();
}

void EffectAutoDestroy::OnDestroy() {
    ReleaseStarts();
}

void EffectAutoDestroy::SetEffectData(bool isloop, float LifeTime) {
    FindParticle();
    if (!particle)
        return;
    // One walk of the subtree serves both the stop and the replay (each system on its own:
    // the same as stopping and playing the main one with its children).
    const std::vector<engine::ParticleSystem*> systems =
        particle->GetComponentsInChildren<engine::ParticleSystem>();
    for (engine::ParticleSystem* p : systems)
        p->Stop(false);
    particle->loop = isloop;
    particle->duration = LifeTime;
    for (engine::ParticleSystem* p : systems)
        p->Play(false);
}

void EffectAutoDestroy::SetLoopBelow(bool loop) {
    particle->loop = loop;
    for (engine::ParticleSystem* p : GetComponentsInChildren<engine::ParticleSystem>(true))
        p->loop = loop;
}

void EffectAutoDestroy::SetLoopStart() {
    FindParticle();
    if (!particle)
        return;
    particle->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    SetLoopBelow(true);
    particle->Play(true);
}

void EffectAutoDestroy::SetLoopStop() {
    FindParticle();
    if (!particle)
        return;
    particle->Stop(true, engine::ParticleSystemStopBehavior::StopEmitting);
    SetLoopBelow(false);
    particle->Play(true);
}

void EffectAutoDestroy::PlayEffect() {
    if (particle)
        particle->Play(true);
}

void EffectAutoDestroy::StopEffect() {
    if (particle)
        particle->Stop(true);
}
