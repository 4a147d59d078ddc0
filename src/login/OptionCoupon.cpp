/*
 * Sends a typed coupon code to the game server and turns the reply into a lobby notice.
 * ClickReceiveBtn starts the request and CouponCallback maps the reply text to a message key. The
 * popup closes on a failed request, on the exit button or through the success notice; a refused
 * code leaves it open for another try.
 */
#include "login/OptionCoupon.h"

#include "common_ui/LobbyHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "login/Lobby.h"
#include "platform/WebRequest.h"
#include "state/GameData.h"
#include "state/LocalManager.h"
#include "state/UserRequests.h"

#include <string>

ENGINE_REGISTER_COMPONENT(OptionCoupon);

namespace {

void Notice(const std::string& key, std::function<void()> act = nullptr) {
    // Without a lobby hub nothing is shown and act is dropped, so it never runs.
    if (LobbyHub* hub = LobbyHub::Find()) {
        hub->OpenNopticePopup(LocalManager::GetStr(key), LocalManager::GetStr("20001"),
                              std::move(act));
    }
}

}  // namespace

void OptionCoupon::Reflect(engine::TypeBuilder<OptionCoupon>& builder) {
    builder.Child("_input", &OptionCoupon::_input, "InputField")
        .Child("_exitBtn", &OptionCoupon::_exitBtn, "ExitBtn")
        .Child("_receiveBtn", &OptionCoupon::_receiveBtn, "ReceiveBtn");
}

void OptionCoupon::Awake() {
    engine::LinkChildren(*this);
}

void OptionCoupon::OnEnable() {
    if (_exitBtn) {
        BindWhileEnabled(_exitBtn->onClick, [this] { ClickExitBtn(); });
    }
    if (_receiveBtn) {
        BindWhileEnabled(_receiveBtn->onClick, [this] { ClickReceiveBtn(); });
    }
}

void OptionCoupon::OnDisable() {
    if (_input) {
        // Clears the code on closing, so the next opening starts with an empty field.
        _input->SetText("");
    }
}

void OptionCoupon::ClickReceiveBtn() {
    // A missing input field counts as an empty code and ends in the same notice.
    const std::string code = _input ? _input->GetText() : std::string();
    if (code.empty()) {
        Notice("20249");
        return;
    }
    engine::Ref<OptionCoupon> self(this);
    GameData::GetInstance()->Send(
        UserRequests::RequestVerifyCoupon{.coupon = code, .storeCode = Lobby::kStoreCode},
        [self](const WebRequestPtr& www) {
            if (self) {
                self->CouponCallback(www);
            }
        });
}

void OptionCoupon::CouponCallback(const WebRequestPtr& www) {
    // A null request is treated like a failed one: the popup closes at once, without waiting for
    // the notice.
    if (!www || www->Result() != platform::WebRequestResult::Success) {
        Notice("20252");
        GetGameObject()->SetActive(false);
        return;
    }
    const std::string reply = www->Text();
    // The whole text is compared, so "1" followed by a space or newline would fall through to the
    // last branch.
    if (reply == "1") {
        engine::Ref<OptionCoupon> self(this);
        Notice("20251", [self] {
            if (self) {
                self->GetGameObject()->SetActive(false);
            }
        });
    } else if (reply == "-4000205" || reply == "-100004" || reply == "-100002") {
        Notice("20250");
    } else if (reply == "-100005") {
        Notice("20253");
    } else if (reply == "-100007" || reply == "-100008") {
        Notice("20254");
    } else if (reply == "-100011") {
        Notice("20255");
    } else {
        Notice("20252");
    }
}

void OptionCoupon::ClickExitBtn() {
    GetGameObject()->SetActive(false);
}
