#pragma once

#include <functional>
#include <string>

#include "common_ui/LobbyBox.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

/// The lobby's two-button confirmation. OK runs the action and closes; cancel only closes; both
/// clear the lobby's open-popup flag. The buttons carry their handlers only while the box is
/// shown. It does not take the back key. An OK action that shows the box again leaves it open.
class CheckPopupUI : public engine::Component {
    ENGINE_COMPONENT(CheckPopupUI)
public:
    static void Reflect(engine::TypeBuilder<CheckPopupUI>& builder);

    // Found under "TextBg/Text", "CheckBtn/Text", "CancleBtn/Text", "CheckBtn" and "CancleBtn"
    // when created, unless set at design time.
    engine::Ref<engine::Text> _txt;
    engine::Ref<engine::Text> _btnTxt;
    engine::Ref<engine::Text> _btnTxt2;
    engine::Ref<engine::Button> _checkBtn;
    engine::Ref<engine::Button> _cancleBtn;
    std::function<void()> _act;  // run on OK; may be empty

    void SetCheckPopup(const std::string& str, const std::string& BtnStr,
                       const std::string& BtnStr2, std::function<void()> act);
    void ClickCheckBtn();
    void ClickCancleBtn();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Close();
    LobbyBox box_{*this};
};
