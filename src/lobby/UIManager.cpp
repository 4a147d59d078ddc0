#include "lobby/UIManager.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "foundation/CharacterDatas.h"
#include "foundation/PopupControlUI.h"
#include "state/GameData.h"

ENGINE_REGISTER_COMPONENT(UIManager);

void UIManager::Reflect(engine::TypeBuilder<UIManager>& builder) {
    builder.Child("_popupUI", &UIManager::_popupUI, "PopupUI")
        .Field("isPopupOn", &UIManager::isPopupOn);
}

void UIManager::Awake() {
    engine::LinkChildren(*this);
}

void UIManager::OpenNopticePopup(const std::string& str, const std::string& BtnStr,
                                 std::function<void()> act) {
    isPopupOn = true;
    if (_popupUI)
        _popupUI->OnNoticePopup(str, BtnStr, std::move(act));
}

void UIManager::ResetTopUI(const WebRequestPtr&, bool) {
    ++topUIRefreshes;
}

void UIManager::PostReset() {
    ++mailListReloads;
}

void UIManager::PostResetNotRequest() {
    ++mailListRedraws;
}

void UIManager::OpenHeroUpgrade(const CharacterData* charData, std::function<void()>) {
    heroUpgradeShown = charData;
}

void UIManager::OpenCharacterGacha(const CharacterData* data, std::function<void()>,
                                   std::function<void()>) {
    gachaShown.clear();
    if (data) {
        gachaShown.push_back(data->characterIndex);
    }
}

void UIManager::OpenCharacterGachaTen(const std::vector<int>& codes, std::function<void()>) {
    gachaShown = codes;
}

void UIManager::ShowPet(const WebRequestPtr&) {
    const auto& pets = GameData::GetInstance()->_userPetData;
    if (!pets || pets->userPetList.empty()) {
        return;
    }
    const auto highest = std::max_element(
        pets->userPetList.begin(), pets->userPetList.end(),
        [](const ::UserPet& a, const ::UserPet& b) { return a.pet_unit_group < b.pet_unit_group; });
    shownPetGroup = highest->pet_unit_group;
}

void UIManager::ResetVip() {
    ++vipResets;
}

void UIManager::SetLoadingScreen(bool open) {
    loadingScreenOpen = open;
}

platform::DateTime UIManager::GetServerTime() const {
    return GameData::GetInstance()->ServerTime();
}

void UIManager::SetLobbyTime(platform::DateTime dTime) {
    GameData::GetInstance()->SetServerTime(dTime);
}

UIManager* UIManager::FindInScene() {
    return engine::Object::FindObjectOfType<UIManager>();
}

void UIManager::ClearPopupOn() {
    if (UIManager* hub = FindInScene())
        hub->isPopupOn = false;
}
