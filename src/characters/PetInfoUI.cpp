/*
 * Shows one pet at a time, with its skill, rarity, model and, for a rented one, the time left.
 * SetStatusPet is the way in and keeps the pet, the ownership flag and the expiry date that the
 * other methods read. The arrows go through Step, which asks the hub's pet list for the neighbour
 * and calls SetStatusPet again. Hiding the window removes the model.
 */
#include "characters/PetInfoUI.h"

#include "characters/CharacterLooks.h"
#include "characters/VikingListUI.h"
#include "characters/VikingPetItem.h"
#include "common_ui/LobbyHub.h"
#include "engine/core/Reflection.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "tables/PetData.h"

ENGINE_REGISTER_COMPONENT(PetInfoUI);

void PetInfoUI::Reflect(engine::TypeBuilder<PetInfoUI>& builder) {
    builder.Base<LobbyWindow>()
        .Child("_charNameTxt", &PetInfoUI::_charNameTxt, "Title/Name")
        .Child("_charRarityTxt", &PetInfoUI::_charRarityTxt, "Title/Rarity")
        .Child("_rarityImg", &PetInfoUI::_rarityImg, "Title/RarityIcon")
        .Child("_rarityRibbonImg", &PetInfoUI::_rarityRibbonImg, "Title/Ribbon")
        .Child("_petSkillTxt", &PetInfoUI::_petSkillTxt, "Skill/Text")
        .Child("_arrowLeft", &PetInfoUI::_arrowLeft, "ArrowLeft")
        .Child("_arrowRight", &PetInfoUI::_arrowRight, "ArrowRight")
        .Child("_backBtn", &PetInfoUI::_backBtn, "BackBtn")
        .Child("_checkBtn", &PetInfoUI::_checkBtn, "CheckBtn")
        .Child("_remainTimeObj", &PetInfoUI::_remainTimeObj, "RemainTime")
        .Child("_remainTimeText", &PetInfoUI::_remainTimeText, "RemainTime/Text")
        .Child("_modelCam", &PetInfoUI::_modelCam, "ModelView/Camera")
        .Child("_modelObj", &PetInfoUI::_modelObj, "ModelView/Model")
        .Child("_viewCharacterRotate", &PetInfoUI::_viewCharacterRotate, "ModelView/Rotate");
}

void PetInfoUI::OnEnable() {
    LobbyWindow::OnEnable();
    // Back and check share one handler, as both just close the window.
    const std::pair<engine::Button*, void (PetInfoUI::*)()> buttons[] = {
        {_arrowLeft.Get(), &PetInfoUI::ClickCharLeft},
        {_arrowRight.Get(), &PetInfoUI::ClickCharRight},
        {_backBtn.Get(), &PetInfoUI::ClickBackBtn},
        {_checkBtn.Get(), &PetInfoUI::ClickBackBtn},
    };
    for (const auto& [button, handler] : buttons) {
        // The handler is copied into the lambda: the table is a local of this method and is gone
        // by the time a button is pressed.
        if (button)
            BindWhileEnabled(button->onClick, [this, h = handler] { (this->*h)(); });
    }
}

void PetInfoUI::OnDisable() {
    ModelOff();
    LobbyWindow::OnDisable();
}

void PetInfoUI::SetStatusPet(const Pet* pet, bool isHave) {
    _currentPetData = pet;
    _isHave = isHave;
    if (!pet)
        return;
    if (_charNameTxt)
        _charNameTxt->text = LocalManager::GetStr(pet->stringIndex);
    if (_petSkillTxt)
        _petSkillTxt->text = LocalManager::GetStr(pet->abilitystringIndex);

    // One countdown at a time: stepping to another pet restarts it.
    StopCoroutine("LeftTImeCalRoutine");
    // Cleared first, so a pet without a rental does not inherit the date of the one shown before.
    _expireDate.reset();
    // Only an owned pet can have a rental row; without one the date stays empty and the time
    // display is hidden.
    if (isHave) {
        auto& pets = GameData::GetInstance()->_userPetData;
        const UserPet* rental = pets ? pets->GetUserPet(pet->unitGroup) : nullptr;
        if (rental)
            _expireDate = platform::DateTime::Parse(rental->expire_date);
    }
    if (_remainTimeObj)
        _remainTimeObj->SetActive(_expireDate.has_value());
    // Started under the name that StopCoroutine uses above; the two strings must stay the same, or
    // stepping would leave old countdowns running.
    if (_expireDate)
        StartCoroutine("LeftTImeCalRoutine", LeftTImeCalRoutine());

    SetRarity(pet->rarity);
    ModelLoad(pet->modelData);
}

