/*
 * Runs a one-button message box that can be filled with or without a title. Both setters adjust
 * the title widgets and then hand the texts and the action to Fill. A click on the button and the
 * back key polled in Update end in the same ClickCheckBtn, so both routes run the stored action
 * and close the box by the same rule. The member box_ is told of each enable, disable and fill,
 * and its answers decide when the key counts and whether the box closes.
 */
#include "common_ui/NoticePopupUI.h"

#include "common_ui/LobbyHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

ENGINE_REGISTER_COMPONENT(NoticePopupUI);

void NoticePopupUI::Reflect(engine::TypeBuilder<NoticePopupUI>& builder) {
    builder.Child("_txt", &NoticePopupUI::_txt, "TextBg/Text")
        .Child("_titleText", &NoticePopupUI::_titleText, "Title/Text")
        .Child("_btnTxt", &NoticePopupUI::_btnTxt, "CheckBtn/Text")
        .Child("_checkBtn", &NoticePopupUI::_checkBtn, "CheckBtn")
        .Child("_lineTransform", &NoticePopupUI::_lineTransform, "Title/TitleLine");
}

void NoticePopupUI::Awake() {
    engine::LinkChildren(*this);
}

void NoticePopupUI::OnEnable() {
    if (_checkBtn)
        BindWhileEnabled(_checkBtn->onClick, [this] { ClickCheckBtn(); });
    box_.Shown();
}

void NoticePopupUI::OnDisable() {
    box_.Hidden();
    LobbyHub::ClearPopupOn();
}

void NoticePopupUI::Update() {
    if (box_.TakeBackKey())
        ClickCheckBtn();
}

void NoticePopupUI::SetNoticePopup(const std::string& str, const std::string& BtnStr,
                                   std::function<void()> act) {
    if (_titleText)
        _titleText->GetGameObject()->SetActive(false);
    // The same widgets serve both kinds of notice, so the line is put back here; otherwise the -30
    // offset of an earlier titled notice would remain.
    if (_lineTransform)
        _lineTransform->SetLocalPosition({0.0f, 0.0f, 0.0f});
    Fill(str, BtnStr, std::move(act));
}

void NoticePopupUI::SetNoticePopupOnTitle(const std::string& str, const std::string& titleStr,
                                          const std::string& BtnStr, std::function<void()> act) {
    if (_titleText) {
        _titleText->GetGameObject()->SetActive(true);
        _titleText->text = titleStr;
    }
    if (_lineTransform)
        _lineTransform->SetLocalPosition({0.0f, kTitleLineOffset, 0.0f});
    Fill(str, BtnStr, std::move(act));
}

void NoticePopupUI::Fill(const std::string& str, const std::string& BtnStr,
                         std::function<void()> act) {
    box_.Filled();
    _act = std::move(act);
    if (_txt)
        _txt->text = str;
    if (_btnTxt)
        _btnTxt->text = BtnStr;
}

void NoticePopupUI::ClickCheckBtn() {
    // An action that shows the box again (a chain of notices) keeps it open.
    if (!box_.RunAction(_act))
        return;
    // Reached only when RunAction returned true; on false both the flag and the active object stay
    // as they are.
    LobbyHub::ClearPopupOn();
    GetGameObject()->SetActive(false);
}
