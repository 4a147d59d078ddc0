#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CheckPopupUI;
class NoticePopupUI;
class RecievePopupUI;
class ItemData;

/// The lobby's three message boxes: a two-button confirmation, a one-button notice (with or
/// without title) and an item-received notice. Texts come in already localised.
///
/// It also keeps the order in which its boxes were shown. The topmost box is the one shown
/// last; showing a box moves it to the last sibling as well, so the topmost box is also the
/// one drawn above the others. One press of the back key reaches only the topmost box: a
/// notice under another open box does not confirm, and when the confirmation box (which does
/// not take the back key) is on top, the press confirms nothing.
class PopupControlUI : public engine::Component {
    ENGINE_COMPONENT(PopupControlUI)
public:
    static void Reflect(engine::TypeBuilder<PopupControlUI>& builder);

    engine::Ref<CheckPopupUI> _checkPopupUI;
    engine::Ref<NoticePopupUI> _noticePopupUI;
    engine::Ref<RecievePopupUI> _recievePopupUI;

    void OnCheckPopup(const std::string& str, const std::string& BtnStr, const std::string& BtnStr2,
                      std::function<void()> act);
    void OnNoticePopup(const std::string& str, const std::string& BtnStr,
                       std::function<void()> act);
    void OnNoticePopupOnTitle(const std::string& str, const std::string& titleStr,
                              const std::string& BtnStr, std::function<void()> act);
    void OnRecievePopup(const std::string& title, const std::string& btnStr, const ItemData& cData,
                        int count, std::function<void()> act);

    /// Puts a box on top of the shown ones (a box shown again moves up).
    void PopupShown(engine::Component* popup);
    void PopupHidden(engine::Component* popup);
    /// Whether the box is the topmost shown one.
    bool IsTopmost(const engine::Component* popup) const;
    /// True for the topmost shown box when the back key went down in this frame, once per
    /// frame: a box that closes on the key does not pass the same press to the one beneath.
    bool TakeBackKey(const engine::Component* popup);

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<engine::Component>> shownOrder_;
    std::int64_t backKeyTakenFrame_ = -1;
};