void PetInfoUI::DrawRemainTime() {
    // Measured against the server's time, not the device clock: an expiry at 12:00:00 with the
    // server at 11:59:30 hands 30 seconds to RemainText.
    if (_expireDate && _remainTimeText) {
        _remainTimeText->text =
            VikingPetItem::RemainText(*_expireDate - GameData::GetInstance()->ServerTime());
    }
}

engine::Routine PetInfoUI::LeftTImeCalRoutine() {
    // Draws before the first wait, so the text is right at once and not a second late. The loop
    // has no end of its own; SetStatusPet stops it by name.
    for (;;) {
        DrawRemainTime();
        co_await engine::WaitForSeconds(1.0);
    }
}

void PetInfoUI::SetRarity(int rarity) {
    // Rarity 1 hides the icon, so stepping from such a pet to a rarer one has to turn it on again.
    if (_rarityImg && !_rarityImg->GetGameObject()->ActiveSelf())
        _rarityImg->GetGameObject()->SetActive(true);
    struct Look {
        const char* icon;  // empty: the icon is hidden
        const char* ribbon;
    };
    // One row per rarity from 1 to 5, read at rarity - 1: rarity 3 takes the third row. Rarities 4
    // and 5 look the same here and differ only in the text key asked for.
    static const Look kLooks[] = {
        {"", "Sprites/CharacterInfo/Nomal_TitleCommon"},
        {"Sprites/CharacterInfo/Nomal_RareIcon", "Sprites/CharacterInfo/Nomal_TitleRare"},
        {"Sprites/CharacterInfo/character_TitleRarity", "Sprites/CharacterInfo/Nomal_TitleEpic"},
        {"Sprites/CharacterInfo/Nomal_LeagndaryIcon", "Sprites/CharacterInfo/Nomal_TitleLeagndary"},
        {"Sprites/CharacterInfo/Nomal_LeagndaryIcon", "Sprites/CharacterInfo/Nomal_TitleLeagndary"},
    };
    // Keeps the index inside the five rows; for a value outside, ribbon and text stay as they
    // were.
    if (rarity < 1 || rarity > 5)
        return;
    const Look& look = kLooks[rarity - 1];
    if (rarity == 1) {
        if (_rarityImg)
            _rarityImg->GetGameObject()->SetActive(false);
    } else if (CharacterLooks::SetSprite(_rarityImg.Get(), look.icon)) {
        // Resized only after a new sprite was set, so the icon takes that picture's own size.
        _rarityImg->SetNativeSize();
    }
    CharacterLooks::SetSprite(_rarityRibbonImg.Get(), look.ribbon);
    if (_charRarityTxt)
        _charRarityTxt->text = LocalManager::GetStr(CharacterLooks::RarityKey(rarity));
}

void PetInfoUI::ModelLoad(const std::string& model) {
    CharacterLooks::LoadModel(model, _modelObj.Get(), _modelCam.Get(), _viewCharacterRotate.Get(),
                              2.5f, 172.0f);
}

void PetInfoUI::ModelOff() {
    // Every child, not only the first: a holder never keeps a second model.
    CharacterLooks::ClearModels(_modelObj.Get(), _modelCam.Get());
}

void PetInfoUI::Step(bool isNext) {
    LobbyHub* hub = LobbyHub::Find();
    VikingListUI* list = hub ? hub->GetVikingListUI() : nullptr;
    if (!list || !_currentPetData)
        return;
    // The current ownership flag is passed in and then reused for the pet found, so the list has
    // to return a pet to which the same flag applies.
    const Pet* pet = list->GetNextPet(_currentPetData->unitGroup, isNext, _isHave);
    if (!pet)
        return;
    // SetStatusPet and ModelLoad do not call ModelOff themselves, so the old model is removed here
    // before the next one loads.
    ModelOff();
    SetStatusPet(pet, _isHave);
}

void PetInfoUI::ClickCharLeft() {
    Step(false);
}

void PetInfoUI::ClickCharRight() {
    Step(true);
}

void PetInfoUI::ClickBackBtn() {
    // Hiding the object leads to OnDisable, which removes the model.
    GetGameObject()->SetActive(false);
}
