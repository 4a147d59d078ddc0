/*
 * Runs a two-button confirmation box: SetCheckPopup supplies the texts and the action, OnEnable
 * binds the buttons, and either button ends in Close. The LobbyBox member is told when the box is
 * shown, hidden and filled, and it runs the action and decides whether the box closes afterwards.
 */
#include "common_ui/CheckPopupUI.h"

#include "common_ui/LobbyHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(CheckPopupUI);

void CheckPopupUI::Reflect(engine::TypeBuilder<CheckPopupUI>& builder) {
    builder.Child("_txt", &CheckPopupUI::_txt, "TextBg/Text")
        .Child("_btnTxt", &CheckPopupUI::_btnTxt, "CheckBtn/Text")
        .Child("_btnTxt2", &CheckPopupUI::_btnTxt2, "CancleBtn/Text")
        .Child("_checkBtn", &CheckPopupUI::_checkBtn, "CheckBtn")
        .Child("_cancleBtn", &CheckPopupUI::_cancleBtn, "CancleBtn");
}

void CheckPopupUI::Awake() {
    engine::LinkChildren(*this);
}

void CheckPopupUI::OnEnable() {
    if (_checkBtn)
        BindWhileEnabled(_checkBtn->onClick, [this] { ClickCheckBtn(); });
    if (_cancleBtn)
        BindWhileEnabled(_cancleBtn->onClick, [this] { ClickCancleBtn(); });
    box_.Shown();
}

void CheckPopupUI::OnDisable() {
    box_.Hidden();
}

// Only fills the box; it does not activate the object, so showing it is up to the caller.
void CheckPopupUI::SetCheckPopup(const std::string& str, const std::string& BtnStr,
                                 const std::string& BtnStr2, std::function<void()> act) {
    box_.Filled();
    _act = std::move(act);
    if (_txt)
        _txt->text = str;
    if (_btnTxt)
        _btnTxt->text = BtnStr;
    if (_btnTxt2)
        _btnTxt2->text = BtnStr2;
}

void CheckPopupUI::ClickCheckBtn() {
    // An action that shows this box again with a new action keeps it open.
    if (box_.RunAction(_act))
        Close();
}

void CheckPopupUI::ClickCancleBtn() {
    Close();
}

// The shared way out of both buttons; deactivating the object also triggers OnDisable, which
// reports the box as hidden.
void CheckPopupUI::Close() {
    LobbyHub::ClearPopupOn();
    GetGameObject()->SetActive(false);
}
