#pragma once

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

/// The boss-raid ranking panel, in its least form: the boss raid screen shows it over its boss
/// model and hands it the model's animator and effects, which stand still and hidden while the
/// panel is open. Its exit button "ExitBtn" (when it has one) hides it.
class BossRaidRankUI : public engine::Component {
    ENGINE_COMPONENT(BossRaidRankUI)
public:
    static void Reflect(engine::TypeBuilder<BossRaidRankUI>& builder);

    engine::Ref<engine::Button> _exitBtn;
    engine::Ref<engine::Animator> _bossAnim;
    std::vector<engine::Ref<engine::GameObject>> _bossEffects;

    /// Keeps the boss model's animator and effect objects (either may be empty) and freezes them
    /// while the panel is shown.
    void SetAnim(engine::Animator* anim, const std::vector<engine::GameObject*>& effects);
    void ClickExitBtn();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Stops (or restarts) the boss and hides (or shows) its effects.
    void Freeze(bool frozen);
};
