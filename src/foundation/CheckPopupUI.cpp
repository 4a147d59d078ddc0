/*
 * Runs a two-button question box: SetCheckPopup fills in the texts and the action, the check
 * button runs the action and closes the box, and the cancel button closes it without running the
 * action. While enabled, the box listens to both buttons and is reported to the PopupControlUI
 * above it, if there is one. Widgets that are not set are skipped.
 */
#include "foundation/CheckPopupUI.h"

#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "foundation/PopupControlUI.h"
#include "lobby/UIManager.h"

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
        checkListener_ = _checkBtn->onClick.AddListener([this] { ClickCheckBtn(); });
    if (_cancleBtn)
        cancleListener_ = _cancleBtn->onClick.AddListener([this] { ClickCancleBtn(); });
    if (auto* control = GetComponentInParent<PopupControlUI>(true))
        control->PopupShown(this);
}

void CheckPopupUI::OnDisable() {
    // Undoes the listener added in OnEnable; left in place, it would be joined by another at the
    // next showing and one press would run the action twice.
    if (_checkBtn)
        _checkBtn->onClick.RemoveListener(checkListener_);
    if (_cancleBtn)
        _cancleBtn->onClick.RemoveListener(cancleListener_);
    if (auto* control = GetComponentInParent<PopupControlUI>(true))
        control->PopupHidden(this);
}

void CheckPopupUI::SetCheckPopup(const std::string& str, const std::string& BtnStr,
                                 const std::string& BtnStr2, std::function<void()> act) {
    // Counts the fills so that ClickCheckBtn can tell whether the action filled the box again.
    ++fillCount_;
    _act = std::move(act);
    if (_txt)
        _txt->text = str;
    if (_btnTxt)
        _btnTxt->text = BtnStr;
    if (_btnTxt2)
        _btnTxt2->text = BtnStr2;
}

void CheckPopupUI::ClickCheckBtn() {
    // A copy: the action may show this box again with a new action, which keeps it open.
    const std::uint64_t filled = fillCount_;
    if (auto act = _act)
        act();
    if (fillCount_ != filled)
        return;
    UIManager::ClearPopupOn();
    GetGameObject()->SetActive(false);
}

void CheckPopupUI::ClickCancleBtn() {
    UIManager::ClearPopupOn();
    GetGameObject()->SetActive(false);
}
