#pragma once

#include <string>
#include <string_view>

#include "common_ui/PressLock.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "state/RequestCallback.h"

/// The nickname window of the own profile: the current nickname and an input field; the new
/// nickname is checked on the client in a fixed order, then the server is asked to change it for
/// 500 jewels or a free change, and its answer becomes a notice; on success the nickname changes
/// everywhere in the lobby.
class NameChangeUI : public engine::Component {
    ENGINE_COMPONENT(NameChangeUI)
public:
    static void Reflect(engine::TypeBuilder<NameChangeUI>& builder);

    engine::Ref<engine::Text> _currentNameTxt;      ///< "CurrentName"
    engine::Ref<engine::InputField> _inputField;    ///< "ChangeName/InputField"
    engine::Ref<engine::GameObject> _firstTimeTxt;  ///< "ChangeBtn/FirstTimeTxt"
    engine::Ref<engine::GameObject> _priceTxt;      ///< "ChangeBtn/PriceTxt"
    engine::Ref<engine::Button> _changeBtn;         ///< "ChangeBtn"
    engine::Ref<engine::Button> _backBtn;           ///< "BackBtn"

    /// A change is under way: from the press until the answer (and the money re-read of a
    /// success) has come; the change button takes no tap meanwhile.
    PressLock _changeLock;

    /// The free-change label or the price, and the current nickname.
    void SetUI();
    /// Checks the text and sends the change (or offers the jewel shop).
    void ClickChangeBtn();
    /// The server's answer for the nickname that was sent.
    void ChangeNicknameCallback(const WebRequestPtr& request, const std::string& newNick);
    void ClickBackBtn();

    /// The first client check a nickname fails, as its notice key; empty when it passes them
    /// all. In order: empty ("20585"); shorter than 4 UTF-16 units ("20164"); a character other
    /// than the blank, "^", the letters A to Z and a to z, the digits and the Hangul syllables,
    /// or a white space ("20165"); a banned word in any letter case ("20166").
    static std::string CheckNickname(std::string_view text);

protected:
    void Awake() override;
    void OnEnable() override;
};
