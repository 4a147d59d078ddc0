#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}
class SkillBuff;

/// One of the two read-only hero-battle stat panels under the HUD's buff buttons: per stat, the
/// total that the formation and the friendly heroes' buff skills give the player's side (the buff
/// panel) or impose on the enemy side (the enemy-debuff panel). It fills itself each time it is
/// shown, hides at any press of the pointer and forgets its totals when hidden.
class HeroBattleBuffStateUI : public engine::Component {
    ENGINE_COMPONENT(HeroBattleBuffStateUI)
public:
    static void Reflect(engine::TypeBuilder<HeroBattleBuffStateUI>& builder);

    /// The running totals of one panel. (Unrelated to the battle core's unit buff states.)
    struct BuffState {
        float hp = 0;
        float Att = 0;
        float Def = 0;
        float AttackSpeed = 0;
        float MoveSpeed = 0;
        float Avoid = 0;
        float CriticalRate = 0;
        float CriricalDamage = 0;
        /// All eight back to 0.
        void SerZero() { *this = BuffState{}; }
    };

    /// True for the buff panel, false for the enemy-debuff panel.
    bool Isbuff = true;
    engine::Ref<engine::GameObject> hp;
    engine::Ref<engine::GameObject> Att;
    engine::Ref<engine::GameObject> Def;
    engine::Ref<engine::GameObject> AttackSpeed;
    engine::Ref<engine::GameObject> MoveSpeed;
    engine::Ref<engine::GameObject> Avoid;
    engine::Ref<engine::GameObject> CriticalRate;
    engine::Ref<engine::GameObject> CriricalDamage;
    engine::Ref<engine::GameObject> NonBuff;
    /// Child numbers of the label and the value inside a row.
    int Namechild = 1;
    int dataChild = 0;
    BuffState BuffData;
    engine::RectTransform* MyrectTransform = nullptr;

    /// Fills the buff panel: the formation's effects, then each friendly hero's buff skill.
    void SetBuffData();
    /// Fills the enemy-debuff panel from each friendly hero's buff skill.
    void SetDebuffData();
    /// Adds the current formation's two effects (buff panel rules).
    void CheckFormationBuff();
    /// Adds the four effects of `buff` by the buff panel's rules.
    void CheckBuff(const SkillBuff* buff);
    /// Adds the four effects of `buff` by the enemy-debuff panel's rules.
    void CheckDebuff(const SkillBuff* buff);
    /// The counted value of one effect on the buff panel: 0 for effects aimed at the enemy.
    static float CalcBuffValue(int distinguish, int valueType, float TargetValue);
    /// The counted value of one effect on the enemy-debuff panel: 0 for effects aimed at friends.
    static float CalcDeBuffValue(int distinguish, int valueType, float TargetValue);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Add(int ability, float value);
    void Show();
    bool labelled_ = false;
    std::int64_t shownFrame_ = -1;
};
