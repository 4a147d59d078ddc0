#include "shop/GachaUI.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "state/LocalManager.h"
#include "tables/CharacterDatas.h"

ENGINE_REGISTER_COMPONENT(GachaUI);

void GachaUI::Reflect(engine::TypeBuilder<GachaUI>& b) {
    b.Field("CloseBtn", &GachaUI::CloseBtn).Field("CharacterName", &GachaUI::CharacterName);
}

void GachaUI::Awake() {
    if (engine::Button* close = CloseBtn.Get())
        close->onClick.AddListener([this] { ClickBtn(); });
}

void GachaUI::OpenGachaObj(const CharacterData* d, std::function<void()>,
                           std::function<void()> cancleAct) {
    cancleAct_ = std::move(cancleAct);
    if (engine::Text* name = CharacterName.Get())
        name->text = d ? LocalManager::GetStr(d->stringIndex) : std::string();
    GetGameObject()->SetActive(true);
}

void GachaUI::ClickBtn() {
    std::function<void()> act = std::move(cancleAct_);
    cancleAct_ = nullptr;
    if (act)
        act();
    GetGameObject()->SetActive(false);
}
