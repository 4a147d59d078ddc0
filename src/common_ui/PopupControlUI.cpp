/*
 * Opens the linked message boxes and decides which of them may react to the back key. Each opening
 * method activates its box, records it through PopupShown and then passes on the texts and the
 * action. The vector shownOrder_ runs from the box shown first to the one shown last, and
 * IsTopmost reads it from the back. TakeBackKey combines that order with the frame of the last
 * accepted press, so boxes that poll in the same frame cannot share one press.
 */
#include "common_ui/PopupControlUI.h"

#include <algorithm>

#include "common_ui/CheckPopupUI.h"
#include "common_ui/NoticePopupUI.h"
#include "common_ui/RecievePopupUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

ENGINE_REGISTER_COMPONENT(PopupControlUI);

void PopupControlUI::Reflect(engine::TypeBuilder<PopupControlUI>& builder) {
    builder.Field("_checkPopupUI", &PopupControlUI::_checkPopupUI)
        .Field("_noticePopupUI", &PopupControlUI::_noticePopupUI)
        .Field("_recievePopupUI", &PopupControlUI::_recievePopupUI);
}

void PopupControlUI::Awake() {
    // Boxes not linked at design time are taken from below this object.
    if (!_checkPopupUI)
        _checkPopupUI = GetComponentInChildren<CheckPopupUI>(true);
    if (!_noticePopupUI)
        _noticePopupUI = GetComponentInChildren<NoticePopupUI>(true);
    if (!_recievePopupUI)
        _recievePopupUI = GetComponentInChildren<RecievePopupUI>(true);
}

void PopupControlUI::OnCheckPopup(const std::string& str, const std::string& BtnStr,
                                  const std::string& BtnStr2, std::function<void()> act) {
    // Without a linked box the call ends here: nothing is shown and the action is dropped without
    // being run.
    if (!_checkPopupUI)
        return;
    _checkPopupUI->GetGameObject()->SetActive(true);
    PopupShown(_checkPopupUI.Get());
    _checkPopupUI->SetCheckPopup(str, BtnStr, BtnStr2, std::move(act));
}

void PopupControlUI::OnNoticePopup(const std::string& str, const std::string& BtnStr,
                                   std::function<void()> act) {
    if (!_noticePopupUI)
        return;
    // The box is activated before it is filled, so its enable step comes ahead of the new contents
    // when it was hidden.
    _noticePopupUI->GetGameObject()->SetActive(true);
    PopupShown(_noticePopupUI.Get());
    _noticePopupUI->SetNoticePopup(str, BtnStr, std::move(act));
}

void PopupControlUI::OnNoticePopupOnTitle(const std::string& str, const std::string& titleStr,
                                          const std::string& BtnStr, std::function<void()> act) {
    if (!_noticePopupUI)
        return;
    _noticePopupUI->GetGameObject()->SetActive(true);
    PopupShown(_noticePopupUI.Get());
    _noticePopupUI->SetNoticePopupOnTitle(str, titleStr, BtnStr, std::move(act));
}

void PopupControlUI::OnRecievePopup(const std::string& title, const std::string& btnStr,
                                    const ItemData& cData, int count, std::function<void()> act) {
    if (!_recievePopupUI)
        return;
    _recievePopupUI->GetGameObject()->SetActive(true);
    PopupShown(_recievePopupUI.Get());
    _recievePopupUI->SetRecievePopup(title, btnStr, cData, count, std::move(act));
}

void PopupControlUI::PopupShown(engine::Component* popup) {
    if (!popup)
        return;
    // Removing the old entry first keeps a box in the list at most once: showing A, B and then A
    // again gives B, A.
    PopupHidden(popup);
    shownOrder_.emplace_back(popup);
    popup->GetGameObject()->SetAsLastSibling();
}

void PopupControlUI::PopupHidden(engine::Component* popup) {
    // Entries whose component no longer exists are dropped in the same pass, so the list does not
    // collect dead references.
    std::erase_if(shownOrder_, [popup](const engine::Ref<engine::Component>& shown) {
        return !shown || shown.Get() == popup;
    });
}

bool PopupControlUI::IsTopmost(const engine::Component* popup) const {
    for (auto it = shownOrder_.rbegin(); it != shownOrder_.rend(); ++it)
        if (*it && (*it)->GetGameObject()->ActiveInHierarchy())
            return it->Get() == popup;
    return false;
}

bool PopupControlUI::TakeBackKey(const engine::Component* popup) {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape))
        return false;
    const std::int64_t frame = engine::Time::FrameCount();
    // A box that is not topmost leaves the frame number alone, so the topmost one can still take
    // the press if it polls later in the same frame.
    if (backKeyTakenFrame_ == frame || !IsTopmost(popup))
        return false;
    backKeyTakenFrame_ = frame;
    return true;
}
