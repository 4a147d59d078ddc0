#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class CharacterData;

/// The crew of the lobby's ship: one owned hero and two owned army units chosen at random,
/// each playing five idle cycles, then one victory, in a loop. Rebuilt each time the home tab is
/// shown; frozen while a full-screen window covers the ship.
class HeroInShipControl : public engine::Component {
    ENGINE_COMPONENT(HeroInShipControl)
public:
    static void Reflect(engine::TypeBuilder<HeroInShipControl>& builder);

    engine::Ref<engine::Transform> _heroPos;   ///< "Bone001/HeroPos"
    engine::Ref<engine::Transform> _unitPos1;  ///< "Bone001/ArmyPos1"
    engine::Ref<engine::Transform> _unitPos2;  ///< "Bone001/ArmyPos2"
    const CharacterData* _heroData = nullptr;
    const CharacterData* _unit1Data = nullptr;
    const CharacterData* _unit2Data = nullptr;
    engine::Ref<engine::Animator> _heroAnim, _unit1Anim, _unit2Anim;
    std::vector<engine::Ref<engine::Animator>> _waveAnims;
    std::vector<engine::Ref<engine::GameObject>> _effects;
    bool _heroVictory = false, _unit1Victory = false, _unit2Victory = false;

    /// Removes the crew and places a new one.
    void Initialize();
    void PauseAnims();
    void ResumeAnims();
    void ModelOff();
    void ModelSet();

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Ref<engine::Animator> Place(const CharacterData* data, engine::Transform* anchor,
                                        bool hero);
    static void Loop(engine::Animator* anim, bool& victory);
    void SetSpeed(float speed);
};
