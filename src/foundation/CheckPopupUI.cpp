#include "foundation/CheckPopupUI.h"

#include "engine/GameObject.h"
#include "engine/Reflection.h"
#include "foundation/ChildWidgets.h"
#include "foundation/PopupControlUI.h"
#include "lobby/UIManager.h"

ENGINE_REGISTER_COMPONENT(CheckPopupUI);

void CheckPopupUI::Reflect(engine::TypeBuilder<CheckPopupUI>& builder) {
    builder.Field("_txt", &CheckPopupUI::_txt)
        .Field("_btnTxt", &CheckPopupUI::_btnTxt)
        .Field("_btnTxt2", &CheckPopupUI::_btnTxt2)
        .Field("_checkBtn", &CheckPopupUI::_checkBtn)
        .Field("_cancleBtn", &CheckPopupUI::_cancleBtn);
}

void CheckPopupUI::Awake() {
    engine::GameObject* self = GetGameObject();
    FindUnlessSet(self, _txt, "TextBg/Text");
    FindUnlessSet(self, _btnTxt, "CheckBtn/Text");
    FindUnlessSet(self, _btnTxt2, "CancleBtn/Text");
    FindUnlessSet(self, _checkBtn, "CheckBtn");
    FindUnlessSet(self, _cancleBtn, "CancleBtn");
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
    if (_checkBtn)
        _checkBtn->onClick.RemoveListener(checkListener_);
    if (_cancleBtn)
        _cancleBtn->onClick.RemoveListener(cancleListener_);
    if (auto* control = GetComponentInParent<PopupControlUI>(true))
        control->PopupHidden(this);
}

void CheckPopupUI::SetCheckPopup(const std::string& str, const std::string& BtnStr,
                                 const std::string& BtnStr2, std::function<void()> act) {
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
