#include "arena/BossRaidRankUI.h"

#include "engine/core/Reflection.h"
#include "services/SoundManager.h"

ENGINE_REGISTER_COMPONENT(BossRaidRankUI);

void BossRaidRankUI::Reflect(engine::TypeBuilder<BossRaidRankUI>& builder) {
    builder.Child("_exitBtn", &BossRaidRankUI::_exitBtn, "ExitBtn", {.optional = true});
}

void BossRaidRankUI::Awake() {
    engine::LinkChildren(*this);
}

void BossRaidRankUI::OnEnable() {
    if (_exitBtn)
        BindWhileEnabled(_exitBtn->onClick, [this] { ClickExitBtn(); });
}

void BossRaidRankUI::OnDisable() {
    Freeze(false);
}

void BossRaidRankUI::SetAnim(engine::Animator* anim,
                             const std::vector<engine::GameObject*>& effects) {
    _bossAnim = engine::Ref<engine::Animator>(anim);
    _bossEffects.clear();
    for (engine::GameObject* effect : effects)
        _bossEffects.emplace_back(effect);
    Freeze(GetGameObject()->ActiveInHierarchy());
}

void BossRaidRankUI::ClickExitBtn() {
    SoundManager::GetInstance()->PlayEffectSound("LOBBY_subclick");
    GetGameObject()->SetActive(false);
}

void BossRaidRankUI::Freeze(bool frozen) {
    if (_bossAnim)
        _bossAnim->speed = frozen ? 0.0f : 1.0f;
    for (const auto& effect : _bossEffects) {
        if (effect)
            effect->SetActive(!frozen);
    }
}
