/*
 * Runs a one-button notice box, with or without a title. Both setters go through Fill, which
 * stores the texts and the action; the button or the back key then leads to ClickCheckBtn, which
 * runs the action and closes the box unless the action filled it again. A PopupControlUI among the
 * parents is told when the box shows and hides.
 */
#include "foundation/NoticePopupUI.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Reflection.h"
#include "foundation/PopupControlUI.h"
#include "lobby/UIManager.h"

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
        checkListener_ = _checkBtn->onClick.AddListener([this] { ClickCheckBtn(); });
    if (auto* control = GetComponentInParent<PopupControlUI>(true))
        control->PopupShown(this);
}

void NoticePopupUI::OnDisable() {
    if (_checkBtn)
        _checkBtn->onClick.RemoveListener(checkListener_);
    if (auto* control = GetComponentInParent<PopupControlUI>(true))
        control->PopupHidden(this);
    // Repeated here for a box that is hidden by something other than its own button.
    UIManager::ClearPopupOn();
}

void NoticePopupUI::Update() {
    auto* control = GetComponentInParent<PopupControlUI>(true);
    // With a parent control, the key counts only if the control grants it to this box; without
    // one, Escape is read directly.
    const bool pressed =
        control ? control->TakeBackKey(this) : engine::Input::GetKeyDown(engine::KeyCode::Escape);
    if (pressed)
        ClickCheckBtn();
}

void NoticePopupUI::SetNoticePopup(const std::string& str, const std::string& BtnStr,
                                   std::function<void()> act) {
    // Only the title's text is hidden; the line beside it stays and moves to its parent's origin.
    if (_titleText)
        _titleText->GetGameObject()->SetActive(false);
    if (_lineTransform)
        _lineTransform->SetLocalPosition({0.0f, 0.0f, 0.0f});
    Fill(str, BtnStr, std::move(act));
}

void NoticePopupUI::SetNoticePopupOnTitle(const std::string& str, const std::string& titleStr,
                                          const std::string& BtnStr, std::function<void()> act) {
    if (_titleText) {
        // Switched on again, since an earlier notice without a title may have hidden it.
        _titleText->GetGameObject()->SetActive(true);
        _titleText->text = titleStr;
    }
    if (_lineTransform)
        _lineTransform->SetLocalPosition({0.0f, kTitleLineOffset, 0.0f});
    Fill(str, BtnStr, std::move(act));
}

void NoticePopupUI::Fill(const std::string& str, const std::string& BtnStr,
                         std::function<void()> act) {
    ++fillCount_;
    _act = std::move(act);
    if (_txt)
        _txt->text = str;
    if (_btnTxt)
        _btnTxt->text = BtnStr;
}

void NoticePopupUI::ClickCheckBtn() {
    const std::uint64_t filled = fillCount_;
    // A copy, because a nested Fill replaces _act while the action is still running.
    if (auto act = _act)
        act();
    // An action that showed the box again (a chain of notices) keeps it open.
    if (fillCount_ != filled)
        return;
    UIManager::ClearPopupOn();
    GetGameObject()->SetActive(false);
}
